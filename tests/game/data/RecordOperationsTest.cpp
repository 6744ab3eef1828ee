/*
 * Checks the setters and getters of GameManagerData against the record in playInfo that they
 * share. Each fixture test gets a new world holding a data manager and a GameMasterUI, puts a
 * start value straight into the record, calls a setter and reads the result back. Reading the raw
 * field shows which limits hold for the stored value; reading through a getter shows the limits
 * applied on the way out. The timer text needs no world, because ClockCalAt is given both tick
 * counts as arguments.
 */
#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "screens/GameMasterUI.h"
#include "tests/game/GameTestWorld.h"

namespace {

class RecordOperations : public ::testing::Test {
protected:
    void SetUp() override {
        data = t.world.CreateObject("DataManager")->AddComponent<GameManagerData>();
        ui = t.world.CreateObject("Map")->AddComponent<GameMasterUI>();
        // Starting the manager with no save on disk already writes a default record, so the trace
        // is emptied last. The tests then count only the events of their own calls.
        t.trace.clear();
    }
    MyData& Record() { return data->playInfo.MyData; }

    game_test::GameTestWorld t;
    GameManagerData* data = nullptr;
    GameMasterUI* ui = nullptr;
};

// An amount above 6000 is refused whole, not cut down: 0 + 6001 leaves 0. A negative amount is
// refused too. Results are held between 0 and the largest int: 300 - 500 gives 0, -50 + 10 gives
// 0, and 2147483000 + 6000 would be 2147489000, so it stops at 2147483647.
TEST_F(RecordOperations, GoldAddsAtMostSixThousandAndNeverGoesNegative) {
    struct Case {
        int start;
        int amount;
        bool add;
        int expected;
    };
    const Case cases[] = {
        {0, 6000, true, 6000}, {0, 6001, true, 0},     {100, -5, true, 100},
        {300, 500, false, 0},  {300, 200, false, 100}, {-50, 10, true, 0},
        {2147483000, 6000, true, 2147483647},
    };
    for (const Case& c : cases) {
        Record().gold = c.start;
        data->SetGold(c.amount, c.add);
        EXPECT_EQ(Record().gold, c.expected) << c.start << (c.add ? " + " : " - ") << c.amount;
    }
    // A negative value is put in directly to show that GetGold has a floor of its own.
    Record().gold = -7;
    EXPECT_EQ(data->GetGold(), 0);
}

// The raw field is read after the setter, so the floor of zero applies to what is stored; the -3
// put in directly then tests the getter's own floor.
TEST_F(RecordOperations, DailyGoldCountStaysAtOrAboveZero) {
    data->SetGoldCount(5);
    data->SetGoldCount(-9);
    EXPECT_EQ(Record().countGold, 0);
    Record().countGold = -3;
    EXPECT_EQ(data->GetGoldCount(), 0);
}

// The number is added to the level, not assigned: 10 + 5 gives 15. A negative number changes
// nothing, and 98 + 5 stops at 99.
TEST_F(RecordOperations, LevelsOnlyRiseAndStopAtNinetyNine) {
    struct Case {
        int type;
        int start;
        int number;
        int expected;
    };
    const Case cases[] = {
        {0, 10, 5, 15}, {1, 10, -5, 10}, {2, 98, 5, 99}, {3, 0, 200, 99}, {4, 1, 1, 2}, {5, 99, 1, 99},
    };
    for (const Case& c : cases) {
        data->playInfo = PlayInfo();
        // The index here is the kind number that SetLevel and GetLevel take, so the order must
        // follow their numbering: kind 4 is level and kind 5 is levelMap.
        int* field[] = {&Record().levelStr, &Record().levelAgi, &Record().levelVit,
                        &Record().levelEng, &Record().level,    &Record().levelMap};
        *field[c.type] = c.start;
        data->SetLevel(c.type, c.number);
        EXPECT_EQ(data->GetLevel(c.type), c.expected) << "kind " << c.type;
    }
    // A number that is no kind reads as level 1, not 0.
    EXPECT_EQ(data->GetLevel(7), 1);
    EXPECT_EQ(data->GetLevel(-1), 1);
    data->SetLevel(6, 5);  // not a kind: nothing happens
    EXPECT_EQ(data->GetLevel(6), 1);
}

TEST_F(RecordOperations, EquipSlotsAssignOrAdd) {
    for (int slot = 0; slot <= 10; ++slot) {
        data->playInfo = PlayInfo();
        // Read from the new record rather than taken as zero, since a slot may start with
        // something in it.
        const int before = data->GetEquip(slot);
        data->SetEquip(slot, 4);
        // These slots add to what they hold, while the others are overwritten: a 4 set on slot 0
        // reads back as 4, on slot 1 as the earlier value plus 4.
        const bool adds = slot == 1 || slot == 3 || slot == 5 || slot == 7 || slot == 10;
        EXPECT_EQ(data->GetEquip(slot), adds ? before + 4 : 4) << "slot " << slot;
    }
    EXPECT_EQ(data->GetEquip(11), 0);
    data->SetEquip(11, 3);  // ignored
    EXPECT_EQ(data->GetEquip(-1), 0);
}

TEST_F(RecordOperations, PotionsAndHighScoreReadNeverBelowZero) {
    Record().HPPotion = -2;
    EXPECT_EQ(data->GetPotion(), 0);
    data->SetHighScore(-40);
    EXPECT_EQ(data->GetHighScore(), 0);
    data->SetHighScore(1234);
    EXPECT_EQ(data->GetHighScore(), 1234);
}

// A full count of 10 refuses another coin and a count of 0 refuses spending, each with its dialog.
// GetView holds what it returns between 0 and 10, though the stored field can lie outside: -2
// reads as 0 and 25 as 10.
TEST_F(RecordOperations, ViewCoinsAreCappedByDialogsAndSavedOtherwise) {
    Record().view = 10;
    data->SetView(1, true);
    EXPECT_EQ(ui->LastDialog(), "Your view coin is maximun");
    EXPECT_EQ(Record().view, 10);
    EXPECT_TRUE(t.Events("save_written").empty()) << "a refused change leaves the file untouched";

    Record().view = 9;
    data->SetView(1, true);
    EXPECT_EQ(data->GetView(), 10);
    // Exactly one event since SetUp emptied the trace, so the refused call above added none.
    EXPECT_EQ(t.Events("save_written").size(), 1u);

    Record().view = 0;
    data->SetView(1, false);
    EXPECT_EQ(ui->LastDialog(), "You don't have enough coin");

    Record().view = 1;
    data->SetView(3, false);  // only the count held is tested, not the amount
    EXPECT_EQ(Record().view, -2);
    EXPECT_EQ(data->GetView(), 0);
    Record().view = 25;
    EXPECT_EQ(data->GetView(), 10);
}

TEST_F(RecordOperations, TimeStampsParseAsUnsignedDecimalText) {
    EXPECT_EQ(data->GetTimeChest(1), 0u) << "a chest never opened has always run out";
    data->SetTimeChest("639335808000000000", 1);
    data->SetTimeChest("12x", 2);
    EXPECT_EQ(data->GetTimeChest(1), 639335808000000000u);
    // Text must be a number from end to end: "12x" gives 0, not 12.
    EXPECT_EQ(data->GetTimeChest(2), 0u);
    EXPECT_EQ(Record().LastChestOpen, "639335808000000000");
    data->SetTimeChest("-5", 2);
    EXPECT_EQ(data->GetTimeChest(2), 0u);
    data->SetTimeChest("99999999999999999999999", 2);
    EXPECT_EQ(data->GetTimeChest(0), 0u) << "too large for 64 bits";
}

TEST_F(RecordOperations, AchievementCountersByNumber) {
    // Pointers to members let one loop read a different field for each number. The numbering has
    // gaps at 9, 19 and 20, which the second loop below relies on.
    const std::pair<int, int MyAchievement::*> counters[] = {
        {0, &MyAchievement::enemy1}, {8, &MyAchievement::enemy9}, {10, &MyAchievement::boss1},
        {18, &MyAchievement::boss9}, {21, &MyAchievement::gold},  {22, &MyAchievement::diamond},
        {23, &MyAchievement::hp},    {24, &MyAchievement::mp},    {25, &MyAchievement::inc},
        {99, &MyAchievement::dead},
    };
    for (const auto& [number, field] : counters) {
        data->SetAchivement(number);
        // Called twice so that a setter which merely stored 1 would fail.
        data->SetAchivement(number);
        EXPECT_EQ(data->GetAchivement().*field, 2) << "counter " << number;
    }
    const MyAchievement before = data->GetAchivement();
    for (int number : {9, 19, 20, -1, 26, 100}) data->SetAchivement(number);
    // The whole struct is compared, so a number outside the table may not touch even an unrelated
    // counter.
    EXPECT_EQ(data->GetAchivement(), before);
    data->SetCompletedAchi({3, 1, 4});
    EXPECT_EQ(data->GetAchivement().completed, (std::vector<int>{3, 1, 4}));
}

// ClockCal: the timer's text from the tick count now and then.
TEST(ClockCal, TextOfTheTimeLeft) {
    // A tick is 100 nanoseconds, hence ten million to the second.
    constexpr std::uint64_t kSecond = 10'000'000;
    constexpr std::uint64_t kStart = 639335808000000000;
    struct Case {
        std::uint64_t elapsedTicks;
        float msToWait;
        int show;
        const char* expected;
    };
    // The time left is the wait less the elapsed time, and show picks the places printed: 3 for
    // h:mm:ss, 2 for mm:ss, 1 or 0 for ss. With 3909000 ms, 3909 s is 3600 + 5 * 60 + 9, so
    // 1:05:09. With 0.4 s gone from 60000 ms, 59600 ms rounds to 60 s and prints as 01:00.
    const Case cases[] = {
        {0, 3909000.0f, 3, "1:05:09"},               // 1 h 5 min 9 s left
        {0, 309000.0f, 2, "05:09"},                  // minutes and seconds
        {0, 3909000.0f, 2, "05:09"},                 // the hours are dropped from the text
        {0, 9000.0f, 1, "09"},                       // seconds only
        {0, 9000.0f, 0, "09"},
        // Rounded to the nearest second, and a rounded-up minute carries into the next place.
        {4 * kSecond / 10, 60000.0f, 2, "01:00"},     // 59.6 s left
        {4 * kSecond / 10, 7200000.0f, 3, "2:00:00"}, // 1:59:59.6 left
        {4 * kSecond / 10, 3600000.0f, 2, "00:00"},   // 59:59.6 left: the hour is dropped
        {6 * kSecond / 10, 7200000.0f, 3, "1:59:59"}, // 1:59:59.4 left
        {4 * kSecond / 10, 1000.0f, 1, "01"},         // 0.6 s left
        {30 * kSecond, 120000.0f, 2, "01:30"},       // the view-coin gift, 30 s in
        {5 * kSecond + 12345, 10000.0f, 1, "05"},    // whole milliseconds only
        {0, 0.0f, 3, "0:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManagerData::ClockCalAt(kStart + c.elapsedTicks, kStart, c.msToWait, c.show), c.expected)
            << "wait " << c.msToWait << " ms, show " << c.show;
    // A timer that was never started counts from tick 0: long over, and still a defined text.
    const std::string never = GameManagerData::ClockCalAt(kStart, 0, 120000.0f, 3);
    // Some 63933580800 seconds have passed since tick 0, more than a 32-bit int can hold. The
    // minus sign shows that the sum did not wrap round to a positive time.
    EXPECT_EQ(never.front(), '-') << never;
}

}  // namespace
