/*
 * Checks how achievement definitions and the player's counters become rows on screen, and how a
 * reward is claimed. A definition's type and kind select a counter, which is measured against the
 * target to give the texts, the percentage and whether the claim button works. Claiming pays gold,
 * records the id as completed and saves. The screen reads its definitions and the counters when it
 * first runs, so the tests fill both in before calling `Open`.
 */
#include <gtest/gtest.h>

#include "achievements/Achievement.h"
#include "achievements/AchievementLog.h"
#include "data/GameManagerAudio.h"
#include "tests/game/shop/ShopTestWorld.h"

namespace {

// The level comes last here so that it can default to 0, although the aggregate wants it second.
// It indexes the row's `cLevel`, which the fixture fills with three colours, so use 0 to 2.
AchimentData Row(int id, const char* type, int kind, int target, int gold = 100, int level = 0) {
    return {id, level, type, kind, target, gold};
}

// The achievement screen on a bare canvas with a row template laid out as the menu's.
class AchievementScreen : public ::testing::Test {
protected:
    AchievementScreen() {
        t.world.CreateObject("Sounds")->AddComponent<GameManagerAudio>();
        row = t.world.CreateTemplate("Row");
        row->AddComponent<eng::RectTransform>();
        auto* log = row->AddComponent<AchievementLog>();
        log->achievementContents = t.Label("Contents", row);
        log->achievementTitle = t.Label("Title", row);
        log->achimentPercent = t.Label("Percent", row);
        log->achimentGold = t.Label("Gold", row);
        log->btn = t.ButtonOn(t.Ui("Claim", row));
        log->icon = t.Ui("Icon", row)->AddComponent<eng::Image>();
        log->bg = row->AddComponent<eng::Image>();
        log->done = t.Ui("Done", row);
        log->done->SetActive(false);
        log->cDone = {1.0f, 0.8f, 0.2f, 1.0f};
        log->cLevel = {eng::Color{0.7f, 0.4f, 0.2f, 1.0f}, eng::Color{0.75f, 0.75f, 0.8f, 1.0f}, eng::Color{1.0f, 0.85f, 0.1f, 1.0f}};
        container = t.Ui("List", t.canvas);
    }
    // Builds the screen over these definitions (its first run).
    void Open(std::vector<AchimentData> rows) {
        // The definitions, the row template and the container all have to be in place before the
        // frame at the end, because that frame builds the list from them.
        t.data->gameData.AchiementDatas = std::move(rows);
        eng::Object* screen = t.Ui("Achievements", t.canvas);
        achievement = screen->AddComponent<Achievement>();
        achievement->prefabs = row;
        achievement->container = container;
        achievement->txtcntAchivement = t.Label("Completion", screen);
        t.Frames(1);
    }
    // Takes the place on screen, not the achievement id: the screen sorts its rows, so the two can
    // differ.
    AchievementLog& Log(int position) { return *container->Child(static_cast<std::size_t>(position))->GetComponent<AchievementLog>(); }
    static std::string Text(const eng::Ref<eng::Text>& label) { return label->text; }

