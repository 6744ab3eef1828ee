#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "screens/UI_logo_Character_Select.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

using screens_test::MenuTestWorld;

class CharacterSelect : public ::testing::Test {
protected:
    // The select screen over a record with `cleared` map levels and the ownership field given.
    void Open(int cleared, int owned = 0) {
        GameManagerData& data = *GameManagerData::Instance();
        data.playInfo.MyData.levelMap = cleared;
        data.playInfo.MyData.characterAva = owned;
        data.WriteData();
        t.Load("MenuSelect");
        select = t.world.FindComponent<UI_logo_Character_Select>();
        ASSERT_NE(select, nullptr);
    }
    GameManagerData& Data() { return *GameManagerData::Instance(); }
    std::size_t Writes() const { return t.Events("save_written").size(); }
    std::string LastDialog() const {
        const auto lines = t.Events("dialog_shown");
        return lines.empty() ? "" : lines.back()["text"].get<std::string>();
    }
    bool Shown(const eng::Ref<eng::Object>& object) const { return object && object->ActiveSelf(); }

    MenuTestWorld t;
    UI_logo_Character_Select* select = nullptr;
};

TEST_F(CharacterSelect, TheSpearmanStaysLockedBelowFiveClearedLevels) {
    Open(4);
    EXPECT_TRUE(Shown(select->btnSpear.lockobj));
    EXPECT_FALSE(Shown(select->btnSpear.particle2));
    EXPECT_FALSE(Shown(select->btnSword.particle2));
    const std::size_t writes = Writes();
    select->btnSpear.button->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(LastDialog(), UI_logo_Character_Select::kLockedText);
    EXPECT_EQ(Data().GetEquip(10), 0);
    EXPECT_EQ(Data().GetEquip(9), 0);
    EXPECT_TRUE(Shown(select->btnSpear.lockobj));
    EXPECT_EQ(Writes(), writes);
}

TEST_F(CharacterSelect, FiveClearedLevelsUnlockOnTheFirstPressAndSelectOnTheSecond) {
    Open(5);
    const std::size_t writes = Writes();
    select->BtnSpear();
    EXPECT_EQ(LastDialog(), UI_logo_Character_Select::kUnlockedText);
    EXPECT_EQ(Data().GetEquip(10), 2);
    EXPECT_EQ(Data().GetEquip(9), 0) << "unlocking does not pick him";
    EXPECT_FALSE(Shown(select->btnSpear.lockobj));
    EXPECT_EQ(Writes(), writes) << "the unlock is saved with the next pick";
    EXPECT_EQ(t.Events("character_unlocked").size(), 1u);

    select->BtnSpear();
    EXPECT_EQ(Data().GetEquip(9), 1);
    EXPECT_EQ(Data().GetEquip(10), 2) << "a second press adds nothing to the ownership field";
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_TRUE(Shown(select->btnSpear.particle2));
    EXPECT_FALSE(Shown(select->btnSword.particle2));

    // What was saved survives the way back through the menu.
    t.Load("Menu");
    t.Load("MenuSelect");
    EXPECT_EQ(GameManagerData::Instance()->GetEquip(9), 1);
    EXPECT_FALSE(Shown(t.world.FindComponent<UI_logo_Character_Select>()->btnSpear.lockobj));
}

TEST_F(CharacterSelect, TheSwordsmanNeedsNoUnlockAndTakesTheHighlight) {
    Open(0, 2);
    select->BtnSpear();
    ASSERT_EQ(Data().GetEquip(9), 1);
    const std::size_t writes = Writes();
    select->btnSword.button->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(Data().GetEquip(9), 0);
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_TRUE(Shown(select->btnSword.particle2));
    EXPECT_FALSE(Shown(select->btnSpear.particle2));
    const auto picks = t.Events("character_selected");
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[1]["character"], "swordsman");
}

TEST_F(CharacterSelect, HomeGoesBackToTheMenu) {
    Open(0);
    t.Press("SelectCanvas", "Back");
    t.Frames(2);
    EXPECT_EQ(t.world.ActiveSceneName(), "Menu");
}

}  // namespace
