/*
 * Checks what becomes of a request between the moment it is made and the moment a state takes it:
 * skills, attacks, steering and the door. Requests come from keys, HUD buttons, the on-screen
 * stick or injected fingers, and the player's state machine takes them only when mana, ground
 * contact and game status allow. The tests therefore look at both ends, the pending flag or
 * cooldown on one side and the states entered on the other. Game status is shared through GM_CORE,
 * and setting it to Watching is what holds the player during a boss entrance.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "data/GameManagerData.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fighters/Joystick.h"
#include "screens/ButtonColldown.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace {

using fighter_test::FighterTestStage;

TEST(PlayerRequestsTest, TheSkillNeedsTwentyManaAndSpendsItsCost) {
    struct Case {
        float mana;
        bool casts;
    };
    // The pair brackets the limit: 19.9 is refused and exactly 20 is enough, which leaves 0 after
    // the cost.
    for (const Case& c : {Case{19.9f, false}, Case{20.0f, true}}) {
        SCOPED_TRACE(c.mana);
        FighterTestStage stage;
        Player& player = *stage.player;
        player.UpdateMP(c.mana);
        stage.PressKey(SDL_SCANCODE_C);
        stage.Frames(2);
        EXPECT_EQ(stage.Entered("Skill"), c.casts ? 1 : 0);
        if (!c.casts) continue;
        EXPECT_FLOAT_EQ(player.mana, 0.0f);
        EXPECT_FLOAT_EQ(player.mpStat.CurrentVal(), 0.0f);
        const auto texts = stage.Events("floating_text");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back()["text"], "-20");
    }
}

// The skill starts only on the ground. Asked for in the air, by key or by the HUD's button,
// it waits for the landing, and the button's cooldown with it: a press just after take-off
// neither runs the cooldown for nothing nor vanishes.
TEST(PlayerRequestsTest, ASkillAskedForInTheAirIsCastOnLandingWithItsCooldown) {
    for (const bool byButton : {false, true}) {
        // The low drop lands almost at once and the high one keeps the request waiting, so both a
        // short and a long wait are covered.
        for (const float dropHeight : {0.5f, 10.0f}) {
            SCOPED_TRACE(std::string(byButton ? "button, " : "key, ") + std::to_string(dropHeight));
            FighterTestStage stage;
            ButtonColldown* cooldown = stage.world.FindComponent<ButtonColldown>();
            ASSERT_NE(cooldown, nullptr);
            stage.player->UpdateMP(100.0f);
            stage.Teleport(stage.Position() + glm::vec2(0.0f, dropHeight));
            stage.Frames(1);
            ASSERT_FALSE(stage.player->onGround);
            if (byButton) cooldown->btn->Click();
            else stage.PressKey(SDL_SCANCODE_C);
            stage.Frames(1);
            // Only from ten units up is the fighter sure to be in the air still. From half a unit
            // it may have landed by now and the cooldown may rightly have begun.
            if (dropHeight > 1.0f) {
                EXPECT_FALSE(cooldown->isClick) << "no cooldown while the skill cannot start";
                EXPECT_TRUE(cooldown->btn->IsInteractable());
            }
            stage.Seconds(2.0f);
            EXPECT_TRUE(stage.player->onGround);
            EXPECT_EQ(stage.Entered("Skill"), 1);
            EXPECT_EQ(cooldown->isClick, byButton) << "the button's cooldown runs from the landing; a key has none";
        }
    }
}

// On the ground the request lives half a second: a press at the start of a three-swing
// combo finds no state to take it before the combo ends.
TEST(PlayerRequestsTest, ASkillRequestThatNoStateTakesLapsesAfterHalfASecond) {
    FighterTestStage stage;
    // With mana to spare, a missing skill can only mean that the request ran out of time.
    stage.player->UpdateMP(100.0f);
    for (int i = 0; i < 3; ++i) stage.PressKey(SDL_SCANCODE_X);
    // The skill is asked for last, behind three queued swings. Attack3 being entered below proves
    // that the combo ran to its end while the request waited.
    stage.PressKey(SDL_SCANCODE_C);
    stage.Seconds(2.0f);
    EXPECT_EQ(stage.Entered("Attack3"), 1);
    EXPECT_EQ(stage.Entered("Skill"), 0);
}

TEST(PlayerRequestsTest, TheDoorClearsOnlyTheNewestMapLevelAndSaves) {
    struct Case {
        int playing;
        int reached;
        int reachedAfter;
        bool saves;
    };
    // Playing map 4 with 4 reached opens 5 and saves; going back to map 2 leaves the 4 as it was
    // and writes nothing.
    for (const Case& c : {Case{4, 4, 5, true}, Case{2, 4, 4, false}}) {
        SCOPED_TRACE(c.playing);
        FighterTestStage stage;
        GameManagerData& data = *GameManagerData::Instance();
        data.playInfo.MyData.levelMap = c.reached;
        GM_CORE::Instance()->CurrentGameLevel = c.playing;
        // Saves may already be in the log from building the stage, so only the increase counts.
        const std::size_t saves = stage.Events("save_written").size();
        stage.player->BtnDoor();
        EXPECT_EQ(data.GetLevel(5), c.reachedAfter);
        EXPECT_EQ(stage.Events("save_written").size() - saves, c.saves ? 1u : 0u);
    }
}

TEST(PlayerRequestsTest, TheStickSteersAtFullSpeedFromAFifthAndFallsBackToTheKeys) {
    FighterTestStage stage;
    auto* stick = stage.world.FindComponent<Joystick>();
    ASSERT_NE(stick, nullptr);
    ASSERT_EQ(stage.player->joyStick, &stick->GetObject());
    struct Case {
        float deflection;
        float steering;
    };
    // From 0.2 on, that value included, the answer is a full 1 with the sign of the push. Below it
    // the deflection passes through unchanged, so 0.1 stays 0.1.
    for (const Case& c : {Case{0.3f, 1.0f}, Case{-0.3f, -1.0f}, Case{0.2f, 1.0f}, Case{0.1f, 0.1f}, Case{0.0f, 0.0f}}) {
        stick->inputVector.x = c.deflection;
        EXPECT_FLOAT_EQ(stick->Horizontal(), c.steering) << c.deflection;
    }
    // The keys are consulted only while the stick is centred, so it has to be put back to zero
    // first.
    stick->inputVector.x = 0.0f;
    stage.Hold(SDL_SCANCODE_RIGHT, true);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    GM_CORE::Instance()->SetStatus(GM_CORE::GameStatus::Watching);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f) << "a boss entrance holds the player still";
}

TEST(PlayerRequestsTest, OneFingerHoldsTheStickWhileAnotherTapsAttack) {
    FighterTestStage stage;
    auto* stick = stage.world.FindComponent<Joystick>();
    ASSERT_NE(stick, nullptr);
    const eng::UiRect base = stick->bgImg->GetObject().GetComponent<eng::RectTransform>()->ScreenRect();
    const eng::UiRect attack = stick->btnAttack->GetObject().GetComponent<eng::RectTransform>()->ScreenRect();
    const float startX = stage.Position().x;
    // A frame follows each pointer event, so down, move and up are handled one after another in
    // the order a real finger makes them.
    auto finger = [&](int id, eng::PointerPhase phase, glm::vec2 at) {
        stage.input->InjectPointer({id, phase, at});
        stage.Frames(1);
    };
    // A third of the way to the base's right edge: past the fifth, so full speed.
    const glm::vec2 pushed = base.Center() + glm::vec2(base.size.x * 0.15f, 0.0f);
    finger(0, eng::PointerPhase::Down, base.Center());
    finger(0, eng::PointerPhase::Move, pushed);
    // The stick measures from its centre to its edge, half the base's width: 0.15 of the width
    // over 0.5 gives 0.3.
    EXPECT_FLOAT_EQ(stick->inputVector.x, 0.3f);
    finger(1, eng::PointerPhase::Down, attack.Center());
    finger(1, eng::PointerPhase::Up, attack.Center());
    stage.Seconds(0.5f);
    EXPECT_EQ(stage.Entered("Attack1"), 1);
    EXPECT_NEAR(stage.Body().Velocity().x, stage.player->movementSpeed, 0.01f) << "still held by the first finger";
    finger(0, eng::PointerPhase::Up, pushed);
    // Lifting the finger has to centre the stick by itself; a value left behind would keep the
    // player running.
    EXPECT_EQ(stick->inputVector.x, 0.0f);
    stage.Seconds(0.3f);
    EXPECT_NEAR(stage.Body().Velocity().x, 0.0f, 0.01f);
    EXPECT_GT(stage.Position().x - startX, 3.0f);
}

TEST(PlayerRequestsTest, ButtonsPressedDuringABossEntranceWaitForItsEnd) {
    FighterTestStage stage;
    auto* stick = stage.world.FindComponent<Joystick>();
    ASSERT_NE(stick, nullptr);
    GM_CORE& core = *GM_CORE::Instance();
    core.SetStatus(GM_CORE::GameStatus::Watching);
    stick->btnAttack->onClick.Invoke();
    stage.Seconds(0.5f);
    // The press is held in the flag and not dropped, which is what lets it come out as one swing
    // when the status changes back.
    EXPECT_TRUE(stage.player->butttonattack);
    EXPECT_EQ(stage.Entered("Attack1"), 0);

    core.SetStatus(GM_CORE::GameStatus::GameInProgress);
    stage.Frames(3);
    EXPECT_FALSE(stage.player->butttonattack);
    EXPECT_EQ(stage.Entered("Attack1"), 1);
}

TEST(PlayerRequestsTest, ABossEntranceHoldsARunningPlayerStill) {
    FighterTestStage stage;
    stage.Hold(SDL_SCANCODE_LEFT, true);
    stage.Seconds(0.3f);
    ASSERT_LT(stage.Body().Velocity().x, -1.0f);
    GM_CORE::Instance()->SetStatus(GM_CORE::GameStatus::Watching);
    // Two frames let the status take effect before the position is sampled. The left key stays
    // down throughout, so standing still is due to the status alone.
    stage.Frames(2);
    const float x = stage.Position().x;
    stage.Seconds(0.5f);
    EXPECT_FLOAT_EQ(stage.Position().x, x);
    EXPECT_EQ(stage.Body().Velocity().x, 0.0f);
}

TEST(PlayerRequestsTest, ThreeAttackPressesChainTheThreeSwingsWithTheWeaponOutOnlyMidSwing) {
    FighterTestStage stage;
    eng::Object* hitbox = stage.player->GetObject().FindChild("Hitbox");
    ASSERT_NE(hitbox, nullptr);
    int framesOut = 0;
    // The presses come faster than the swings, so the second and third have to be remembered until
    // the swing before them lets the chain go on.
    for (int i = 0; i < 3; ++i) stage.PressKey(SDL_SCANCODE_X);
    for (int i = 0; i < 90; ++i) {
        stage.Frames(1);
        if (hitbox->ActiveSelf()) ++framesOut;
    }
    EXPECT_EQ(stage.Entered("Attack1"), 1);
    EXPECT_EQ(stage.Entered("Attack2"), 1);
    EXPECT_EQ(stage.Entered("Attack3"), 1);
    EXPECT_GT(framesOut, 10);
    // 45 is half of the 90 frames watched. A box left on between or after the swings would go over
    // it, and one that hardly came on would miss the lower bound of 10.
    EXPECT_LT(framesOut, 45) << "the hitbox is out only during the swings";
    EXPECT_FALSE(hitbox->ActiveSelf());
    // The counter must be back at zero, or the next press would not begin a new chain from the
    // first swing.
    EXPECT_EQ(stage.player->attackCombo, 0);
}

}  // namespace
