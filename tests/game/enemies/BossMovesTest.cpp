/*
 * Tests single boss moves apart from the full cycle: the launch speed of a leap, the leap of the
 * jump state, teleporting beside the player, the status kept across the entrance, and a delayed
 * throw. The launch formulas are called as plain functions. The state behaviours are made on the
 * stack and their enter, update and exit calls are made by hand with the stage's animator, so a
 * test decides exactly when each one runs and what the game status is in between.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "enemies/B_Mino_Throw.h"
#include "enemies/BeWellCome.h"
#include "enemies/BossJump.h"
#include "tests/game/enemies/BossTestStage.h"

namespace {

using boss_test::BossTestStage;
using Status = GM_CORE::GameStatus;

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

TEST(BossLaunchTest, EveryLeapIsFiniteAndALevelOneLandsWhereAimed) {
    const float g = 9.81f;
    struct Case {
        const char* what;
        // d is the horizontal distance, h is how far the landing lies below the start, so a
        // negative h is a landing above, and angle is in degrees. The last argument of
        // LaunchVelocity is the horizontal direction, here -1, hence the negative x expected
        // below.
        float d, h, angle;
    };
    const Case cases[] = {
        {"level landing", 10.0f, 0.0f, 45.0f},
        {"no distance at the same height", 0.0f, 0.0f, 45.0f},
        {"landing far above the leaper", 5.0f, -20.0f, 45.0f},
        {"no distance, landing above", 0.0f, -2.0f, 60.0f},
        {"landing below", 6.0f, 3.0f, 30.0f},
    };
    for (const Case& c : cases) {
        const auto v = JumpToPlay::LaunchVelocity(g, c.d, c.h, c.angle, -1.0f);
        ASSERT_TRUE(v.has_value()) << c.what;
        EXPECT_TRUE(Finite(*v)) << c.what;
        EXPECT_LT(v->x, 0.0f) << c.what << ": toward the player";
        EXPECT_GT(v->y, 0.0f) << c.what;
    }
    // A level landing as the formula gives it: range v² sin 2θ / g.
    const glm::vec2 level = *JumpToPlay::LaunchVelocity(g, 10.0f, 0.0f, 45.0f, 1.0f);
    // At 45 degrees the range of 10 needs v² = 98.1, so both components are about 7.0 and 2 · 7.0
    // · 7.0 / 9.81 gives 10 again.
    EXPECT_NEAR(2.0f * level.x * level.y / g, 10.0f, 1e-3f);
    // A landing just under the aim line (a player up on a platform beside a leaper) leaps as a
    // level landing would, instead of a speed that flings the leaper off the stage.
    const glm::vec2 steep = *JumpToPlay::LaunchVelocity(g, 5.0f, -4.99f, 45.0f, 1.0f);
    const glm::vec2 level5 = *JumpToPlay::LaunchVelocity(g, 5.0f, 0.0f, 45.0f, 1.0f);
    EXPECT_LE(glm::length(steep), 2.0f * glm::length(level5) + 1e-3f);
    // With 2 units left under the aim line the plain formula gives about 11.1, more than the level
    // 7.0.
    EXPECT_GT(glm::length(*JumpToPlay::LaunchVelocity(g, 5.0f, -3.0f, 45.0f, 1.0f)), glm::length(level5))
        << "a reachable landing above still leaps harder";
    // Without a usable angle or gravity there is no leap rather than a broken one.
    EXPECT_FALSE(JumpToPlay::LaunchVelocity(g, 4.0f, 0.0f, 90.0f, 1.0f).has_value());
    EXPECT_FALSE(JumpToPlay::LaunchVelocity(0.0f, 4.0f, 0.0f, 45.0f, 1.0f).has_value());

    EXPECT_EQ(Boss::JumpBackSpeed(g, 0.0f), 0.0f) << "a zero reach hops in place";
    // The sign of the reach is ignored: a reach of -4 gives sqrt(0.5 · 9.81 · 4), about 4.43. With
    // that speed both sideways and upward, a level landing is 2 · 4.43² / 9.81 = 4 units away.
    EXPECT_NEAR(Boss::JumpBackSpeed(g, -4.0f), std::sqrt(0.5f * g * 4.0f), 1e-5f);
    EXPECT_EQ(Boss::JumpBackSpeed(-g, 4.0f), 0.0f) << "gravity pulling up gives no leap";
}

TEST(BossLaunchTest, TheJumpStateLeapsOnlyFromTheGround) {
    BossTestStage stage(3.0f);  // exactly 3 units away at the same height: d = 0
    stage.Frames(2);
    auto* body = stage.boss->GetObject().GetComponent<eng::Rigidbody2D>();
    BossJump jump;
    for (const bool onground : {false, true}) {
        // The velocity is cleared on each pass so that the result belongs to this call alone. No
        // frame runs between setting onground and entering the state, so the boss cannot overwrite
        // the flag with its own ground check.
        body->SetVelocity({0.0f, 0.0f});
        stage.animator->SetBool("onground", onground);
        jump.OnStateEnter(*stage.animator, {});
        const glm::vec2 v = body->Velocity();
        EXPECT_TRUE(Finite(v));
        if (onground)
            EXPECT_GT(v.y, 0.0f) << "a hop even with nowhere to go";
        else
            EXPECT_EQ(v, glm::vec2(0.0f)) << "no leap in the air";
    }
}

TEST(BossTeleportTest, TheBossAlwaysLandsInsideTheWallsAndNearThePlayer) {
    // The wall faces are at -39 and 39 and the boss is 1 unit wide, so its centre may reach 38.5
    // either way. The first two positions leave the player 2 and 1 units from that limit, and the
    // third is far from both walls.
    for (const float playerX : {36.5f, -37.5f, 0.0f}) {
        BossTestStage stage(4.0f);
        stage.Teleport({playerX, stage.Position().y});
        stage.Frames(2);
        const float half = 0.5f;
        int besideTheWall = 0;
        for (int i = 0; i < 200; ++i) {
            stage.boss->Teleport();
            const float x = stage.boss->GetTransform().Position().x;
            EXPECT_LE(std::fabs(x - playerX), Boss::kTeleportReach + 1e-4f);
            ASSERT_GE(x, -39.0f + half - 1e-3f) << "player at " << playerX;
            ASSERT_LE(x, 39.0f - half + 1e-3f) << "player at " << playerX;
            // Counts the landings that sit exactly at a limit. A draw beyond the wall should be
            // held there, so near a wall at least one of the 200 draws must do so.
            if (std::fabs(std::fabs(x) - (39.0f - half)) < 1e-3f) ++besideTheWall;
        }
        if (playerX != 0.0f) { EXPECT_GT(besideTheWall, 0) << "draws past the wall stop at it"; }
    }
}

TEST(BeWellComeTest, RestoresTheRememberedStatusButNotOverAnEndedFight) {
    struct Case {
        const char* what;
        Status meanwhile;  // set while the entrance runs; Watching: nothing happens meanwhile
        Status after;
    };
    const Case cases[] = {
        {"nothing meanwhile", Status::Watching, Status::BossBattle},
        {"the player died", Status::GameOver, Status::GameOver},
        {"the boss was killed", Status::BeforeGameStart, Status::BeforeGameStart},
    };
    for (const Case& c : cases) {
        BossTestStage stage(6.0f);
        stage.Frames(1);
        // Cleared by hand so that canMove being true at the end can only come from OnStateExit.
        stage.boss->canMove = false;
        BeWellCome welcome;
        welcome.OnStateEnter(*stage.animator, {});
        EXPECT_EQ(GM_CORE::Instance()->CurrentStatus(), Status::Watching) << c.what;
        EXPECT_EQ(welcome.temp, Status::BossBattle) << c.what;
        // The entrance has already set Watching, so setting it again changes nothing. Any other
        // status means the fight moved on meanwhile, and the exit must leave that status alone
        // instead of putting back the remembered BossBattle.
        GM_CORE::Instance()->SetStatus(c.meanwhile);
        welcome.OnStateExit(*stage.animator, {});
        EXPECT_EQ(GM_CORE::Instance()->CurrentStatus(), c.after) << c.what;
        EXPECT_TRUE(stage.boss->canMove) << c.what;
    }
}

TEST(B_Mino_ThrowTest, ThrowsOnceItsDelayIsOverAndNotBefore) {
    BossTestStage stage(6.0f);
    stage.Frames(2);
    // The template carries the tag too, yet the search before the throw expects nothing, so the
    // test relies on tag searches passing over templates.
    eng::Object* axe = stage.world.CreateTemplate("Axe");
    axe->SetTag("Thrown");
    B_Mino_Throw mino;
    mino.prefabsThrow = axe;
    mino.timedelay = 0.5f;
    mino.pos = {0.5f, 2.0f};
    mino.OnStateEnter(*stage.animator, {});
    // The cast rounds down, so these updates add up to no more than 0.45 of the 0.5 seconds; the
    // six further updates below carry the timer past the delay.
    const int shortState = static_cast<int>(0.45f / BossTestStage::kFrame);
    for (int i = 0; i < shortState; ++i) mino.OnStateUpdate(*stage.animator, {});
    EXPECT_EQ(stage.world.FindWithTag("Thrown"), nullptr) << "a state shorter than the delay throws nothing";
    for (int i = 0; i < 6; ++i) mino.OnStateUpdate(*stage.animator, {});
    const std::vector<eng::Object*> thrown = stage.world.FindAllWithTag("Thrown");
    ASSERT_EQ(thrown.size(), 1u);
    // Updates are called without running world frames, so neither the boss nor the axe has moved
    // and the offset from pos can be compared directly.
    const glm::vec3 owner = stage.boss->GetTransform().Position();
    EXPECT_NEAR(thrown[0]->GetTransform().Position().x, owner.x + 0.5f, 1e-4f);
    EXPECT_NEAR(thrown[0]->GetTransform().Position().y, owner.y + 2.0f, 1e-4f);
    // Entering again must restart the timer. If the old time were kept, this single update would
    // already throw a second axe.
    mino.OnStateEnter(*stage.animator, {});
    mino.OnStateUpdate(*stage.animator, {});
    EXPECT_EQ(stage.world.FindAllWithTag("Thrown").size(), 1u) << "a new visit starts its own delay";
}

}  // namespace
