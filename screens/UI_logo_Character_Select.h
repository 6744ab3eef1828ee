#pragma once
#include "engine/core/Component.h"
#include "screens/BtnCharacter.h"

// The character-select screen: the swordsman, and the spearman once five map levels are
// cleared. Picking a fighter saves the choice.
class UI_logo_Character_Select : public eng::Cloneable<UI_logo_Character_Select> {
public:
    static constexpr int kSpearmanBit = 2;       // in the character-ownership slot
    static constexpr int kLevelsToUnlock = 5;    // cleared map levels the spearman asks for
    static constexpr const char* kLockedText = "You need clear map level 5 to unlock it";
    static constexpr const char* kUnlockedText = "Congratulation you have unlock Spearman";

    BtnCharacter btnSpear;
    BtnCharacter btnSword;
    int currentLevel = 0;

    void BtnSpear();
    void BtnSword();
    void BtnMenu();

    void Start() override;
};
