#pragma once
#include <memory>

#include "core/CameraFollow.h"
#include "core/GameManagerCore.h"
#include "enemies/EnemyBornV2.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "scenes/InputBindings.h"
#include "scenes/SceneCommon.h"
#include "scenes/StageParts.h"
#include "screens/GameManagerUI.h"
#include "screens/GameMasterUI.h"
#include "tests/game/GameTestWorld.h"

namespace screens_test {

// The stage's HUD as the stage scene builds it (with the wave spawner it drives), the
// scene's common managers, a run keeper and a camera follower beside it, on input and
// animation systems: what the screens need to be pressed, paused and animated headless.
class HudTestWorld : public game_test::GameTestWorld {
public:
    HudTestWorld() : m_animations(Services().Resources()) {
        world.SetService<eng::AnimationLibrary>(&m_animations);
        input = world.AddSystem(std::make_unique<eng::Input>());
        InstallInputBindings(world, Services());
        world.AddSystem(std::make_unique<eng::AnimationSystem>());
        world.RegisterScene("Hud", [this](eng::World& w) {
            AddSceneCommon(w);
            BuildStageHud(w, refs);
            w.CreateObject("GameManagerCore")->AddComponent<GameManagerCore>();
            w.CreateObject("Main Camera")->AddComponent<CameraFollow>();
        });
        world.LoadSceneNow("Hud");
        Frames(1);
    }

    GameManagerUI& Hud() { return *GameManagerUI::Instance(); }
    GameMasterUI& Master() { return *GameMasterUI::Instance(); }
    EnemyBornV2& Spawner() { return *EnemyBornV2::Instance(); }
    float TimeScale() { return world.GetTime().TimeScale(); }
    void PressKey(SDL_Scancode key) {
        input->InjectKey(key, true);
        Frames(1);
        input->InjectKey(key, false);
        Frames(1);
    }

    StageRefs refs;
    eng::Input* input = nullptr;

private:
    eng::AnimationLibrary m_animations;
};

}  // namespace screens_test