    shop_test::ShopTestWorld t;
    eng::Object* row = nullptr;
    eng::Object* container = nullptr;
    Achievement* achievement = nullptr;
};

TEST_F(AchievementScreen, EachKindReadsItsCounter) {
    struct Case {
        AchimentData row;
        // A pointer to member, so each case names the one counter it expects its row to read.
        int MyAchievement::*counter;
        int value;
        const char* title;
        const char* description;
        const char* percent;
    };
    // The percentage is 100 * value / target with one decimal, so 1 of 3 reads 33.3%. Two cases
    // sit at the upper end: 2999 of 3000 is 99.97, which rounds up and is expected to read "100%",
    // and 40 of 10 stays at "100%" instead of 400. The last case has a type with no texts at all,
    // which must also leave its button locked.
    const Case cases[] = {
        {Row(0, "ITEM", 0, 200, 100, 1), &MyAchievement::gold, 50, "Gold Miner 1", "Collect 50/200 coin.", "25.0%"},
        {Row(1, "ITEM", 1, 10), &MyAchievement::hp, 0, "Survival 0", "Pick up 0/10 HP potion.", "0.0%"},
        {Row(2, "ITEM", 2, 3), &MyAchievement::mp, 1, "Magical 0", "Pick up 1/3 MP potion.", "33.3%"},
        {Row(3, "ITEM", 3, 8, 100, 2), &MyAchievement::inc, 1, "Scroll 2", "Pick up 1/8 scroll.", "12.5%"},
        {Row(4, "KILL", 0, 50), &MyAchievement::enemy1, 5, "Stickman Killer 0", "Kill 5/50 green stickman.", "10.0%"},
        {Row(5, "KILL", 1, 30), &MyAchievement::enemy2, 3, "Spearman Killer 0", "Kill 3/30 spearman.", "10.0%"},
        {Row(6, "KILL", 2, 20), &MyAchievement::enemy3, 2, "Gaint Killer 0", "Kill 2/20 Gaint.", "10.0%"},
        {Row(7, "KILL", 10, 10), &MyAchievement::boss1, 1, "White Knight Killer 0", "Kill 1/10 White Knight.", "10.0%"},
        {Row(8, "KILL", 11, 10), &MyAchievement::boss2, 1, "Minotaur Killer 0", "Kill 1/10 Minotaur.", "10.0%"},
        {Row(9, "KILL", 12, 10), &MyAchievement::boss3, 1, "Archie Killer 0", "Kill 1/10 Archie.", "10.0%"},
        {Row(10, "KILL", 13, 10), &MyAchievement::boss4, 1, "Ice King Killer 0", "Kill 1/10 Ice King.", "10.0%"},
        {Row(11, "KILL", 99, 5), &MyAchievement::dead, 1, "Son of Dead 0", "Dead 1/5 Times.", "20.0%"},
        {Row(12, "ITEM", 0, 3000), &MyAchievement::gold, 2999, "Gold Miner 0", "Collect 2999/3000 coin.", "100%"},
        {Row(13, "KILL", 0, 10), &MyAchievement::enemy1, 40, "Stickman Killer 0", "Kill 40/10 green stickman.", "100%"},
        {Row(14, "OTHER", 0, 10), &MyAchievement::gold, 0, "", "", ""},
    };
    std::vector<AchimentData> rows;
    for (const Case& c : cases) rows.push_back(c.row);
    for (const Case& c : cases) {
        // Clears every counter before setting one, so a row that read the wrong counter would show
        // 0 instead of the expected value.
        t.data->playInfo.MyAchi = {};
        t.data->playInfo.MyAchi.*(c.counter) = c.value;
        // A new copy for each case keeps texts from the previous case out of the labels, which
        // matters for the case that expects them empty.
        eng::Object* copy = t.world.Spawn(*row, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), container);
        AchievementLog& log = *copy->GetComponent<AchievementLog>();
        log.AcceptAchievement(c.row);
        SCOPED_TRACE(c.description);
        EXPECT_EQ(Text(log.achievementTitle), c.title);
        EXPECT_EQ(Text(log.achievementContents), c.description);
        EXPECT_EQ(Text(log.achimentPercent), c.percent);
        // The button follows the percentage: it can be pressed only where the text is exactly
        // "100%".
        EXPECT_EQ(log.btn->interactable, std::string(c.percent) == "100%");
        EXPECT_EQ(Text(log.achimentGold), std::to_string(c.row.gold));
        EXPECT_EQ(log.icon->color, log.cLevel[static_cast<std::size_t>(c.row.level)]) << "tier tint";
    }
}

TEST_F(AchievementScreen, AKindMissingFromTheTableShowsNoTexts) {
    // The type is known but has no kind 5, unlike the last case of the table above, where the type
    // itself is unknown.
    Open({Row(0, "KILL", 5, 10)});
    EXPECT_EQ(Text(Log(0).achievementTitle), "");
    EXPECT_EQ(Text(Log(0).achimentPercent), "");
    EXPECT_FALSE(Log(0).btn->interactable);
}

