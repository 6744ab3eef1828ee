#pragma once
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Display.h"
#include "scenes/InputBindings.h"
#include "scenes/MainScene.h"
#include "tests/game/GameTestWorld.h"

namespace stage_test {

// A headless world with the engine systems a stage needs (input with the game's bindings,
// physics, animation) and a 1280×720 display, for scenes built by a test or the stage scene
// "Main" as the game builds it.
class StageTestWorld : public game_test::GameTestWorld {
public:
    // `assetsRoot`: another assets folder than the packaged one (a test's edited copy).
    explicit StageTestWorld(const std::filesystem::path& assetsRoot = {})
        : GameTestWorld(assetsRoot), m_animations(Services().Resources()) {
        display.headless = true;
        display.drawThisFrame = false;
        world.SetService<eng::Display>(&display);
        world.SetService<eng::AnimationLibrary>(&m_animations);
        input = world.AddSystem(std::make_unique<eng::Input>());
        InstallInputBindings(world, Services());
        physics = world.AddSystem(std::make_unique<eng::PhysicsWorld>());
        world.AddSystem(std::make_unique<eng::AnimationSystem>());
    }

    // Assembles `build` as a scene and wakes it; no frame has run yet.
    void Load(std::function<void(eng::World&)> build) {
        world.RegisterScene("Test", std::move(build));
        world.LoadSceneNow("Test");
    }
    // The stage scene, with the preference "BGchoise" set to `theme` first, after one frame.
    void LoadMain(int theme = 0) {
        Services().Preferences().SetInt("BGchoise", theme);
        world.RegisterScene("Main", BuildMainScene);
        world.LoadSceneNow("Main");
        Frames(1);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    void PressKey(SDL_Scancode key) {
        input->InjectKey(key, true);
        Frames(1);
        input->InjectKey(key, false);
        Frames(1);
    }

    eng::Display display;
    eng::Input* input = nullptr;
    eng::PhysicsWorld* physics = nullptr;

private:
    eng::AnimationLibrary m_animations;
};

}  // namespace stage_test
