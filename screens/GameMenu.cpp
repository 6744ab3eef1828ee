/*
 * Swaps the menu's button group and its panels by switching objects on and off. Each panel button
 * starts the emuButton coroutine, which waits, then shows the panel and hides the buttons;
 * btnClose runs the same coroutine with the roles reversed. The shop's pages switch at once, with
 * no wait. Panel changes and the chosen theme are also reported as trace events.
 */
#include "screens/GameMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"
#include "fighters/GameManagerTAM.h"
#include "screens/GameMasterUI.h"

eng::InstanceSlot<GameMenu> GameMenu::instance;

namespace {
void Show(const eng::Ref<eng::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void GameMenu::Awake() { instance.Offer(*this); }

void GameMenu::Start() {
    // The controller is looked up when the button is clicked, not here, so it need not exist yet
    // when the menu starts.
    if (btnStart) btnStart->onClick.AddListener([] {
            if (GameMasterUI* master = GameMasterUI::Instance()) master->NextLevelShow();
        });
}

void GameMenu::btnShop() { StartRoutine(emuButton(kPanelDelay, panelSHOP, btnUI)); }
void GameMenu::btnSpin() { StartRoutine(emuButton(kPanelDelay, panelSPIN, btnUI)); }
void GameMenu::btnSetting() { StartRoutine(emuButton(kPanelDelay, panelSETTING, btnUI)); }
void GameMenu::btnAchivement() { StartRoutine(emuButton(kPanelDelay, panelACHI, btnUI)); }
void GameMenu::btnClose(float time) { StartRoutine(emuButton(time, btnUI, panelSHOP)); }

void GameMenu::btnHAT() {
    Show(weaUI, false);
    Show(gloUI, false);
    Show(hatUI, true);
}

void GameMenu::btnWEA() {
    Show(gloUI, false);
    Show(hatUI, false);
    Show(weaUI, true);
}

void GameMenu::btnGLO() {
    Show(gloUI, true);
    Show(hatUI, false);
    Show(weaUI, false);
}

bool GameMenu::IsPanel(const eng::Object* object) const {
    // Without this check a null object would match a panel that is not set, whose Get() is null as
    // well.
    if (!object) return false;
    for (const eng::Ref<eng::Object>* panel : {&panelSHOP, &panelSPIN, &panelSETTING, &panelACHI})
        if (panel->Get() == object) return true;
    return false;
}

eng::Routine GameMenu::emuButton(float _delay, eng::Ref<eng::Object> objectT, eng::Ref<eng::Object> objectF) {
    co_await eng::Wait(_delay);
    // Only a panel that really changes is traced: btnClose hides the shop panel even when
    // another one was open.
    if (objectT && !objectT->ActiveSelf() && IsPanel(objectT.Get()))
        eng::Trace::Emit("panel_opened", {{"panel", objectT->Name()}});
    if (objectF && objectF->ActiveSelf() && IsPanel(objectF.Get()))
        eng::Trace::Emit("panel_closed", {{"panel", objectF->Name()}});
    // The switch comes after both checks because they read the active state from before it; with
    // the order reversed, neither event would be emitted.
    Show(objectT, true);
    Show(objectF, false);
}

void GameMenu::ThemeColor(int type) {
    // Without the preference service the choice is not stored, but it is still traced.
    if (eng::AppServices* services = GetWorld().GetService<eng::AppServices>())
        services->Preferences().SetInt(GameManagerTAM::kThemeKey, type);
    eng::Trace::Emit("theme_chosen", {{"theme", type}});
}