TEST_F(AchievementScreen, ClaimPaysOnceSavesAndMarksTheRow) {
    // The counter equals the target of 200, so the row is claimable as soon as it is built. The 40
    // gold already owned shows that the reward is added: 40 + 500 = 540.
    t.data->playInfo.MyAchi.gold = 200;
    t.Record().gold = 40;
    Open({Row(0, "ITEM", 0, 200, 500)});
    AchievementLog& log = Log(0);
    ASSERT_TRUE(log.btn->interactable);
    EXPECT_EQ(log.bg->color, log.cDone);
    EXPECT_EQ(achievement->questDone, std::vector<int>{0});
    // Drops the events recorded while the screen was built, so the counts below belong to the
    // claim alone.
    t.trace.clear();

    log.btn->Click();
    EXPECT_FALSE(log.btn->interactable);
    EXPECT_TRUE(log.done->ActiveSelf());
    EXPECT_EQ(t.data->GetGold(), 540);
    EXPECT_EQ(t.tam->goldText->text, "540");
    EXPECT_EQ(t.data->GetAchivement().completed, std::vector<int>{0});
    EXPECT_EQ(t.Events("save_written").size(), 1u);
    const auto claims = t.Events("achievement_claimed");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["id"], 0);
    EXPECT_EQ(claims[0]["gold"], 500);

    // Calls the method past the locked button, so the refusal has to come from the method itself.
    // A second payment would bring the gold to 1040.
    log.ReceivedReward(t.data->gameData.AchiementDatas[0]);  // a second press before the screen is rebuilt
    EXPECT_EQ(t.data->GetGold(), 540);
    EXPECT_EQ(t.data->GetAchivement().completed, std::vector<int>{0});
    EXPECT_EQ(t.Events("achievement_claimed").size(), 1u);
}

TEST_F(AchievementScreen, ClaimedRowsGoLastClaimableFirstAndCountTowardsCompletion) {
    MyAchievement& counters = t.data->playInfo.MyAchi;
    // All ten rows read this one counter, so the target alone decides: 10 is reached and 99 is
    // not.
    counters.enemy1 = 10;  // rows 0, 1, 3, 4 and 7 are complete ...
    counters.completed = {0, 3, 7};  // ... and 0, 3 and 7 are claimed
    std::vector<AchimentData> rows;
    // Each row's reward is 100 + its id, so the order on screen reads back as ids.
    for (int id = 0; id < 10; ++id)
        rows.push_back(Row(id, "KILL", 0, id == 0 || id == 1 || id == 3 || id == 4 || id == 7 ? 10 : 99, 100 + id));
    Open(rows);
    // `questDone` holds what is complete but still unclaimed. Claimed ids move to
    // `questAlreadyDone`, so no id is in both.
    EXPECT_EQ(achievement->questDone, (std::vector<int>{1, 4}));
    EXPECT_EQ(achievement->questAlreadyDone, (std::vector<int>{0, 3, 7}));
    std::vector<int> order;
    for (eng::Object* child : container->Children())
        order.push_back(std::stoi(Text(child->GetComponent<AchievementLog>()->achimentGold)) - 100);
    // Three groups, each in id order: claimable 1 and 4, then the unfinished 2, 5, 6, 8 and 9,
    // then the claimed 0, 3 and 7.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 5, 6, 8, 9, 0, 3, 7}));
    // Completion counts claimed rows only: 3 of 10 gives 30.00%, although five rows have reached
    // their target.
    EXPECT_EQ(t.tam->cntAchivement, 3.0f);
    EXPECT_EQ(achievement->txtcntAchivement->text, "(Game Completion : 30.00%)");
    EXPECT_EQ(container->GetComponent<eng::RectTransform>()->sizeDelta, glm::vec2(800.0f, 1440.0f));
}

}  // namespace
