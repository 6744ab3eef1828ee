/*
 * Builds the stage's HUD in a headless world and measures it for each screen shape and language.
 * The fixture registers the display and the UI system, then loads a one-off scene whose builder
 * hands the canvas back through refs. Each round of the test sets the display's size, writes the
 * longest texts, runs a layout pass and then hands groups of widget paths to CheckLayoutGroup. The
 * layout pass has to follow both the size and the texts, so that the rectangles and boxes measured
 * are those of the current round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scenes/SceneCommon.h"
#include "scenes/StageParts.h"
#include "screens/GameManagerUI.h"
#include "screens/PanelSetting.h"
#include "tests/game/GameTestWorld.h"
#include "tests/game/screens/LayoutCheck.h"

namespace {

// The stage's HUD on a UI system that lays it out for the display's size.
class HudLayout : public ::testing::Test {
protected:
    HudLayout() {
        display.headless = true;
        display.drawThisFrame = false;
        t.world.SetService<eng::Display>(&display);
        // The world takes ownership of the system; ui is a plain pointer kept so that the test can
        // ask for a layout pass itself.
        ui = t.world.AddSystem(std::make_unique<eng::UiSystem>(t.world, t.Services().Resources().Root()));
        t.world.RegisterScene("Hud", [this](eng::World& w) {
            AddSceneCommon(w);
            BuildStageHud(w, refs);
        });
        t.world.LoadSceneNow("Hud");
        t.Frames(1);
        // refs is filled by the scene's builder, which runs during the load, so the canvas cannot
        // be read earlier.
        canvas = refs.hudCanvas;
    }

    // A wrong path fails the test without ending it: the canvas stands in for the missing widget,
    // so the rest of the round still runs.
    eng::Object& Widget(const std::string& path) {
        eng::Object* found = canvas->FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : *canvas;
    }
    void SetText(const std::string& path, const std::string& text) {
        Widget(path).GetComponentInChildren<eng::Text>(true)->text = text;
    }

    // The longest texts a fight puts up, with the labels in the language `code`.
    void FillTexts(const std::string& code) {
        // The language is stored first because Relabel is given the world alone, not the code.
        t.Services().Preferences().SetString("Language", code);
        PanelSetting::Relabel(t.world);

        SetText("Score/Value", "9999999");
        SetText("Gold/Value", "999999");
        SetText("Kills/Value", "9999");
        SetText("HealthBar/Text", "99999/99999");
        SetText("ManaBar/Text", "9999/9999");
        SetText("Combo/Count", "999");
        SetText("Controls/Potion/Count", "x5");
        SetText("Controls/Skill/Timer", "3");
        for (const char* stat : {"STR", "AGI", "VIT", "ENG"}) SetText(std::string("StatPanel/Card/") + stat + "/Value", "9999");
        for (const char* row : {"score", "best", "kills", "bosses", "gold"})
            SetText(std::string("GameOverPanel/Card/") + row + "/Value", "9999999");
    }

    void CheckGroup(const std::vector<std::string>& group, const std::string& where) {
        screens_test::CheckLayoutGroup(*canvas, display, group, where);
    }

    game_test::GameTestWorld t;
    eng::Display display;
    eng::UiSystem* ui = nullptr;
    StageRefs refs;
    eng::Object* canvas = nullptr;
};

// From 4:3 to 21:9, with the largest numbers a long run shows and the labels in each
// language: the in-fight widgets all at once, and each panel's contents.
TEST_F(HudLayout, WidgetsStayApartOnScreenAndTextsInTheirBoxes) {
    // Measured as one group, so each of the 16 widgets is compared with those before it, 120 pairs
    // in all, even where a fight would not show two of them together.
    const std::vector<std::string> fight = {
        "HealthBar", "ManaBar", "BossHealth/BossBar", "Score", "Gold", "Kills", "Pause", "NextWave", "Door", "Combo",
        "Controls/Stick", "Controls/Attack", "Controls/Jump", "Controls/Slide", "Controls/Skill", "Controls/Potion"};
    const std::vector<std::string> paused = {"StatPanel/Card/Title", "StatPanel/Card/Subtitle", "StatPanel/Card/STR",
                                             "StatPanel/Card/AGI", "StatPanel/Card/VIT", "StatPanel/Card/ENG",
                                             "StatPanel/Card/Resume", "StatPanel/Card/Menu"};
    const std::vector<std::string> over = {"GameOverPanel/Card/Title", "GameOverPanel/Card/score", "GameOverPanel/Card/best",
                                           "GameOverPanel/Card/kills", "GameOverPanel/Card/bosses", "GameOverPanel/Card/gold",
                                           "GameOverPanel/Card/Retry", "GameOverPanel/Card/Menu"};
    for (const screens_test::ScreenShape size : screens_test::kScreenShapes) {
        display.pixelWidth = size.width;
        display.pixelHeight = size.height;
        for (const char* language : {"EN", "RU", "VN"}) {
            FillTexts(language);
            ui->UpdateLayout();
            const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + " " + language;
            CheckGroup(fight, where);
            // The card is checked alone because its parts lie on it, and a group holding both
            // would report them as overlapping.
            CheckGroup({"StatPanel/Card"}, where);
            CheckGroup(paused, where + " paused");
            CheckGroup({"GameOverPanel/Card"}, where);
            CheckGroup(over, where + " game over");
        }
    }
}

}  // namespace
