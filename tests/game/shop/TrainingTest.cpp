/*
 * Checks the training card with a small hand-made table, then checks the packaged prices against
 * what a player can earn. The fixture wires the card to three labels and a button, and its tests
 * change level and gold directly in the record. The price test needs no card: it loads the
 * packaged map levels and tables and adds up income and cost level by level.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"
#include "scenes/LevelDefinitions.h"
#include "shop/Training.h"
#include "tests/game/shop/ShopTestWorld.h"

namespace {

class TrainingControl : public ::testing::Test {
protected:
    TrainingControl() {
        // Stats are given for levels 2 and 3 only, and prices for 2, 3 and 99. The gap at level 4
        // and the price without stats at 99 are both used by the cases below.
        t.data->gameData.LevelUps = {{2, {7, 3, 13, 11}}, {3, {8, 3, 15, 12}}};
        t.data->gameData.ShopItems = {{"Level 2", 10}, {"Level 3", 12}, {"Level 99", 60}};
        eng::Object* control = t.Ui("Training", t.canvas);
        training = control->AddComponent<Training>();
        training->txtLevel = t.Label("Level", control);
        training->txtStats = t.Label("Stats", control);
        training->txtPrice = t.Label("Price", control);
        training->btnTrain = t.ButtonOn(t.Ui("Train", control));
        t.Frames(1);
    }
    Training* training = nullptr;
    shop_test::ShopTestWorld t;
};

TEST_F(TrainingControl, ShowsTheNextLevelItsStatsAndPrice) {
    t.Record().gold = 10;
    // No refresh is called after the gold changes; the card has to notice it in its own update.
    t.Frames(1);
    EXPECT_EQ(training->txtLevel->text, "Lv 1 > 2");
    EXPECT_EQ(training->txtStats->text, "STR 7  AGI 3  VIT 13  ENG 11");
    EXPECT_EQ(training->txtPrice->text, "10");
    EXPECT_TRUE(training->btnTrain->interactable);
    t.Record().gold = 9;
    t.Frames(1);
    EXPECT_FALSE(training->btnTrain->interactable) << "gold spent elsewhere is seen";
}

TEST_F(TrainingControl, TrainingTakesThePriceRaisesTheLevelAndSaves) {
    struct Case {
        int level, gold;
        int levelAfter, goldAfter;
    };
    // Each row gives level and gold before and after. From level 2 with 30 gold the price of level
    // 3 is 12, which leaves 18. From 98 with 60 gold the last level is reached with nothing left,
    // and at 99 no amount buys more.
    const Case cases[] = {
        {1, 10, 2, 0},     // exactly the price
        {2, 30, 3, 18},
        {1, 9, 1, 9},      // too little gold
        {3, 500, 3, 500},  // no price for level 4
        {98, 60, 99, 0},
        {99, 500, 99, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", gold " + std::to_string(c.gold));
        t.Record().level = c.level;
        t.Record().gold = c.gold;
        t.trace.clear();
        training->btnTrain->interactable = true;  // a press the button would not let through
        training->LevelUp();
        EXPECT_EQ(t.Record().level, c.levelAfter);
        EXPECT_EQ(t.data->GetGold(), c.goldAfter);
        // A refused attempt must leave no save and no event, a successful one exactly one of each.
        const bool trained = c.levelAfter != c.level;
        EXPECT_EQ(t.Events("save_written").size(), trained ? 1u : 0u);
        EXPECT_EQ(t.Events("fighter_trained").size(), trained ? 1u : 0u);
        if (trained) { EXPECT_EQ(t.tam->goldText->text, std::to_string(c.goldAfter)); }
    }
    t.Record().level = 99;
    // Needed because the level was set behind the card's back.
    training->Refresh();
    EXPECT_EQ(training->txtLevel->text, "Lv 99 (MAX)");
    EXPECT_FALSE(training->btnTrain->interactable);
}

// A player who clears each map level once has, on average, the coins those levels drop: the
// boss's ten, one enemy in five (and the boss's own draw) one more. That must pay for the
// fighter level of the map level about to be played.
TEST(TrainingPrices, TheCoinsOfTheLevelsClearedPayForTheFighterLevel) {
    eng::ResourceStore store(INKBLADE_SOURCE_ASSETS);
    // Given the packaged assets, so the data manager created below works with the real tables
    // instead of made-up ones.
    game_test::GameTestWorld t(INKBLADE_SOURCE_ASSETS);
    eng::LogCapture log;
    const std::vector<CreateLevelMap> levels = LoadLevelDefinitions(store, PackagedFighterTemplates(store));
    auto* data = t.world.CreateObject("DataManager")->AddComponent<GameManagerData>();
    const GameData& tables = data->gameData;
    ASSERT_GE(levels.size(), 5u);
    // A level without a price cannot be trained, as at level 3 in the small table, and would block
    // every level above it. Prices may stay equal from one level to the next but not fall.
    for (int level = 2; level <= Training::kMaxLevel; ++level) {
        ASSERT_GT(Training::PriceOf(tables, level), 0) << "level " << level;
        EXPECT_GE(Training::PriceOf(tables, level), Training::PriceOf(tables, level - 1)) << "level " << level;
    }
    double coins = 0.0;
    double spent = 0.0;
    // After clearing map level n the player should afford fighter level n + 1. The last map level
    // is left out, as no further one follows it.
    for (std::size_t cleared = 1; cleared < levels.size(); ++cleared) {
        const CreateLevelMap& map = levels[cleared - 1];
        int enemies = 0;
        for (const auto* wave : {&map.Wave1, &map.Wave2, &map.Wave3})
            for (int count : *wave) enemies += count;
        // Ten coins from the boss plus 0.2 for its own draw, and 0.2 for each enemy. A level with
        // 20 enemies thus brings 10.2 + 4 = 14.2 on average.
        coins += 10.2 + 0.2 * enemies;
        spent += Training::PriceOf(tables, static_cast<int>(cleared) + 1);
        // Both sums run from the first level, so coins saved early may pay for a dearer level
        // later. The total spent has to stay between 60 and 100 percent of the total earned.
        EXPECT_LE(spent, coins) << "fighter level " << cleared + 1 << " before map level " << cleared + 1;
        EXPECT_GE(spent, 0.6 * coins) << "training this cheap leaves the level table unused";
    }
}

}  // namespace
