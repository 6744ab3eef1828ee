/*
 * Steps a skill button through its cooldown frame by frame, checking when it locks and when a
 * press has to wait for the player to land. The tests change the player's mana or footing, press
 * the button and let frames pass, because the button picks up those values while the world runs.
 * Each test starts from 100 mana and a player standing on the ground, so it sets just what differs
 * from that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/Player.h"
#include "screens/ButtonColldown.h"
#include "tests/game/screens/HudTestWorld.h"

namespace {

// The skill button as the HUD builds it, with a player to read mana and footing from. The
// player has no ground probes: its footing is set by hand, and its own update turns it into
// `onAir` each frame.
class SkillCooldown : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Object* object = t.world.CreateObject("Player");
        object->SetTag("Player");
        player = object->AddComponent<Player>();
        t.Frames(1);
        cooldown = t.world.FindComponent<ButtonColldown>();
        ASSERT_NE(cooldown, nullptr);
        player->mana = 100.0f;
        player->onGround = true;
        t.Frames(1);
    }
    eng::Button& Button() { return *cooldown->btn; }

    screens_test::HudTestWorld t;
    Player* player = nullptr;
    ButtonColldown* cooldown = nullptr;
};

TEST_F(SkillCooldown, APressEmptiesTheOverlayOverTheDelayAndCountsDown) {
    ASSERT_TRUE(Button().IsInteractable());
    Button().Click();
    EXPECT_TRUE(cooldown->isClick);
    EXPECT_FALSE(Button().interactable);
    EXPECT_EQ(cooldown->bg->fillAmount, 1.0f);

    // With a delay of 3 s this gives 180 frames: 90 to the halfway checks, then 92 to the end. The
    // two extra frames cover the one lost when an odd count is halved, and float rounding.
    const int frames = static_cast<int>(cooldown->delay * 60.0f);
    t.Frames(frames / 2);
    EXPECT_NEAR(cooldown->bg->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(cooldown->timerText->text, std::to_string(static_cast<int>(std::lround(cooldown->delay / 2))));
    t.Frames(frames / 2 + 2);
    EXPECT_FALSE(cooldown->isClick);
    EXPECT_TRUE(Button().interactable);
    EXPECT_EQ(cooldown->timerText->text, "");
}

TEST_F(SkillCooldown, ManaGatesTheButtonOnlyWhileReady) {
    // Half a point short locks the button and the exact cost frees it, so the comparison includes
    // the cost itself.
    player->mana = static_cast<float>(cooldown->manaCost) - 0.5f;
    t.Frames(1);
    EXPECT_FALSE(Button().interactable);
    player->mana = static_cast<float>(cooldown->manaCost);
    t.Frames(1);
    EXPECT_TRUE(Button().interactable);

    Button().Click();
    player->mana = 100.0f;
    t.Frames(1);
    EXPECT_FALSE(Button().interactable) << "a running cooldown keeps it locked whatever the mana";
}

TEST_F(SkillCooldown, APressInTheAirStartsItsCooldownOnLandingWhenItMustBeOnTheGround) {
    cooldown->onGround = true;
    player->onGround = false;
    t.Frames(1);
    Button().Click();
    t.Frames(3);
    EXPECT_FALSE(cooldown->isClick);
    EXPECT_TRUE(Button().interactable);

    player->onGround = true;  // landed: the player casts the waiting skill, the cooldown starts
    t.Frames(2);
    EXPECT_TRUE(cooldown->isClick);
    EXPECT_FALSE(Button().interactable);
}

TEST_F(SkillCooldown, APressWaitingForTheGroundStartsNothingWithoutTheMana) {
    cooldown->onGround = true;
    player->onGround = false;
    t.Frames(1);
    Button().Click();
    // The mana drops after the press, so the amount held on landing is what decides.
    player->mana = static_cast<float>(cooldown->manaCost) - 1.0f;
    player->onGround = true;
    t.Frames(2);
    EXPECT_FALSE(cooldown->isClick) << "no skill is cast, so no cooldown runs";
}

}  // namespace
