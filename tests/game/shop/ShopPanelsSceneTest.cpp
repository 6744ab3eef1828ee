/*
 * Runs the shop and the lucky spin inside the real menu scene, where the earlier fixtures' bare
 * canvas is not enough. Open presses a menu entry and waits until its panel should be up, and Back
 * sends the back action through the focus navigator. Tests then check which panel is left open,
 * what the gold counter shows and how the preview fighter moves.
 */
#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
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
    // Takes the menu handler as a member pointer, so one helper serves both panels. The panel
    // appears after kPanelDelay, hence the wait and one more frame. It is returned whether or not
    // it opened, so callers check ActiveSelf where that matters.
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
    // An item has to be picked before BuyItem, which opens the confirmation for it rather than
    // buying at once.
    shop->ChangeHatSkin(3);
    shop->BuyItem();
    t.Frames(2);
    ASSERT_TRUE(shop->panConfirm->ActiveSelf());
    // Back goes to the scope on top, so the confirmation must be there or the first press would
    // close the shop.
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
    // Gives a delayed close time to happen before the panel is checked.
    t.Seconds(0.1f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(chest->isRolling);
    // Longer than a full roll: a strip of 36 slots takes about six seconds.
    t.Seconds(10.0f);
    ASSERT_FALSE(chest->isRolling);
    // The prize is not scripted, and a spin that wins no gold shows no card. An unconditional
    // press would then close the panel too early.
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
    // Read back from the record, so the expected price drop starts from what the spin will really
    // be charged against.
    const int before = GameManagerData::Instance()->GetGold();
    chest->BtnMoreClick();
    ASSERT_TRUE(chest->isRolling);
    t.Frames(1);
    EXPECT_EQ(counter->text, std::to_string(before - chest->cost));
    t.Seconds(10.0f);
    ASSERT_FALSE(chest->isRolling);
    EXPECT_EQ(counter->text, std::to_string(GameManagerData::Instance()->GetGold()));
}

// Trying a weapon or a glove on shows on the preview fighter, for either fighter's controller,
// and the fighter is back at rest after it.
TEST_F(ShopPanelsScene, ATryOnShowsAFlourishOnThePreviewFighter) {
    for (int fighter : {0, 1}) {
        SCOPED_TRACE(fighter == 0 ? "swordsman" : "spearman");
        GameManagerData::Instance()->SetEquip(9, fighter);
        // The scene is loaded again after the fighter is changed, so the preview is built for that
        // fighter. Pointers from the former scene are of no use after this, which is why panel,
        // shop and animator are fetched inside the loop.
        t.Load("Menu");
        eng::Object* panel = Open(&GameMenu::btnShop, "ShopPanel");
        auto* shop = panel->GetComponentInChildren<ChangeEquipment>();
        auto* animator = shop->player->GetComponent<eng::Animator>();
        ASSERT_NE(animator, nullptr);
        eng::LogCapture log;
        // Waits for rest, tries the item on, looks for the flourish two frames later and for rest
        // again after a second. A failed ASSERT leaves this lambda only, and the test goes on with
        // the next try-on.
        const auto tryOn = [&](auto&& press) {
            t.Seconds(1.0f);
            ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
            press();
            t.Frames(2);
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("WeaponChange"));
            t.Seconds(1.0f);
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "one flourish per try-on";
        };
        tryOn([&] { shop->ChangeWeaSkin(2); });
        tryOn([&] { shop->ChangeGloSkin(fighter, 3); });
        // Any line logged during the try-ons counts as a failure, even if the states came out
        // right.
        for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    }
}

}  // namespace
