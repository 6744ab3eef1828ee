/*
 * Opens the character select over a saved record and checks its lock, picks, highlights and
 * dressed figures. Each test sets fields on the data manager, writes the record and then loads the
 * scene, whose own manager reads it back, so the write must come before the load. Equip field 9
 * holds the selected fighter, 0 for the swordsman and 1 for the spearman, and field 10 the
 * ownership. Saves, dialogs and picks are followed through the events the world records.
 */
#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "screens/UI_logo_Character_Select.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

using screens_test::MenuTestWorld;

class CharacterSelect : public ::testing::Test {
protected:
    // The select screen over a record with `cleared` map levels and the ownership field given.
    void Open(int cleared, int owned = 0) {
        // This reference is good only until the load below, which can replace the manager.
        GameManagerData& data = *GameManagerData::Instance();
        data.playInfo.MyData.levelMap = cleared;
        data.playInfo.MyData.characterAva = owned;
        data.WriteData();
        t.Load("MenuSelect");
        select = t.world.FindComponent<UI_logo_Character_Select>();
        ASSERT_NE(select, nullptr);
    }
    // Asks for the instance on every call, so it follows the manager across scene loads.
    GameManagerData& Data() { return *GameManagerData::Instance(); }
    // Counts the saves recorded so far, the one made by Open included, so tests compare against a
    // count taken just before the press.
    std::size_t Writes() const { return t.Events("save_written").size(); }
    // With no dialog recorded the result is empty, which avoids back() on an empty list.
    std::string LastDialog() const {
        const auto lines = t.Events("dialog_shown");
        return lines.empty() ? "" : lines.back()["text"].get<std::string>();
    }
    // An unset reference counts as not shown.
    bool Shown(const eng::Ref<eng::Object>& object) const { return object && object->ActiveSelf(); }

    MenuTestWorld t;
    UI_logo_Character_Select* select = nullptr;
};

TEST_F(CharacterSelect, TheSpearmanStaysLockedBelowFiveClearedLevels) {
    // One level short of the five that unlock him.
    Open(4);
    EXPECT_TRUE(Shown(select->btnSpear.lockobj));
    EXPECT_FALSE(Shown(select->btnSpear.particle2));
    // Neither card is highlighted on opening, although field 9 is already 0; the highlight appears
    // with a pick.
    EXPECT_FALSE(Shown(select->btnSword.particle2));
    const std::size_t writes = Writes();
    // Goes through the button, so the link from the card to its handler is tested too.
    select->btnSpear.button->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(LastDialog(), UI_logo_Character_Select::kLockedText);
    EXPECT_EQ(Data().GetEquip(10), 0);
    EXPECT_EQ(Data().GetEquip(9), 0);
    EXPECT_TRUE(Shown(select->btnSpear.lockobj));
    // A refused press leaves ownership, selection and the save as they were.
    EXPECT_EQ(Writes(), writes);
}

TEST_F(CharacterSelect, FiveClearedLevelsUnlockOnTheFirstPressAndSelectOnTheSecond) {
    Open(5);
    const std::size_t writes = Writes();
    select->BtnSpear();
    EXPECT_EQ(LastDialog(), UI_logo_Character_Select::kUnlockedText);
    // Unlocking takes the ownership field from 0 to 2. The second press must leave it at 2, so the
    // amount is added once only.
    EXPECT_EQ(Data().GetEquip(10), 2);
    EXPECT_EQ(Data().GetEquip(9), 0) << "unlocking does not pick him";
    EXPECT_FALSE(Shown(select->btnSpear.lockobj));
    EXPECT_EQ(Writes(), writes) << "the unlock is saved with the next pick";
    EXPECT_EQ(t.Events("character_unlocked").size(), 1u);

    select->BtnSpear();
    EXPECT_EQ(Data().GetEquip(9), 1);
    EXPECT_EQ(Data().GetEquip(10), 2) << "a second press adds nothing to the ownership field";
    // One write for both presses: it carries the unlock and the pick together.
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_TRUE(Shown(select->btnSpear.particle2));
    EXPECT_FALSE(Shown(select->btnSword.particle2));

    // What was saved survives the way back through the menu.
    t.Load("Menu");
    t.Load("MenuSelect");
    EXPECT_EQ(GameManagerData::Instance()->GetEquip(9), 1);
    // The component is looked up again because `select` points into the scene that has gone.
    EXPECT_FALSE(Shown(t.world.FindComponent<UI_logo_Character_Select>()->btnSpear.lockobj));
}

TEST_F(CharacterSelect, TheSwordsmanNeedsNoUnlockAndTakesTheHighlight) {
    // Ownership 2 with no level cleared: he is already unlocked, so a single press picks him and
    // the level count no longer matters.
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
    // The spearman's pick comes first, so the swordsman's is at index 1; stopping here keeps that
    // index valid.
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

namespace {

// Both cards wear what the player bought: the shared hat, glove and colour, and each its own
// kind of weapon, whichever fighter is selected.
TEST(CharacterSelectCards, EachCardShowsItsFighterAsThePlayerDressedIt) {
    for (const int selected : {0, 1}) {
        screens_test::MenuTestWorld t;
        GameManagerData& data = *GameManagerData::Instance();
        data.SetEquip(0, 3);  // hat
        // Sword and spear have separate slots with different numbers, so a card that read the
        // other's slot would look up another entry.
        data.SetEquip(2, 2);  // sword
        data.SetEquip(6, 1);  // spear
        data.SetEquip(4, 2);  // glove
        data.SetEquip(8, 4);  // colour
        data.SetEquip(9, selected);
        data.playInfo.MyData.levelMap = 5;
        data.WriteData();
        t.Load("MenuSelect");
        // The menu's data manager went with its scene; the select's read the save.
        const GameManagerData& record = *GameManagerData::Instance();
        for (const auto& [name, spear] : {std::pair{"SwordsmanFigure", false}, std::pair{"SpearmanFigure", true}}) {
            const std::string where = std::string(name) + ", fighter " + std::to_string(selected) + " selected";
            eng::Object* figure = t.world.Find(name);
            ASSERT_NE(figure, nullptr) << where;
            EXPECT_EQ(figure->FindChild("Hat")->GetComponent<eng::SpriteRenderer>()->sprite, record.itemHats[3].image) << where;
            EXPECT_EQ(figure->GetComponent<eng::Stickman>()->color, record.colorList[4]) << where;
            // Each figure carries both weapons as children, and only its own kind may be active.
            eng::Object* sword = figure->FindChild("Sword");
            eng::Object* spearObject = figure->FindChild("Spear");
            ASSERT_TRUE(sword && spearObject) << where;
            EXPECT_EQ(sword->ActiveSelf(), !spear) << where;
            EXPECT_EQ(spearObject->ActiveSelf(), spear) << where;
            eng::Object* weapon = spear ? spearObject : sword;
            EXPECT_EQ(weapon->Child(0)->GetComponent<eng::SpriteRenderer>()->sprite,
                      spear ? record.itemWeaSpears[1].image : record.itemWeas[2].image)
                << where;
            // Positions among the children matter here: child 0 carries the weapon's sprite, and
            // under child 1 the effect at index 2 must be on for glove 2.
            EXPECT_TRUE(weapon->Child(1)->Child(2)->ActiveSelf()) << where << ": the glove's effect";
        }
    }
}

}  // namespace
