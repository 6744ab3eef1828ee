/*
 * Drives the real player through key presses on the built stage and checks how its moves start,
 * follow one another and get cut short. A press goes in through the stage's input, frames run
 * until a condition holds or a limit is reached, and the outcome is read from the body's motion,
 * the player's flags and the count of states entered in the event log. Since that log keeps
 * earlier entries, tests that jump more than once compare counts taken before and after. A new
 * stage is built for each case, so held keys and pending presses do not carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace {

using fighter_test::FighterTestStage;

// The inner face of the stage's left wall.
constexpr float kLeftWallFace = -39.0f;

// Tests the condition before each frame and once more after the last, so a condition that already
// holds costs no frame and one met in the final frame still counts.
bool RunUntil(FighterTestStage& stage, int maxFrames, const std::function<bool()>& done) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        stage.Frames(1);
    }
    return done();
}

TEST(PlayerMovementTest, OneJumpPressInTheAirJumpsOnLandingTwoDoNot) {
    struct Case {
        int airPresses;
        int jumpsAfterLanding;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.airPresses);
        FighterTestStage stage;
        const float groundY = stage.Position().y;
        stage.PressKey(SDL_SCANCODE_SPACE);
        // Waiting for a downward speed makes sure the extra presses fall in the descent, when the
        // fighter is certainly in the air.
        ASSERT_TRUE(RunUntil(stage, 120, [&] { return stage.Body().Velocity().y < 0.0f; })) << "the jump turns to a fall";
        for (int i = 0; i < c.airPresses; ++i) stage.PressKey(SDL_SCANCODE_SPACE);
        // Taken after the air presses and before the landing, so the difference below counts only
        // a jump made from the ground.
        const int jumpsBefore = stage.Entered("Jump");
        ASSERT_TRUE(RunUntil(stage, 120, [&] { return stage.player->onGround; })) << "the fighter lands";
        float highest = stage.Position().y;
        // Half a second of frames is watched for the highest point: a state count alone would not
        // show that the body really left the ground.
        for (int i = 0; i < 30; ++i) {
            stage.Frames(1);
            highest = std::max(highest, stage.Position().y);
        }
        EXPECT_EQ(stage.Entered("Jump") - jumpsBefore, c.jumpsAfterLanding);
        EXPECT_EQ(highest > groundY + 1.0f, c.jumpsAfterLanding == 1) << "highest " << highest;
        stage.Seconds(1.5f);
        EXPECT_EQ(stage.player->jump, 0) << "pending presses are dropped once the fighter is idle";
    }
}

TEST(PlayerMovementTest, AWallJumpClimbsWhenTheStickPushesIntoTheWallAndLeapsAwayOtherwise) {
    for (const bool pushIntoWall : {true, false}) {
        SCOPED_TRACE(pushIntoWall);
        FighterTestStage stage;
        Player& player = *stage.player;
        // The fighter has to face the left wall, since the expected push to the right depends on
        // it.
        if (player.faceRight) player.ChangeDirection();
        stage.Teleport({kLeftWallFace + 0.36f, 8.0f});
        // The key stays down for the rest of the case, so the stick still pushes into the wall
        // when the jump is taken; that alone selects wallJumpClimb over wallLeap.
        if (pushIntoWall) stage.Hold(SDL_SCANCODE_LEFT, true);
        stage.Seconds(0.5f);
        ASSERT_TRUE(player.onWall);
        ASSERT_FALSE(player.onGround);
        ASSERT_FALSE(player.faceRight);

        stage.input->InjectKey(SDL_SCANCODE_SPACE, true);
        stage.Frames(1);
        stage.input->InjectKey(SDL_SCANCODE_SPACE, false);
        // Stops at the first frame that finds the press used up, so the velocity is read straight
        // after the push and only one step of gravity has to be allowed for.
        ASSERT_TRUE(RunUntil(stage, 5, [&] { return player.jump == 0; }));

        // Facing left, the push is to the right; the wall slide of the same step trims the
        // rise, and the step's gravity has acted on it since.
        const glm::vec2 push = pushIntoWall ? player.wallJumpClimb : player.wallLeap;
        const float gravity = stage.physics->Gravity().y * stage.Body().GravityScale() * eng::Time::kFixedDeltaTime;
        EXPECT_NEAR(stage.Body().Velocity().x, push.x, 1e-3f);
        EXPECT_NEAR(stage.Body().Velocity().y, 0.9f * push.y + gravity, 1e-3f);
    }
}

TEST(PlayerMovementTest, TheSlideDashesAheadOnTheGroundAndEndsWithOnlyRotationFrozen) {
    FighterTestStage stage;
    const glm::vec2 start = stage.Position();
    stage.PressKey(SDL_SCANCODE_Z);
    EXPECT_TRUE(stage.player->isSlide);
    // With its height frozen the body cannot drop or be lifted during the dash; rotation stays
    // frozen before, during and after, so ending the slide must clear only the height.
    EXPECT_EQ(stage.Body().Constraints(), eng::Constraints2D::kFreezePositionY | eng::Constraints2D::kFreezeRotation);
    stage.Seconds(1.0f);
    EXPECT_FALSE(stage.player->isSlide);
    EXPECT_EQ(stage.Body().Constraints(), eng::Constraints2D::kFreezeRotation);
    EXPECT_GT(stage.Position().x - start.x, 2.0f) << "the slide covers a few fighter widths";
    EXPECT_NEAR(stage.Position().y, start.y, 0.05f);
}

TEST(PlayerMovementTest, ASlideCutShortByDeathStillEndsTheEvasionAndTheFrozenHeight) {
    FighterTestStage stage;
    stage.PressKey(SDL_SCANCODE_Z);
    ASSERT_TRUE(stage.player->isSlide);
    ASSERT_EQ(stage.Entered("Slide"), 1);
    stage.player->Killer();
    // Two frames is all the slide gets after the kill, so the flag and the height must be released
    // by the change of state and not by the slide running to its end. A height left frozen would
    // hang the body in place.
    stage.Frames(2);
    EXPECT_EQ(stage.Entered("Dead"), 1);
    EXPECT_FALSE(stage.player->isSlide);
    EXPECT_EQ(stage.Body().Constraints(), eng::Constraints2D::kFreezeRotation);
}

// Adds up the ground and air swings, so one press that is spent in the air and then again on the
// ground shows up as 2.
int Swings(const FighterTestStage& stage) {
    int swings = 0;
    for (const char* state : {"Attack1", "Attack2", "Attack3", "AirAttack"}) swings += stage.Entered(state);
    return swings;
}

// Waits for the fighter to leave the ground and come back down on it.
void JumpAndLand(FighterTestStage& stage) {
    // Right after the press onGround can still be true, and without this first wait the second
    // would return at once. A failed ASSERT leaves only this helper: the failure is recorded but
    // the calling test goes on.
    ASSERT_TRUE(RunUntil(stage, 60, [&] { return !stage.player->onGround; }));
    ASSERT_TRUE(RunUntil(stage, 120, [&] { return stage.player->onGround; }));
}

TEST(PlayerMovementTest, OneAttackPressIsOneSwingWhateverMoveFollows) {
    enum class Then { LandRunning, JumpMidSwing, JumpOnLanding };
    for (const Then then : {Then::LandRunning, Then::JumpMidSwing, Then::JumpOnLanding}) {
        SCOPED_TRACE(static_cast<int>(then));
        FighterTestStage stage;
        if (then == Then::JumpMidSwing) {
            stage.PressKey(SDL_SCANCODE_X);
            // Three frames put the jump press inside the swing that X has just begun.
            stage.Frames(3);
            stage.PressKey(SDL_SCANCODE_SPACE);
            JumpAndLand(stage);
        } else {
            // The open ground runs on to the left.
            if (then == Then::LandRunning) stage.input->InjectKey(SDL_SCANCODE_LEFT, true);
            stage.PressKey(SDL_SCANCODE_SPACE);
            stage.Frames(10);
            stage.PressKey(SDL_SCANCODE_X);
            ASSERT_EQ(stage.Entered("AirAttack"), 1);
            ASSERT_TRUE(RunUntil(stage, 120, [&] { return stage.player->onGround; }));
            if (then == Then::JumpOnLanding) {
                stage.PressKey(SDL_SCANCODE_SPACE);
                JumpAndLand(stage);
            }
        }
        // A request wrongly kept from the press would come out as another swing within this
        // second, once the fighter is free to act.
        stage.Seconds(1.0f);
        EXPECT_EQ(Swings(stage), 1);
    }
}

TEST(PlayerMovementTest, JumpPressesDroppedOnLandingDoNotBlockTheNextJumpOnTheRun) {
    FighterTestStage stage;
    stage.input->InjectKey(SDL_SCANCODE_LEFT, true);
    stage.PressKey(SDL_SCANCODE_SPACE);
    stage.Frames(10);
    // Two presses in the air are the case that gives no jump on landing, so they are left pending
    // until something drops them. The run key is still held, which makes the idle state a brief
    // one.
    stage.PressKey(SDL_SCANCODE_SPACE);
    stage.PressKey(SDL_SCANCODE_SPACE);
    ASSERT_TRUE(RunUntil(stage, 120, [&] { return stage.player->onGround; }));
    stage.Seconds(0.3f);
    ASSERT_TRUE(stage.player->onGround);
    EXPECT_EQ(stage.player->jump, 0) << "the landing passes through the idle state, which drops them";
    const int jumps = stage.Entered("Jump");
    stage.PressKey(SDL_SCANCODE_SPACE);
    stage.Seconds(0.2f);
    EXPECT_EQ(stage.Entered("Jump") - jumps, 1);
    EXPECT_FALSE(stage.player->onGround);
}

// The body's middle past a platform's edge with a quarter of the body still on it: the
// player rests on the corner (its rotation is frozen), so it stands and jumps from there.
TEST(PlayerMovementTest, StandingOverAPlatformsEdgeIsStandingAndAJumpPressJumps) {
    struct Case {
        const char* platform;
        float side;  // -1 over the left edge, +1 over the right
    };
    for (const Case& c : {Case{"Platforms/Platform0", -1.0f}, Case{"Platforms/Platform4", 1.0f}}) {
        SCOPED_TRACE(std::string(c.platform) + (c.side < 0.0f ? " left edge" : " right edge"));
        FighterTestStage stage;
        const eng::Object* platform = stage.world.Find(c.platform);
        ASSERT_NE(platform, nullptr);
        const auto* solid = platform->GetComponent<eng::BoxCollider2D>();
        const glm::vec2 middle(platform->GetTransform().Position());
        const float edge = middle.x + c.side * 0.5f * solid->Size().x;
        const float top = middle.y + solid->Offset().y + 0.5f * solid->Size().y;
        const auto* body = stage.player->GetObject().GetComponent<eng::BoxCollider2D>();
        // fabs keeps the half width positive when the scale is mirrored.
        const float half = 0.5f * body->Size().x * std::fabs(stage.player->GetTransform().localScale.x);
        // Puts the body's middle half of its half width beyond the edge. With a half width of 0.4
        // the middle is 0.2 outside, leaving 0.2 of the full 0.8 on the platform, a quarter. The
        // 0.1 above the top lets it settle by falling.
        stage.Teleport({edge + c.side * 0.5f * half, top + 0.1f});
        stage.Seconds(1.0f);
        ASSERT_NEAR(stage.Position().y, top, 0.05f) << "rests on the corner";
        EXPECT_TRUE(stage.player->onGround);

        const int jumps = stage.Entered("Jump");
        stage.PressKey(SDL_SCANCODE_SPACE);
        float highest = stage.Position().y;
        for (int i = 0; i < 20; ++i) {
            stage.Frames(1);
            highest = std::max(highest, stage.Position().y);
        }
        EXPECT_EQ(stage.Entered("Jump") - jumps, 1);
        EXPECT_GT(highest, top + 1.0f);
    }
}

}  // namespace

// Whatever cuts a swing or a skill short, its attack box goes off with it: a jump, a hurt,
// or death, in both fighters' state machines. The state entered animates no box, so the
// animator puts the boxes back as they were before any clip switched them.
TEST(PlayerMovementTest, AnAttackBoxGoesOffWithTheSwingThatACutEnds) {
    // Two controllers times four cuts make eight stages. The controller is swapped on the living
    // player, which gets two frames to start in it before its box is looked up and found switched
    // off.
    enum class Cut { Jump, Hurt, Death, SkillThenJump };
    for (const int kind : {0, 1}) {
        for (const Cut cut : {Cut::Jump, Cut::Hurt, Cut::Death, Cut::SkillThenJump}) {
            SCOPED_TRACE("fighter " + std::to_string(kind) + ", cut " + std::to_string(static_cast<int>(cut)));
            FighterTestStage stage;
            eng::Animator& animator = *stage.player->GetObject().GetComponent<eng::Animator>();
            animator.SetController(stage.player->typeanimator[kind]);
            stage.Frames(2);
            eng::Object* box = stage.player->GetObject().FindChild(cut == Cut::SkillThenJump ? "SkillHitbox" : "Hitbox");
            ASSERT_NE(box, nullptr);
            ASSERT_FALSE(box->ActiveSelf());

            stage.PressKey(cut == Cut::SkillThenJump ? SDL_SCANCODE_C : SDL_SCANCODE_X);
            // The cut must come while the box is on, otherwise the check that it goes off would
            // pass without having shown anything.
            ASSERT_TRUE(RunUntil(stage, 30, [&] { return box->ActiveSelf(); })) << "the swing switches its box on";
            const std::string cutBy = cut == Cut::Hurt ? "Hurt" : cut == Cut::Death ? "Dead" : "Jump";
            switch (cut) {
                case Cut::Hurt: stage.player->Damage(); break;
                case Cut::Death: stage.player->Killer(); break;
                default: stage.PressKey(SDL_SCANCODE_SPACE); break;
            }
            // Returns on the frame that logs the new state, so the box is checked as that state
            // begins and not after some later clip has had time to switch it off.
            ASSERT_TRUE(RunUntil(stage, 10, [&] { return stage.Entered(cutBy) == 1; }));
            EXPECT_FALSE(box->ActiveSelf()) << "off as " << cutBy << " begins";
            stage.Seconds(1.5f);
            // Death is the one cut with no way back to Idle, so its resting state is Dead.
            EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, cut == Cut::Death ? "Dead" : "Idle");
            EXPECT_FALSE(box->ActiveSelf()) << "and still off once the fighter rests";
        }
    }
}
