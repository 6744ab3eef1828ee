#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

// The main menu: opens the shop, lucky-spin, settings and achievement panels a moment after
// their button is pressed, pages the shop between hats, weapons and gloves, keeps the stage
// theme the player picks, and its start button opens the map level panel.
class GameMenu : public eng::Cloneable<GameMenu> {
public:
    static GameMenu* Instance() { return instance.Get(); }

    // How long a panel button shows its press before its panel opens.
    static constexpr float kPanelDelay = 0.5f;

    eng::Color UIcolor = eng::Color::White();
    eng::Ref<eng::Object> PNDialog;
    eng::Ref<eng::Object> panelSHOP;
    eng::Ref<eng::Object> panelSPIN;
    eng::Ref<eng::Object> panelSETTING;
    eng::Ref<eng::Object> panelACHI;
    eng::Ref<eng::Object> btnUI;  // the main-menu buttons, hidden while a panel is open
    eng::Ref<eng::Object> hatUI;
    eng::Ref<eng::Object> weaUI;
    eng::Ref<eng::Object> gloUI;
    eng::Ref<eng::Button> btnStart;

    void btnShop();
    void btnSpin();
    void btnSetting();
    void btnAchivement();
    // Shows the menu buttons and hides the shop panel, whichever panel was open: the other
    // panels' close buttons hide their own panel as well.
    void btnClose(float time);
    void btnHAT();
    void btnWEA();
    void btnGLO();
    // After `_delay` seconds of game time, shows `objectT` and hides `objectF`.
    eng::Routine emuButton(float _delay, eng::Ref<eng::Object> objectT, eng::Ref<eng::Object> objectF);

    virtual void ThemeColor(int type);

    // True when `object` is one of the four panels.
    bool IsPanel(const eng::Object* object) const;

    void Awake() override;
    void Start() override;

private:
    static eng::InstanceSlot<GameMenu> instance;
};
