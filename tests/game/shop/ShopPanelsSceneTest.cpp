#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"
#include "engine/ui/FocusScope.h"
#include "shop/ChangeEquipment.h"
#include "shop/Chest.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

// The panels as the menu scene builds them, driven by the keys' back action.
class ShopPanelsScene : public ::testing::Test {
protected:
    eng::Object* Open(void (GameMenu::*press)(), const char* panel) {
        (t.Menu().*press)();
        t.Seconds(GameMenu::kPanelDelay);
        t.Frames(1);
        return t.world.Find("MenuCanvas")->FindChild(panel);
    }
    void Back() {
        t.ui->Focus().Back();
        t.Frames(2);
    }
    screens_test::MenuTestWorld t;
};

TEST_F(ShopPanelsScene, BackClosesTheConfirmationFirstThenTheShop) {
    eng::Object* panel = Open(&GameMenu::btnShop, "ShopPanel");
    ASSERT_TRUE(panel->ActiveSelf());
    auto* shop = panel->GetComponentInChildren<ChangeEquipment>();
    ASSERT_EQ(shop->shopButtonContainer->Children().size(), GameManagerData::Instance()->itemHats.size())
        << "the rows are filled when the shop opens";
    shop->ChangeHatSkin(3);
    shop->BuyItem();
    t.Frames(2);
    ASSERT_TRUE(shop->panConfirm->ActiveSelf());
    EXPECT_EQ(t.ui->Focus().TopScope(), shop->panConfirm->GetComponent<eng::FocusScope>());
    Back();
    EXPECT_FALSE(shop->panConfirm->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());
    Back();
    t.Seconds(0.1f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ShopPanelsScene, WhileTheChestRollsBackLeavesThePanelOpen) {
    eng::Object* panel = Open(&GameMenu::btnSpin, "SpinPanel");
    auto* chest = panel->GetComponentInChildren<Chest>();
    ASSERT_TRUE(chest->btn_Chest->interactable);
    chest->ChestClick();
    t.Frames(10);
    Back();
    t.Seconds(0.1f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(chest->isRolling);
    t.Seconds(10.0f);
    ASSERT_FALSE(chest->isRolling);
    if (chest->itemCollect->ActiveSelf()) Back();  // the result card first
    Back();
    t.Seconds(0.1f);
    EXPECT_FALSE(panel->ActiveSelf()) << "after the spin the way out is open again";
}

// The menu's gold counter follows the record through a paid spin: the price is gone as soon
// as the strip starts, the prize is in when it stops.
TEST_F(ShopPanelsScene, ThePaidSpinShowsThePriceGoneAtOnceAndThePrizeAtTheEnd) {
    GameManagerData::Instance()->SetGold(250, true);
    eng::Object* panel = Open(&GameMenu::btnSpin, "SpinPanel");
    auto* chest = panel->GetComponentInChildren<Chest>();
    const eng::Text* counter = GameManagerTAM::Instance()->goldText.Get();
    ASSERT_NE(counter, nullptr);
    const int before = GameManagerData::Instance()->GetGold();
    chest->BtnMoreClick();
    ASSERT_TRUE(chest->isRolling);
    t.Frames(1);
    EXPECT_EQ(counter->text, std::to_string(before - chest->cost));
    t.Seconds(10.0f);
    ASSERT_FALSE(chest->isRolling);
    EXPECT_EQ(counter->text, std::to_string(GameManagerData::Instance()->GetGold()));
}

}  // namespace
