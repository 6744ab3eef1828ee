#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GM_CORE.h"
#include "data/GameSettings.h"
#include "engine/core/Trace.h"
#include "engine/platform/Display.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/screens/HudTestWorld.h"

namespace {

// The stage's HUD with the host's display, as a window would give it, and the UI system, so
// the pause card takes the keys' focus as in the game.
struct WindowedHud {
    WindowedHud() {
        display.headless = true;
        display.drawThisFrame = false;
        t.world.SetService<eng::Display>(&display);
        ui = t.world.AddSystem(std::make_unique<eng::UiSystem>(t.world, t.Services().Resources().Root()));
        t.Frames(1);
    }
    // What the host does when the window loses the focus: the flag holds for one frame.
    void LoseFocus() {
        display.focusLost = true;
        t.Frames(1);
        display.focusLost = false;
    }

    eng::Display display;
    screens_test::HudTestWorld t;
    eng::UiSystem* ui = nullptr;
};

TEST(PauseOnFocusLoss, LeavingTheWindowMidFightPausesAsThePauseButtonDoes) {
    WindowedHud w;
    w.t.Hud().ButtonNextLevel();  // a wave is on
    w.t.Frames(2);
    w.LoseFocus();
    EXPECT_TRUE(w.t.Hud().pause);
    EXPECT_EQ(w.t.TimeScale(), 0.0f);
    EXPECT_TRUE(w.t.Hud().panStat->ActiveSelf()) << "the pause card shows";
    w.t.Frames(1);
    EXPECT_EQ(w.ui->Focus().TopScope(), w.t.Hud().panStat->GetComponent<eng::FocusScope>());

    w.LoseFocus();  // again while paused: it stays paused
    EXPECT_TRUE(w.t.Hud().pause);

    // Esc is both the pause key and the card's back: one resume, not a resume and a pause.
    w.t.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(w.t.Hud().pause);
    EXPECT_EQ(w.t.TimeScale(), 1.0f);
}

TEST(PauseOnFocusLoss, AFinishedFightIsNotPaused) {
    WindowedHud w;
    GM_CORE::Instance()->SetStatus(GM_CORE::GameStatus::GameOver);
    w.LoseFocus();
    EXPECT_FALSE(w.t.Hud().pause);
}

TEST(PadRumble, ShakesOnlyWhileThePlayerWantsIt) {
    game_test::GameTestWorld t;
    std::vector<std::string> events;
    eng::Trace::SetListener([](const nlohmann::json& line, void* out) {
        static_cast<std::vector<std::string>*>(out)->push_back(line.value("event", ""));
    }, &events);
    GameSettings::Rumble(t.world, 0.5f, 0.1f);
    GameSettings::Set(t.world, GameSettings::kPadRumble, 0);
    GameSettings::Rumble(t.world, 0.5f, 0.1f);
    eng::Trace::SetListener(nullptr, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"pad_rumble", "setting_changed"}));
}

}  // namespace
