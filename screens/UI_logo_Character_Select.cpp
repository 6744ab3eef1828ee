/*
 * Runs a choice between two fighters whose state lives in the GameManagerData record: slot 9 holds
 * the pick, 0 for the swordsman and 1 for the spearman, and one bit of slot 10 tells whether the
 * spearman is owned. Start draws the lock from that bit, and the fighter buttons change the record
 * before they touch the highlights. A locked spearman takes two presses, one to unlock and one to
 * pick.
 */
#include "screens/UI_logo_Character_Select.h"

#include "core/GM_Scene.h"
#include "data/GameManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "screens/GameMasterUI.h"

namespace {
void Show(const eng::Ref<eng::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Pick(const BtnCharacter& fighter) {
    if (!fighter.button) return;
    if (auto* animator = fighter.button->GetComponent<eng::Animator>()) animator->SetTrigger("select");
}

// Slot 10 is read as a bit mask, so its other bits do not matter: 3 counts as owned, 1 does not.
bool SpearmanOwned(const GameManagerData& data) {
    return (data.GetEquip(10) & UI_logo_Character_Select::kSpearmanBit) != 0;
}
}  // namespace

void UI_logo_Character_Select::Start() {
    Show(btnSpear.particle2, false);
    Show(btnSword.particle2, false);
    const GameManagerData* data = GameManagerData::Instance();
    // Without a record the lock is shown, so the spearman counts as not owned.
    Show(btnSpear.lockobj, !(data && SpearmanOwned(*data)));
}

void UI_logo_Character_Select::BtnSpear() {
    GameManagerData* data = GameManagerData::Instance();
    if (!data) return;
    if (SpearmanOwned(*data)) {
        data->SetEquip(9, 1);
        data->WriteData();
        Pick(btnSpear);
        Show(btnSpear.particle2, true);
        Show(btnSword.particle2, false);
        eng::Trace::Emit("character_selected", {{"character", "spearman"}});
        return;
    }
    // The value must reach 5: at 4 the press only brings up the dialog and the record stays as it
    // was.
    if (data->GetLevel(5) < kLevelsToUnlock) {
        GameMasterUI::DialogShowAnywhere(kLockedText);
        return;
    }
    // Unlocked, not yet picked: the record is written when a fighter is next picked.
    data->SetEquip(10, kSpearmanBit);
    Show(btnSpear.lockobj, false);
    GameMasterUI::DialogShowAnywhere(kUnlockedText);
    eng::Trace::Emit("character_unlocked", {{"character", "spearman"}});
}

void UI_logo_Character_Select::BtnSword() {
    GameManagerData* data = GameManagerData::Instance();
    if (!data) return;
    data->SetEquip(9, 0);
    data->WriteData();
    Pick(btnSword);
    Show(btnSpear.particle2, false);
    Show(btnSword.particle2, true);
    eng::Trace::Emit("character_selected", {{"character", "swordsman"}});
}

void UI_logo_Character_Select::BtnMenu() {
    if (GM_Scene* scenes = GM_Scene::Instance()) scenes->menuScene();
}
