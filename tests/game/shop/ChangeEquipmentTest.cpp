/*
 * Runs the equipment shop from building its rows to paying, and checks the player's record, the
 * saves and the events after each step. Pressing an item selects it and shows it on the figure;
 * the record changes only if the item is owned. `BuyItem` then opens the confirmation for the
 * selected item, and gold or view coins are taken only when one of its pay buttons is pressed.
 * Ownership is kept as bit masks in the record, where bit i stands for item i. The tests set up
 * the record before calling `Open`, since the rows are built from it.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "shop/ChangeEquipment.h"
#include "tests/game/shop/ShopTestWorld.h"

namespace {

// The shop on a bare canvas: three item rows, the colour grid, the confirmation panel and the
// free view coin's button and countdown, with the item button laid out as the menu's.
class Shop : public ::testing::Test {
protected:
    Shop() {
        // Hat 0 is a new player's; hat 1 also sells for 5 view coins; hat 2 only for gold.
        t.data->itemHats = {t.Item(0, 0, 99), t.Item(1, 300, 5), t.Item(2, 800, 11)};
        t.data->itemWeas = {t.Item(0, 0, 99), t.Item(1, 500, 99)};
        // One entry longer than the sword list, so the number of buttons in the weapon row shows
        // which of the two lists filled it.
        t.data->itemWeaSpears = {t.Item(0, 0, 99), t.Item(1, 600, 8), t.Item(2, 900, 99)};
        t.data->uiGLO = {"glove0.svg", "glove1.svg"};

        eng::Object* button = t.world.CreateTemplate("ItemButton");
        button->AddComponent<eng::RectTransform>();
        t.ButtonOn(button);
        // The order of children matters, because the helpers below find them by index. Child 0 of
        // the button is the price tag, holding the gold label and then the view price; child 1 is
        // the mark for the equipped item.
        eng::Object* tag = t.Ui("Price", button);
        t.Label("Gold", tag);
        t.Label("View", t.Ui("ViewPrice", tag));
        t.Ui("Equipped", button);
        eng::Object* color = t.world.CreateTemplate("ColorButton");
        color->AddComponent<eng::RectTransform>();
        t.ButtonOn(color);

        eng::Object* panel = t.Ui("Shop", t.canvas);
        shop = panel->AddComponent<ChangeEquipment>();
        shop->shopButtonPrefab = button;
        shop->shopButtonContainer = t.Ui("Hats", panel);
        shop->shopButtonContainer2 = t.Ui("Weapons", panel);
        shop->shopButtonContainer3 = t.Ui("Gloves", panel);
        shop->panColorContainer = t.Ui("Colors", panel);
        shop->prefabsBtnColor = color;
        eng::Object* confirm = t.Ui("Confirm", panel);
        shop->panConfirm = confirm;
        shop->imageConfirm = t.Ui("Picture", confirm)->AddComponent<eng::Image>();
        // Both pay buttons get the same layout: the icon is child 0 and the price child 1, which
        // is where `PayPrice` looks.
        for (auto* payButton : {&shop->btnConfirmGold, &shop->btnConfirmView}) {
            eng::Object* pay = t.Ui("Pay", confirm);
            t.ButtonOn(pay);
            t.Ui("Icon", pay);
            t.Label("Price", pay);
            *payButton = pay;
        }
        // Starts hidden, so a test that finds the panel active knows that `BuyItem` opened it.
        confirm->SetActive(false);
        shop->buttonView = t.Ui("FreeView", panel);
        shop->textViewColldown = t.Ui("ViewCountdown", panel);
        t.Label("Text", shop->textViewColldown.Get());
        // Indexed by glove, like the two pictures in `uiGLO`: glove 0 costs nothing and glove 1
        // costs 700.
        shop->costGlo = {0, 700};
        t.tam->partHAT = t.world.CreateObject("Hat")->AddComponent<eng::SpriteRenderer>();
    }
    // Can be called again within a test to rebuild the rows after the record has changed. The
    // trace is cleared last, so the events a test counts come only from what it does afterwards.
    void Open() {
        shop->CreateItems();
        t.Frames(1);
        t.trace.clear();
    }
    eng::Object* Button(eng::Object* row, int i) { return row->Child(static_cast<std::size_t>(i)); }
    eng::Object* Hat(int i) { return Button(shop->shopButtonContainer.Get(), i); }
    static bool PriceShown(eng::Object* button) { return button->Child(0)->ActiveSelf(); }
    static bool ViewPriceShown(eng::Object* button) { return button->Child(0)->Child(1)->ActiveSelf(); }
    static std::string GoldPrice(eng::Object* button) { return button->Child(0)->Child(0)->GetComponent<eng::Text>()->text; }
    static bool Marked(eng::Object* button) { return button->Child(1)->ActiveSelf(); }
    static std::string PayPrice(const eng::Ref<eng::Object>& pay) { return pay->Child(1)->GetComponent<eng::Text>()->text; }
    std::string LastDialog() { return t.master->LastDialog(); }

    shop_test::ShopTestWorld t;
    ChangeEquipment* shop = nullptr;
};

TEST_F(Shop, RowsShowPricesOnlyForWhatIsNotOwned) {
    t.Record().hatAva = 0b101;  // hats 0 and 2
    t.Record().hat = 2;
    t.Record().glow = 1;
    t.Record().glowAva = 0b11;
    Open();
    ASSERT_EQ(shop->shopButtonContainer->Children().size(), 3u);
    EXPECT_FALSE(PriceShown(Hat(0)));
    EXPECT_TRUE(PriceShown(Hat(1)));
    EXPECT_EQ(GoldPrice(Hat(1)), "300");
    EXPECT_TRUE(ViewPriceShown(Hat(1)));
    EXPECT_FALSE(PriceShown(Hat(2)));
    EXPECT_FALSE(Marked(Hat(0)));
    EXPECT_TRUE(Marked(Hat(2)));
    ASSERT_EQ(shop->shopButtonContainer3->Children().size(), 2u);
    EXPECT_TRUE(Marked(Button(shop->shopButtonContainer3.Get(), 1)));

    // Takes back hat 2 and glove 1, so the rebuilt rows have to show prices that were hidden the
    // first time.
    t.Record().hatAva = 1;
    t.Record().glowAva = 1;
    Open();
    t.Frames(1);  // the old buttons are gone at the end of the frame
    ASSERT_EQ(shop->shopButtonContainer->Children().size(), 3u) << "the rows are rebuilt, not added to";
    EXPECT_FALSE(ViewPriceShown(Hat(2))) << "11 view coins or more: gold only";
    eng::Object* glove = Button(shop->shopButtonContainer3.Get(), 1);
    EXPECT_EQ(GoldPrice(glove), "700");
    EXPECT_FALSE(ViewPriceShown(glove)) << "gloves never sell for view coins";
    EXPECT_EQ(shop->panColorContainer->Children().size(), t.data->colorList.size());
    EXPECT_EQ(shop->shopButtonContainer->GetComponent<eng::RectTransform>()->sizeDelta, glm::vec2(480.0f, 150.0f));
}

TEST_F(Shop, TheSpearmanSeesSpearsAndTheirOwnership) {
    // Character 1 fills the weapon row from the spear list and reads the spear fields of the
    // record. 0b100 owns spear 2 alone, so spear 1 keeps its price while spear 2 shows the mark
    // and no price.
    t.Record().character = 1;
    t.Record().weaponSpearAva = 0b100;
    t.Record().weaponspear = 2;
    Open();
    eng::Object* weapons = shop->shopButtonContainer2.Get();
    ASSERT_EQ(weapons->Children().size(), 3u);
    EXPECT_TRUE(PriceShown(Button(weapons, 1)));
    EXPECT_EQ(GoldPrice(Button(weapons, 1)), "600");
    EXPECT_FALSE(PriceShown(Button(weapons, 2)));
    EXPECT_TRUE(Marked(Button(weapons, 2)));
}

TEST_F(Shop, TryingOnAnUnownedItemKeepsTheSavedOne) {
    Open();
    // A new player owns only hat 0. Hat 1 therefore appears on the figure, while the record keeps
    // hat 0 and nothing is written.
    t.Press(Hat(1));
    EXPECT_EQ(t.tam->partHAT->sprite, "worn1.svg");
    EXPECT_EQ(t.Record().hat, 0);
    EXPECT_TRUE(t.Events("save_written").empty());
    t.Press(Button(shop->shopButtonContainer2.Get(), 1));
    EXPECT_EQ(t.Record().weapon, 0);
    // The shop's own index follows the selection even though the record still holds weapon 0.
    EXPECT_EQ(shop->weaponIndex, 1);
    ASSERT_EQ(t.Events("item_tried_on").size(), 2u);
    EXPECT_EQ(t.Events("item_tried_on")[1]["kind"], "weapon");
    EXPECT_TRUE(t.Events("item_equipped").empty());
}

TEST_F(Shop, ASwordTriedOnCarriesTheWornGloveEffectSizedToIt) {
    // Builds the sword in the shape the shop walks by index: child 0 is the picture, child 1 the
    // effect point, which has one particle child for each glove.
    eng::Object* sword = t.world.CreateObject("Sword");
    t.world.CreateObject("Picture", sword)->AddComponent<eng::SpriteRenderer>();
    eng::Object* point = t.world.CreateObject("Effect", sword);
    for (int i = 0; i < 2; ++i) t.world.CreateObject("Glove", point)->AddComponent<eng::ParticleSystem>();
    t.tam->partWEA = sword;
    // Distinct values for sword 1, so the checks can tell that the effect point took its position,
    // and the particles their size, from this item.
    t.data->itemWeas[1].sizeEffect = {1.3f, 0.2f};
    t.data->itemWeas[1].posEffect = {0.9f, 0.1f, 0.0f};
    t.Record().glow = 1;
    t.Record().glowAva = 0b11;
    Open();
    t.Press(Button(shop->shopButtonContainer2.Get(), 1));
    EXPECT_EQ(sword->Child(0)->GetComponent<eng::SpriteRenderer>()->sprite, "worn1.svg");
    EXPECT_EQ(point->GetTransform().localPosition, glm::vec3(0.9f, 0.1f, 0.0f));
    // Only the child whose index matches the worn glove stays active, here 1.
    EXPECT_FALSE(point->Child(0)->ActiveSelf());
    ASSERT_TRUE(point->Child(1)->ActiveSelf());
    EXPECT_EQ(point->Child(1)->GetComponent<eng::ParticleSystem>()->settings.shape.scale, glm::vec2(1.3f, 0.2f));
    EXPECT_EQ(t.Record().weapon, 0) << "an unowned sword is only tried on";
}

TEST_F(Shop, TappingAnOwnedItemEquipsSavesAndMovesTheMark) {
    t.Record().hatAva = 0b11;
    Open();
    t.Press(Hat(1));
    // Unlike trying on, a tap on an owned item changes the record and writes exactly one save. The
    // mark leaves hat 0, so only one hat carries it.
    EXPECT_EQ(t.Record().hat, 1);
    EXPECT_EQ(t.Events("save_written").size(), 1u);
    EXPECT_TRUE(Marked(Hat(1)));
    EXPECT_FALSE(Marked(Hat(0)));
}

TEST_F(Shop, BuyingWithGold) {
    struct Case {
        int gold;
        bool bought;
    };
    // The hat costs 800: the exact amount buys it and leaves 0, one coin less is refused, and 5000
    // leaves 4200.
    for (const Case c : {Case{800, true}, Case{799, false}, Case{5000, true}}) {
        SCOPED_TRACE(c.gold);
        // The cases share one fixture, so the record is put back each time. Otherwise the hat
        // bought in the first case would already be owned in the next.
        t.Record().gold = c.gold;
        t.Record().hatAva = 1;
        t.Record().hat = 0;
        Open();
        t.Press(Hat(2));
        // Works on the item pressed last and takes no gold yet; it only opens the panel with the
        // price.
        shop->BuyItem();
        ASSERT_TRUE(shop->panConfirm->ActiveSelf());
        EXPECT_EQ(PayPrice(shop->btnConfirmGold), "800");
        EXPECT_FALSE(shop->btnConfirmView->ActiveSelf()) << "hat 2 is not sold for view coins";
        t.Press(shop->btnConfirmGold.Get());
        if (c.bought) {
            EXPECT_EQ(t.data->GetGold(), c.gold - 800);
            // Buying sets the bit of hat 2 and keeps the others: 0b001 becomes 0b101.
            EXPECT_EQ(t.Record().hatAva, 0b101);
            EXPECT_EQ(t.Record().hat, 2) << "the bought hat is worn";
            EXPECT_FALSE(PriceShown(Hat(2)));
            EXPECT_FALSE(shop->panConfirm->ActiveSelf());
            EXPECT_EQ(t.tam->goldText->text, std::to_string(c.gold - 800));
            // What is on disk has the hat and not the gold, or neither: the last write has both.
            EXPECT_FALSE(t.Events("save_written").empty());
            const auto bought = t.Events("item_bought");
            ASSERT_EQ(bought.size(), 1u);
            EXPECT_EQ(bought[0]["price"], 800);
            EXPECT_EQ(bought[0]["currency"], "gold");
        } else {
            // A refused payment changes neither gold nor ownership, and leaves the panel open.
            EXPECT_EQ(LastDialog(), "You don't have enough coins to buy it.");
            EXPECT_TRUE(shop->panConfirm->ActiveSelf());
            EXPECT_EQ(t.Record().hatAva, 1);
            EXPECT_EQ(t.data->GetGold(), c.gold);
        }
        // The refused case leaves the panel open. Closing it here means the next case's check
        // proves that `BuyItem` opened it again.
        shop->panConfirm->SetActive(false);
    }
}

TEST_F(Shop, BuyingWithViewCoins) {
    // Exactly the price of hat 1, so the purchase leaves 0 view coins.
    t.Record().view = 5;
    Open();
    t.Press(Hat(1));
    shop->BuyItem();
    ASSERT_TRUE(shop->btnConfirmView->ActiveSelf());
    EXPECT_EQ(PayPrice(shop->btnConfirmView), "5");
    t.Press(shop->btnConfirmView.Get());
    EXPECT_EQ(t.data->GetView(), 0);
    EXPECT_EQ(t.Record().hatAva, 0b11);
    EXPECT_EQ(t.Events("item_bought")[0]["currency"], "view");
}

TEST_F(Shop, AnOwnedItemOpensNoPanelAndCostsNothing) {
    t.Record().gold = 1000;
    Open();
    t.Press(Hat(0));
    shop->BuyItem();
    EXPECT_EQ(LastDialog(), "You already have this item");
    EXPECT_FALSE(shop->panConfirm->ActiveSelf());

    // A confirmation still open for an item the player came to own meanwhile takes no gold.
    t.Press(Hat(1));
    shop->BuyItem();
    // Ownership changes between opening the panel and paying, so it has to be checked again at
    // payment. The 1000 gold would cover the price of 300, so a lack of money cannot be what stops
    // the sale.
    t.Record().hatAva |= 0b10;
    t.Press(shop->btnConfirmGold.Get());
    EXPECT_EQ(t.data->GetGold(), 1000);
}

TEST_F(Shop, ReopeningStartsTheSelectionOnTheFirstHat) {
    t.Record().hatAva = 0b10;  // the first hat is not owned
    t.Record().hat = 1;
    Open();
    // Picks the hat that costs 800, so a selection surviving the second `Open` would show "800" in
    // the panel instead of the first hat's "0".
    t.Press(Hat(2));
    Open();
    shop->BuyItem();
    ASSERT_TRUE(shop->panConfirm->ActiveSelf());
    EXPECT_EQ(PayPrice(shop->btnConfirmGold), "0") << "the first hat is offered, not the one picked last time";
}

TEST_F(Shop, BuyingAGloveUsesItsOwnPriceAndNoViewCoins) {
    // Just enough for glove 1, whose price comes from `costGlo` and not from an item list.
    t.Record().gold = 700;
    Open();
    t.Press(Button(shop->shopButtonContainer3.Get(), 1));
    shop->BuyItem();
    EXPECT_EQ(PayPrice(shop->btnConfirmGold), "700");
    EXPECT_FALSE(shop->btnConfirmView->ActiveSelf());
    t.Press(shop->btnConfirmGold.Get());
    EXPECT_EQ(t.Record().glowAva, 0b11);
    EXPECT_EQ(t.Record().glow, 1);
    EXPECT_EQ(t.data->GetGold(), 0);
}

TEST_F(Shop, AFreeViewCoinEveryTwoMinutes) {
    Open();
    EXPECT_TRUE(shop->buttonView->ActiveSelf()) << "a new player claims one at once";
    EXPECT_FALSE(shop->textViewColldown->ActiveSelf());
    shop->ButtonMoreView();
    t.Frames(1);
    EXPECT_EQ(t.data->GetView(), 1);
    EXPECT_FALSE(shop->buttonView->ActiveSelf());
    // The countdown starts from the full two minutes.
    EXPECT_EQ(shop->textViewColldown->GetComponentInChildren<eng::Text>()->text, "02:00");
    // Moves the clock just past the two minutes instead of running that many frames; the next
    // frame brings the button back.
    t.Services().Clock().SetFixedTicks(t.Now() + 2 * t.kMinute + 20000);
    t.Frames(1);
    EXPECT_TRUE(shop->buttonView->ActiveSelf());

    // Ten view coins is the limit: the claim is refused with a message and the count stays at 10.
    t.Record().view = 10;
    shop->ButtonMoreView();
    t.Frames(1);
    EXPECT_EQ(LastDialog(), "Your view coin is maximun");
    EXPECT_EQ(t.data->GetView(), 10);
    EXPECT_FALSE(shop->buttonView->ActiveSelf()) << "the wait starts even when the coin was refused";
}

}  // namespace
