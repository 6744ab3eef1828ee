/*
 * Switches scenes through the world's loader. The menu and stage changes first put the surviving
 * GM_CORE into the right type and back to BeforeGameStart, so the next scene starts from a known
 * state; a restart reloads the active scene and leaves both as they are.
 */
#include "core/GM_Scene.h"

#include "core/GM_CORE.h"
#include "engine/core/World.h"

eng::InstanceSlot<GM_Scene> GM_Scene::instance;

void GM_Scene::Awake() {
    instance.Offer(*this);
}

namespace {
void EnterFlow(GM_CORE::GameType type) {
    if (GM_CORE* core = GM_CORE::Instance()) {
        core->SetType(type);
        core->SetStatus(GM_CORE::GameStatus::BeforeGameStart);
    }
}
}  // namespace

void GM_Scene::menuScene() {
    EnterFlow(GM_CORE::GameType::Menu);
    GetWorld().LoadScene(kMenu);
}

void GM_Scene::characterScense() {
    EnterFlow(GM_CORE::GameType::Menu);
    GetWorld().LoadScene(kMenuSelect);
}

void GM_Scene::startScene() {
    EnterFlow(GM_CORE::GameType::Main1);
    StartRoutine(emuButton(kMain, 0.6f));
}

void GM_Scene::restartScene() { GetWorld().LoadScene(GetWorld().ActiveSceneName()); }

eng::Routine GM_Scene::emuButton(std::string _name, float _delay) {
    co_await eng::Wait(_delay);
    GetWorld().LoadScene(_name);
}

void GM_Scene::LeaveBy(eng::World& world, void (GM_Scene::*change)()) {
    // The stage change waits in scaled time, so on a stopped clock its load would never come.
    world.GetTime().SetTimeScale(1.0f);
    if (GM_Scene* scenes = Instance()) (scenes->*change)();
}
