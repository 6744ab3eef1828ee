/*
 * Presses the stage HUD's buttons and calls its methods in a headless world, then checks labels,
 * active objects, the shared managers and the events written to the trace. What a call does at
 * once is checked before a frame runs; animations, passing banners and floating texts are checked
 * after a set number of frames, sixty to the second. Trace events pile up within a test, so a test
 * that counts them either counts from its start or clears the trace first.
 */
#include <gtest/gtest.h>

#include "core/CameraFollow.h"
#include "core/GM_CORE.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/screens/HudTestWorld.h"

namespace {

using Status = GM_CORE::GameStatus;

// The test framework builds a new fixture for each test, so waves, potions, time scale and trace
// start afresh and the tests do not depend on their order.
class Hud : public ::testing::Test {
protected:
    Status CurrentStatus() { return GM_CORE::Instance()->CurrentStatus(); }
    // The texts come in the order the banners were announced, which lets a test compare the whole
    // sequence at once.
    std::vector<std::string> Banners() {
        std::vector<std::string> texts;
        for (const auto& line : t.Events("wave_banner")) texts.push_back(line["text"]);
        return texts;
    }

    screens_test::HudTestWorld t;
};

TEST_F(Hud, StartsBeforeTheFirstWaveWithTheNextWaveButtonUp) {
    EXPECT_EQ(CurrentStatus(), Status::BeforeGameStart);
    EXPECT_TRUE(t.Hud().btnNextLevel->ActiveSelf());
    EXPECT_FALSE(t.Hud().panStat->ActiveSelf());
    EXPECT_FALSE(t.Hud().panGameOver->ActiveSelf());
    EXPECT_EQ(t.Hud().scoreText->text, "0");
}

TEST_F(Hud, ThreeWavesThenTheBoss) {
    const std::vector<std::string> expected = {"- Wave 1 -", "- Wave 2 -", "- Wave 3 -", "- Boss Battle - "};
    for (int press = 1; press <= 4; ++press) {
        // The spawner is left dirty before each press, so the zeros checked below show that the
        // press resets it, not that the fields were never touched.
        t.Spawner().countEnemy = 7;
        t.Spawner().timeForNextEnemy = 1.5f;
        t.Spawner().enough = true;
        t.Hud().btnNextLevel->GetComponent<eng::Button>()->Click();

        EXPECT_EQ(t.Spawner().currentWave, press);
        EXPECT_EQ(t.Spawner().countEnemy, 0);
        EXPECT_EQ(t.Spawner().timeForNextEnemy, 0.0f);
        EXPECT_FALSE(t.Spawner().enough);
        EXPECT_FALSE(t.Hud().btnNextLevel->ActiveSelf()) << "hidden while the wave runs";
        // Presses 1 to 3 start ordinary waves; press 4 calls the boss, and the camera stops
        // following the player at the same moment.
        EXPECT_EQ(CurrentStatus(), press < 4 ? Status::GameInProgress : Status::BornBoss) << press;
        EXPECT_EQ(CameraFollow::Instance()->followPlayer, press < 4) << press;
        // A cleared wave brings the button back.
        t.Hud().BeforeStartGame();
        EXPECT_TRUE(t.Hud().btnNextLevel->ActiveSelf());
    }
    EXPECT_EQ(Banners(), expected);
    // A sound is counted whether or not its file could be played, so four presses give four events
    // even on a machine without the sound files.
    EXPECT_EQ(t.Events("sound_played").size() + t.Events("sound_missing").size(), 4u);
    for (const auto& line : t.Events("sound_played")) EXPECT_EQ(line["name"], "StartGame");

    // Each banner is a child of the banner strip that passes and goes by itself.
    EXPECT_EQ(t.Hud().textStage->Children().size(), 4u);
    EXPECT_EQ(t.Hud().textStage->Children().back()->GetComponent<eng::Text>()->text, "- Boss Battle - ");
    // The loop above ran no frames, so all four banners were still there to count; three seconds
    // are enough for them to leave.
    t.Frames(180);
    EXPECT_TRUE(t.Hud().textStage->Children().empty());
}

TEST_F(Hud, PauseFreezesTimeAndResumeRestoresItEvenAfterSlowMotion) {
    // The scale starts away from 1 so that the resume below can tell the two outcomes apart: it
    // must give 1.0, not the 0.25 that was in force when the pause began.
    t.world.GetTime().SetTimeScale(0.25f);  // a slow-motion finish is running
    t.Hud().btnPause->GetComponent<eng::Button>()->Click();
    EXPECT_TRUE(t.Hud().pause);
    EXPECT_EQ(t.Hud().btnPauseIcon->sprite, t.Hud().imgPauseDeactive) << "the button shows the paused picture";
    EXPECT_EQ(t.TimeScale(), 0.0f);
    EXPECT_TRUE(t.Hud().panStat->ActiveSelf());
    const double frozenAt = t.world.GetTime().GameTime();
    t.Frames(30);
    // An exact comparison is right here: at scale 0 the game clock must not advance at all during
    // the 30 frames.
    EXPECT_EQ(t.world.GetTime().GameTime(), frozenAt);
    EXPECT_TRUE(t.Hud().panStat->ActiveSelf()) << "the panel stays while paused";

    // Esc, which the gamepad's Start also sends, toggles back.
    t.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(t.Hud().pause);
    EXPECT_EQ(t.Hud().btnPauseIcon->sprite, t.Hud().imgPauseActive);
    EXPECT_EQ(t.TimeScale(), 1.0f);
    // Resuming starts the panel's hiding animation, so the panel is switched off some frames later
    // and not by the key press itself.
    t.Frames(30);
    EXPECT_FALSE(t.Hud().panStat->ActiveSelf()) << "its hiding animation switches it off";

    // A second pause shows that the panel comes back after its hiding animation has switched it
    // off.
    t.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(t.Hud().pause);
    EXPECT_EQ(t.TimeScale(), 0.0f);
    EXPECT_TRUE(t.Hud().panStat->ActiveSelf());
}

TEST_F(Hud, LeavingThePausedStageStartsTheNextSceneAtFullSpeed) {
    t.Hud().ButtonPause();
    // Without a real pause the check after the click would prove nothing, so the test stops here
    // if time still runs.
    ASSERT_EQ(t.TimeScale(), 0.0f);
    t.Hud().btnMenu->Click();
    EXPECT_EQ(t.TimeScale(), 1.0f);
}

TEST_F(Hud, StatsPanelWithoutAPlayerKeepsItsLabels) {
    // This world has no player to read stats from, and the 7 is a marker: it would be lost if the
    // panel wrote a default over the label.
    t.Hud().strText->text = "7";
    t.Hud().ButtonPause();
    EXPECT_EQ(t.Hud().strText->text, "7");
}

TEST_F(Hud, PotionsStopAtFive) {
    t.Hud().HPPotion = 4;
    t.Hud().AddHPPotion();
    EXPECT_EQ(t.Hud().HPPotion, 5);
    EXPECT_EQ(t.Hud().btnHPText->text, "x5");
    EXPECT_TRUE(t.Events("dialog_shown").empty());

    // At the limit the count stays 5 and one dialog explains why; the step from 4 to 5 above had
    // to stay silent.
    t.Hud().AddHPPotion();
    EXPECT_EQ(t.Hud().HPPotion, 5);
    ASSERT_EQ(t.Events("dialog_shown").size(), 1u);
    EXPECT_EQ(t.Events("dialog_shown")[0]["text"], "You only get maximum 5 HP potion");

    // Using a potion with none left must neither take the count to -1 nor try to play a sound,
    // which is why both sound events are checked.
    t.Hud().HPPotion = 0;
    t.Hud().ButtonHP();
    EXPECT_EQ(t.Hud().HPPotion, 0);
    EXPECT_TRUE(t.Events("sound_played").empty() && t.Events("sound_missing").empty());
}

TEST_F(Hud, FloatingTextShowsItsColourSizeAndFontRisesAndGoes) {
    struct Case {
        const char* text;
        eng::Color color;
        float size;
        bool crit;
    };
    const Case cases[] = {{"+40 HP", {1.0f, 0.0f, 0.137579f, 1.0f}, 0.7f, false}, {"128", {1.0f, 0.8f, 0.1f, 1.0f}, 0.6f, true}};
    for (const Case& c : cases) {
        // Without this the second case would find two floating_text lines, its own and the one
        // from the first case.
        t.trace.clear();
        t.Hud().SpawnText({3.0f, -1.0f}, c.text, c.color, c.size, c.crit);
        const auto lines = t.Events("floating_text");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["text"], c.text);
        EXPECT_EQ(lines[0]["color"], nlohmann::json({c.color.r, c.color.g, c.color.b, c.color.a}));
        // The size went through JSON, so it is compared with a tolerance of a few float steps.
        EXPECT_FLOAT_EQ(lines[0]["size"].get<float>(), c.size);
        EXPECT_EQ(lines[0]["crit"], c.crit);

        eng::Object* copy = t.world.Find("FloatingText");
        ASSERT_NE(copy, nullptr);
        // The text stands two units above the point it was asked for: y goes from -1 to 1, while x
        // is unchanged and z is 0.
        EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(3.0f, 1.0f, 0.0f));
        auto* label = copy->Child(0)->Child(0)->GetComponent<eng::Text>();
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(label->color, c.color);
        EXPECT_EQ(label->fontSize, c.size);
        EXPECT_EQ(label->font, c.crit ? t.Hud().fCrit : t.Hud().fNormal);

