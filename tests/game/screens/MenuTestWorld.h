#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/InputBindings.h"
#include "screens/GameMasterUI.h"
#include "screens/GameMenu.h"
#include "screens/PanelSetting.h"
#include "tests/game/GameTestWorld.h"
#include "tests/game/screens/LayoutCheck.h"

namespace screens_test {

// The game's scenes registered as the game does it, on input and animation systems, with
// the main menu or another scene loaded: what the menus need to be pressed headless.
class MenuTestWorld : public game_test::GameTestWorld {
public:
    explicit MenuTestWorld(const std::string& scene = "Menu") : m_animations(Services().Resources()) {
        world.SetService<eng::AnimationLibrary>(&m_animations);
        display.headless = true;
        display.drawThisFrame = false;
        world.SetService<eng::Display>(&display);
        input = world.AddSystem(std::make_unique<eng::Input>());
        InstallInputBindings(world, Services());
        world.AddSystem(std::make_unique<eng::AnimationSystem>());
        ui = world.AddSystem(std::make_unique<eng::UiSystem>(world, Services().Resources().Root()));
        RegisterGameScenes(world, Services().Resources());
        Load(scene);
    }

    void Load(const std::string& scene) {
        world.LoadSceneNow(scene);
        Frames(1);
    }

    GameMenu& Menu() { return *GameMenu::Instance(); }
    GameMasterUI& Master() { return *GameMasterUI::Instance(); }
    // The button on the object at `path` below the object named `root`, pressed.
    void Press(const std::string& root, const std::string& path) {
        eng::Object* base = world.Find(root);
        eng::Object* object = base ? base->FindChild(path) : nullptr;
        if (!object) throw std::runtime_error("no object " + root + "/" + path);
        object->GetComponent<eng::Button>()->Click();
    }
    // The scene's labels in the language `code`, as the settings panel shows them.
    void ShowLanguage(const std::string& code) {
        Services().Preferences().SetString("Language", code);
        PanelSetting::Relabel(world);
    }
    // The scene laid out at each screen shape of the layout tests in each language, and
    // `check` called with a line that says which ("1024x768 RU").
    template <typename Check>
    void ForEachShapeAndLanguage(Check check) {
        for (const ScreenShape shape : kScreenShapes)
            for (const char* language : {"EN", "RU", "VN"}) {
                display.pixelWidth = shape.width;
                display.pixelHeight = shape.height;
                ShowLanguage(language);
                ui->UpdateLayout();
                check(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + language);
            }
    }
    // Frames covering `seconds` of game time, and one more for a routine that ends then.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }

    eng::Display display;
    eng::Input* input = nullptr;
    eng::UiSystem* ui = nullptr;

private:
    eng::AnimationLibrary m_animations;
};

}  // namespace screens_test
