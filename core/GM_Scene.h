#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

// Performs every scene change: to the main menu, to character select, to the stage (after
// a short scaled delay, so the button's press can be seen and heard), and restarts. Each
// scene has its own; a load still waiting when its scene goes goes with it.
class GM_Scene : public eng::Cloneable<GM_Scene> {
public:
    static GM_Scene* Instance() { return instance.Get(); }

    static constexpr const char* kMenu = "Menu";
    static constexpr const char* kMenuSelect = "MenuSelect";
    static constexpr const char* kMain = "Main";

    virtual void menuScene();
    virtual void characterScense();
    virtual void startScene();
    virtual void restartScene();
    eng::Routine emuButton(std::string _name, float _delay);

    // A scene change from a button that may be pressed on a stopped clock (the pause card) or
    // a slowed one (the slow-motion finish): the clock runs again first, or nothing in the
    // next scene would ever move.
    static void LeaveBy(eng::World& world, void (GM_Scene::*change)());

    void Awake() override;

private:
    static eng::InstanceSlot<GM_Scene> instance;
};