        t.Frames(30);
        // The child between the root and the label carries the rise, so its anchored position is
        // measured and not the root's.
        auto* rise = copy->Child(0)->GetComponent<eng::RectTransform>();
        EXPECT_GT(rise->anchoredPosition.y, 0.3f) << "rising";
        t.Frames(30);
        // The copy is gone by now, so copy, label and rise must not be used after this; it also
        // leaves the name free for the next case's lookup.
        EXPECT_EQ(t.world.Find("FloatingText"), nullptr) << "gone within a second";
    }
}

TEST_F(Hud, ComboShowsTheCountAndHides) {
    t.Hud().RefreshCombo(true, 12);
    EXPECT_TRUE(t.Hud().textCombo->ActiveSelf());
    EXPECT_EQ(t.Hud().textCombo->Child(0)->GetComponent<eng::Text>()->text, "12");
    t.Hud().RefreshCombo(false, 0);
    EXPECT_FALSE(t.Hud().textCombo->ActiveSelf());
}

TEST_F(Hud, ScoreShowsWholeNumbersPlainly) {
    struct Case {
        float score;
        const char* shown;
    };
    // Ten million would turn into 1e+07 with a stream's default formatting, and std::to_string
    // would give 120.000000; the label must show neither, yet keep the half of 2.5.
    for (const Case& c : {Case{0.0f, "0"}, Case{120.0f, "120"}, Case{10000000.0f, "10000000"}, Case{2.5f, "2.5"}}) {
        GameManagerCore::Instance()->score = c.score;
        t.Hud().RefreshScore();
        EXPECT_EQ(t.Hud().scoreText->text, c.shown) << c.score;
    }
}

}  // namespace
