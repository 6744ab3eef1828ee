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

    void Awake() override;

private:
    static eng::InstanceSlot<GM_Scene> instance;
};
