/*
 * Drives the chest panel through free spins, paid spins and an early exit, and checks the strip,
 * the timer, the record and the traced events. A test calls Build first, since the fixture's chest
 * pointer is null until then. It then starts a spin and lets Roll step frames until the prize is
 * settled. Random draws are scripted where the prize matters and left open where the checks hold
 * for whatever comes. Time for the free spin comes from a clock the tests set by hand, while the
 * roll advances with frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/GameManagerAudio.h"
#include "shop/Chest.h"
#include "tests/game/shop/ShopTestWorld.h"

namespace {

constexpr float kWaitMs = 10.0f * 60.0f * 1000.0f;  // ten minutes between free spins

// The lucky-spin panel on a bare canvas: the given gold slots, then one slot per hat, sword and
// glove of the data manager, a result panel, and a back button the chest locks while rolling.
class ChestPanel : public ::testing::Test {
protected:
    // Call it once, before touching chest or Strip(). The item lists are filled before the chest
    // exists, and every field of the chest is set before the closing frame, so that its first
    // update finds a complete panel. Gold slots are real children of the strip, while the item
    // slots are made by the chest from a template.
    void Build(int hats, int swords, int gloves,
               std::vector<std::string> goldSlots = {"25 Gold", "50 Gold", "0 Gold", "100 Gold", "150 Gold", "Rand Gold"}) {
        for (int i = 0; i < hats; ++i) t.data->itemHats.push_back(t.Item(i, 100, 99));
        for (int i = 0; i < swords; ++i) t.data->itemWeas.push_back(t.Item(i, 100, 99));
        for (int i = 0; i < gloves; ++i) t.data->uiGLO.push_back("glove" + std::to_string(i) + ".svg");
        t.world.CreateObject("Sounds")->AddComponent<GameManagerAudio>();

        eng::Object* panel = t.Ui("Spin", t.canvas);
        eng::Object* strip = t.Ui("Strip", panel);
        for (const std::string& name : goldSlots) t.Ui(name, strip)->AddComponent<eng::Image>();
        eng::Object* slot = t.world.CreateTemplate("Slot");
        slot->AddComponent<eng::RectTransform>();
        slot->AddComponent<eng::Image>();
        t.Label("Text", slot);
        effect = t.world.CreateTemplate("Burst");

        collect = t.Ui("Collect", panel);
        t.Ui("Picture", collect)->AddComponent<eng::Image>();
        t.Label("Message", collect);
        collect->SetActive(false);
        back = t.ButtonOn(t.Ui("Back", panel));
        paid = t.ButtonOn(t.Ui("Buy", panel));

        eng::Object* button = t.Ui("ChestButton", panel);
        t.ButtonOn(button);
        chest = button->AddComponent<Chest>();
        // A straight curve from 0 to 1 keeps the strip's path simple, so the tests can compare
        // plain positions.
        chest->rollcurve = eng::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        chest->msToWait = kWaitMs;
        chest->rollContainer = strip->GetComponent<eng::RectTransform>();
        chest->chestTimer = t.Label("Timer", panel);
        chest->prefabsItemSpin = slot;
        chest->prefabsEffectOpen = effect;
        chest->itemCollect = collect;
        chest->btn_100 = paid;
        chest->lockedWhileRolling = {back};
        t.Frames(1);
    }
    eng::RectTransform& Strip() { return *chest->rollContainer; }
    // Item slots carry a text child and are known by it. Gold slots have no child here, so their
    // object name, such as "25 Gold", stands in for the label.
    std::string Label(int slot) {
        const eng::Object* object = &chest->rolls[static_cast<std::size_t>(slot)]->GetObject();
        return object->Child(0) ? object->Child(0)->GetComponent<eng::Text>()->text : object->Name();
    }
    // Frames until the running spin has ended; how long it took.
    float Roll() {
        float seconds = 0.0f;
        // The limit of 60 seconds keeps a spin that never ends from hanging the run; isRolling is
        // then still true when the loop stops. With no spin running the result is 0. Otherwise it
        // is a sum of whole frames, so it can be off by about a frame.
        while (chest->isRolling && seconds < 60.0f) {
            t.Frames(1);
            seconds += game_test::GameTestWorld::kFrame;
        }
        return seconds;
    }
    // Matches part of the name, so a sound or item name may have more text around it.
    int CountEvents(const std::string& event, const std::string& name) {
        int n = 0;
        for (const auto& line : t.Events(event))
            if (line["name"].get<std::string>().find(name) != std::string::npos) ++n;
        return n;
    }
    // Counts requests for the gold sound, whether or not a sound of that name could be found, so
    // the result does not depend on the audio files at hand.
    int GoldSoundCount() { return CountEvents("sound_played", "AchiGold") + CountEvents("sound_missing", "AchiGold"); }

    shop_test::ShopTestWorld t;
    Chest* chest = nullptr;
    eng::Object* collect = nullptr;
    eng::Object* effect = nullptr;
    eng::Button* back = nullptr;
    eng::Button* paid = nullptr;
};

TEST_F(ChestPanel, StripHoldsTheGoldSlotsThenEveryHatSwordAndGlove) {
    t.data->itemWeaSpears.push_back(t.Item(0, 100, 99));  // spears never come from the chest
    Build(2, 3, 2);
    // Each entry is the running end of a block: 6 gold slots, then 6 + 2 hats = 8, 8 + 3 swords =
    // 11 and 11 + 2 gloves = 13. The last one is also the length of the strip, and the spear added
    // above does not count.
    EXPECT_EQ(chest->numitem, (std::array<int, 4>{6, 8, 11, 13}));
    ASSERT_EQ(chest->rolls.size(), 13u);
    const std::vector<std::string> labels = {"25 Gold", "50 Gold", "0 Gold", "100 Gold", "150 Gold", "Rand Gold",
                                             "HAT", "HAT", "WEAPON", "WEAPON", "WEAPON", "GLOW", "GLOW"};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Label(i), labels[static_cast<std::size_t>(i)]) << "slot " << i;
}

TEST_F(ChestPanel, FreeSpinFollowsItsTimerInRealTime) {
    Build(1, 1, 1);
    EXPECT_TRUE(chest->btn_Chest->interactable) << "a new player has the free spin at once";
    EXPECT_EQ(chest->chestTimer->text, "SPIN!");

    chest->ChestClick();
    EXPECT_FALSE(chest->btn_Chest->interactable);
    // The start is stored at the press and not when the strip stops, so the wait already runs
    // during the roll.
    EXPECT_EQ(t.data->GetTimeChest(1), static_cast<std::uint64_t>(t.Now()));
    t.Frames(1);
    EXPECT_EQ(chest->chestTimer->text, "0:10:00") << "the countdown runs while the strip rolls";
    Roll();
    // Three of the ten minutes are gone, which leaves 0:07:00. The frames stepped by Roll take
    // nothing off this figure.
    t.Services().Clock().SetFixedTicks(t.Now() + 3 * t.kMinute);
    t.Frames(1);
    EXPECT_FALSE(chest->btn_Chest->interactable);
    EXPECT_EQ(chest->chestTimer->text, "0:07:00");

    // Exactly the wait is not enough; a moment more is.
    const std::int64_t started = static_cast<std::int64_t>(t.data->GetTimeChest(1));
    // Counted from the stored start, not from the present, so the earlier three minutes do not
    // shift the limit.
    t.Services().Clock().SetFixedTicks(started + 10 * t.kMinute);
    t.Frames(1);
    EXPECT_FALSE(chest->btn_Chest->interactable);
    t.Services().Clock().SetFixedTicks(started + 10 * t.kMinute + 20000);
    t.Frames(1);
    EXPECT_TRUE(chest->btn_Chest->interactable);
    EXPECT_EQ(chest->chestTimer->text, "SPIN!");
}

TEST_F(ChestPanel, ClockPutBackBeforeTheLastSpinMakesTheFreeSpinReady) {
    Build(1, 1, 1);
    chest->ChestClick();
    Roll();
    // The present is now a minute before the stored start. Taken as a plain difference, that would
    // make the player wait eleven minutes instead of ten.
    t.Services().Clock().SetFixedTicks(t.Now() - t.kMinute);
    t.Frames(2);
    EXPECT_TRUE(chest->btn_Chest->interactable);
}

TEST_F(ChestPanel, PaidSpinTakesTheGoldFirstAndLocksTheWayOutUntilThePrize) {
    // With 100 gold and a price of 100 the balance drops to exactly 0, which makes the charge
    // visible before any prize is added.
    Build(1, 1, 1, {"50 Gold"});
    t.Record().gold = 100;
    t.Frames(1);
    ASSERT_TRUE(paid->interactable);
    chest->BtnMoreClick();
    EXPECT_EQ(t.data->GetGold(), 0);
    EXPECT_FALSE(paid->interactable);
    EXPECT_FALSE(back->interactable) << "the panel cannot be left while the strip rolls";
    chest->BtnMoreClick();
    EXPECT_EQ(t.data->GetGold(), 0) << "a second press mid-roll buys nothing";
    Roll();
    EXPECT_TRUE(back->interactable);
    // One event for two presses confirms that the second one started nothing.
    const auto spins = t.Events("chest_spun");
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(spins[0]["paid"], true);
    EXPECT_EQ(spins[0]["price"], 100);
    // The draws are not scripted, so the prize can differ from run to run. The balance was 0 after
    // the charge, so what the record holds now came from this spin alone, and the paid button must
    // follow that amount.
    EXPECT_EQ(t.data->GetGold(), spins[0]["gold"].get<int>());
    EXPECT_EQ(paid->interactable, t.data->GetGold() >= 100);
}

TEST_F(ChestPanel, WithTooLittleGoldThePaidSpinDoesNothing) {
    Build(1, 1, 1);
    // One coin below the price. The handler is called directly, so it has to refuse by itself,
    // without help from a disabled button.
    t.Record().gold = 99;
    chest->BtnMoreClick();
    EXPECT_FALSE(chest->isRolling);
    EXPECT_EQ(t.data->GetGold(), 99);
}

// The draws decide the category and the place inside it; the slot that stops under the marker
// is the prize that reaches the record.
TEST_F(ChestPanel, TheSlotUnderTheMarkerIsThePrize) {
    struct Case {
        const char* what;
        std::initializer_list<double> draws;  // r1, r2 and, for an item, r3
        int slot;                             // strip position of the prize
        int maskSlot;                         // equip slot of the ownership mask, -1 for gold
        int bit;
    };
    // With three gold slots, three hats, three swords and two gloves the blocks start at places 0,
    // 3, 6 and 9. The bit is the place inside the block: the hat at slot 5 is 5 - 3 = 2 and sets
    // mask 4, the sword at slot 7 is 7 - 6 = 1 and sets mask 2, the glove at slot 9 is 0 and sets
    // mask 1.
    const Case cases[] = {
        {"gold at r1 = 0.75, counted from the block's end", {0.75, 0.0}, 2, -1, 0},
        {"hat at r3 = 0.5", {1.0, 0.0, 0.5}, 5, 1, 2},
        {"sword at r3 = 0.6", {1.0, 0.5, 0.6}, 7, 3, 1},
        {"glove with r2 = 1 stays in its block", {1.0, 1.0, 0.81}, 9, 5, 0},
    };
    Build(3, 3, 2, {"0 Gold", "0 Gold", "0 Gold"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Masks are emptied before each case, so the comparison below sees just the bit this spin
        // grants and none left by an earlier one.
        t.Record().hatAva = t.Record().weaponAva = t.Record().glowAva = 0;
        // Draws must be scripted before LetRolling, which has already chosen the item when it
        // returns.
        t.world.GetRandom().Script(c.draws);
        chest->LetRolling();
        EXPECT_EQ(chest->item, c.slot);
        Roll();
        // A slot's place is relative to the strip, so the strip's own shift is added to get its
        // place in the window, where the marker is at 0.
        const glm::vec2 end = chest->rolls[static_cast<std::size_t>(c.slot)]->anchoredPosition + Strip().anchoredPosition;
        EXPECT_NEAR(end.x, 0.0f, 0.01f) << "the winning slot ends at the strip's origin";
        if (c.maskSlot >= 0) { EXPECT_EQ(t.data->GetEquip(c.maskSlot), 1 << c.bit); }
    }
}

TEST_F(ChestPanel, SpinOfThirtySixSlotsLastsSixSecondsAndEndsAtMinusSevenThousand) {
    // Six gold slots, 10 hats, 12 swords and 8 gloves make 36. At 200 units a slot the last one
    // lies at 35 * 200 = 7000, so the strip must move to -7000 to bring it under the marker.
    Build(10, 12, 8);
    chest->ChestClick();
    t.Frames(1);
    EXPECT_NEAR(Strip().anchoredPosition.x, 200.0f, 1.0f) << "a spin starts one slot right of the marker";
    // One frame was already stepped for the check of the start position, so it is added back to
    // the time measured by Roll.
    EXPECT_NEAR(Roll() + game_test::GameTestWorld::kFrame, 6.0f, 2.0f * game_test::GameTestWorld::kFrame);
    EXPECT_GE(Strip().anchoredPosition.x, -7000.0f);
    EXPECT_NEAR(Strip().anchoredPosition.x, -7000.0f, 40.0f);
}

// However wide the window (the panel at 4:3 to 21:9 and wider), slots fill it from edge to
// edge when a spin starts and when it stops on the prize, the strip's last slot; past the
// strip's ends the slots of its other end come round again, as on a reel.
TEST_F(ChestPanel, SlotsFillTheWindowAtBothEndsOfASpin) {
    Build(3, 3, 2);
    eng::Object& strip = Strip().GetObject();
    const int count = static_cast<int>(chest->rolls.size());
    // The slot texts by place on the strip, copies included (a gold slot of this panel has none).
    const auto textAt = [&](float x) -> std::string {
        for (eng::Object* slot : strip.Children()) {
            const auto* rect = slot->GetComponent<eng::RectTransform>();
            if (std::abs(rect->anchoredPosition.x - x) < 1.0f)
                return slot->Child(0) ? slot->Child(0)->GetComponent<eng::Text>()->text : "";
        }
        return "";
    };
    // Samples the window every 25 units from edge to edge and returns the points no slot covers. A
    // slot reaches half of ROLL_OFFSET to each side of its centre, so neighbours one offset apart
    // leave no gap.
    const auto gaps = [&](float width) {
        std::vector<float> empty;
        for (float x = -width * 0.5f; x <= width * 0.5f; x += 25.0f) {
            bool covered = false;
            for (eng::Object* slot : strip.Children())
                covered = covered || std::abs(slot->GetComponent<eng::RectTransform>()->anchoredPosition.x +
                                              Strip().anchoredPosition.x - x) <= Chest::ROLL_OFFSET * 0.5f;
            if (!covered) empty.push_back(x);
        }
        return empty;
    };
    for (const float width : {1000.0f, 1400.0f, 2400.0f}) {
        SCOPED_TRACE(width);
        // The window's width belongs to the strip's parent and is set before the spin starts, so
        // that the chest can lay out enough slots for it.
        strip.Parent()->GetComponent<eng::RectTransform>()->sizeDelta.x = width;
        t.world.GetRandom().Script({1.0, 0.0, 0.5});  // a hat
        chest->LetRolling();
        t.Frames(1);
        EXPECT_EQ(gaps(width), std::vector<float>{}) << "at the start";
        Roll();
        EXPECT_EQ(gaps(width), std::vector<float>{}) << "on the prize";
        // The panel has 6 + 3 + 3 + 2 = 14 slots at places 0 to 13. Places 14, 15 and 16 must
        // therefore repeat 0, 1 and 2, and place -1 must repeat 13.
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(textAt(Chest::ROLL_OFFSET * static_cast<float>(count + j)), textAt(Chest::ROLL_OFFSET * static_cast<float>(j)))
                << "right of the prize comes place " << j;
        EXPECT_EQ(textAt(-Chest::ROLL_OFFSET), textAt(Chest::ROLL_OFFSET * static_cast<float>(count - 1)));
        collect->SetActive(false);
    }
}

TEST_F(ChestPanel, AnOwnedHatShowsItsMessageButChangesNothing) {
    Build(1, 1, 1, {"0 Gold"});
    const MyData before = t.Record();
    // The third draw of 0 picks the first hat, which the record is expected to hold already.
    t.world.GetRandom().Script({1.0, 0.0, 0.0});
    chest->ChestClick();
    Roll();
    EXPECT_EQ(t.Record().hatAva, before.hatAva);
    EXPECT_TRUE(collect->ActiveSelf());
    // Child 1 is the message, because Build adds the picture to the card first.
    EXPECT_NE(collect->Child(1)->GetComponent<eng::Text>()->text.find(">hat<"), std::string::npos);
}

TEST_F(ChestPanel, ZeroGoldPlaysTheSoundWritesTheRecordAndShowsNoPanel) {
    Build(1, 1, 1, {"0 Gold"});
    t.world.GetRandom().Script({0.1, 0.0});
    chest->ChestClick();
    // Events from the press are dropped, so the counts below cover the roll and its settlement
    // alone.
    t.trace.clear();
    Roll();
    EXPECT_EQ(GoldSoundCount(), 1);
    EXPECT_EQ(t.Events("save_written").size(), 1u);
    EXPECT_FALSE(collect->ActiveSelf());
}

TEST_F(ChestPanel, LeavingMidRollSettlesTheSpinAtOnce) {
    Build(1, 1, 1, {"150 Gold"});
    t.Record().gold = 100;
    t.world.GetRandom().Script({0.1, 0.0});
    chest->BtnMoreClick();
    t.Frames(10);
    ASSERT_TRUE(chest->isRolling);
    t.trace.clear();
    // No frame is stepped after this, so the prize has to be settled inside the deactivation
    // itself. The gold goes from 100 to 0 at the press and to 150 here.
    chest->GetObject().Parent()->SetActive(false);
    EXPECT_FALSE(chest->isRolling);
    EXPECT_EQ(t.data->GetGold(), 150);
    EXPECT_EQ(t.Events("save_written").size(), 1u) << "price and prize reach the file together";
}

}  // namespace
