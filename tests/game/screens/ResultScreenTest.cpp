/*
 * Ends runs on the fight's HUD and checks the result screen, the saved record and the game status.
 * Most tests put totals into GameManagerCore and call the HUD's GameOver, then read the result
 * labels and decode the save file from disk. The last one goes the other way in, through a player
 * whose health reaches zero.
 */
#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "data/PlayInfoCodec.h"
#include "engine/core/Object.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/Text.h"
#include "fighters/Player.h"
#include "screens/GameOver.h"
#include "tests/game/screens/HudTestWorld.h"

namespace {

class ResultScreen : public ::testing::Test {
protected:
    GameManagerData& Data() { return *GameManagerData::Instance(); }
    // Looked up on each call, not kept, because one test reloads the Hud scene between its cases.
    GameOver& Result() { return *t.refs.gameOverPanel->GetComponent<GameOver>(); }
    // Reads the file and not the record in memory, so it proves that the score was written. A
    // missing or undecodable file fails the test and gives -1, without dereferencing an empty
    // value.
    int SavedHighScore() {
        auto bytes = eng::ReadWholeFile(t.DataDir() / "kzyumy0u");
        EXPECT_TRUE(bytes);
        auto record = bytes ? DecodePlayInfo(*bytes) : std::nullopt;
        EXPECT_TRUE(record);
        return record ? record->MyData.highScore : -1;
    }
    void RunEnds(float score) {
        GameManagerCore& run = *GameManagerCore::Instance();
        run.score = score;
        // The three counts differ, so a total shown on the wrong label is caught.
        run.countEnemyDied = 17;
        run.countBossDied = 1;
        run.countGold = 42;
        t.Hud().RefreshScore();
        // Comes after the totals are set, since the result screen takes them from the run.
        t.Hud().GameOver();
        t.Frames(2);
    }
    Player* AddPlayer() {
        eng::Object* object = t.world.CreateObject("Player");
        object->SetTag("Player");
        Player* player = object->AddComponent<Player>();
        t.Frames(1);
        return player;
    }

    screens_test::HudTestWorld t;
};

TEST_F(ResultScreen, KeepsTheBestScoreAndSavesIt) {
    struct Case {
        int best;
        float run;
        int expected;
    };
    // A better, a worse and an equal run. The second case also needs a write without a new best:
    // the first leaves 250 in the file, yet 300 must be read back.
    for (const Case c : {Case{100, 250.0f, 250}, Case{300, 120.0f, 300}, Case{80, 80.0f, 80}}) {
        t.world.LoadSceneNow("Hud");
        t.Frames(1);
        // Set after the load so that loading cannot replace it.
        Data().playInfo.MyData.highScore = c.best;
        RunEnds(c.run);
        EXPECT_EQ(Result().score, static_cast<int>(c.run));
        EXPECT_EQ(Result().highscore, c.expected) << c.best << " best, " << c.run << " run";
        EXPECT_EQ(Result().HighScore->text, std::to_string(c.expected));
        EXPECT_EQ(SavedHighScore(), c.expected);
    }
}

TEST_F(ResultScreen, ShowsTheRunAndClearsTheFightAway) {
    RunEnds(1230.0f);
    GameOver& result = Result();
    EXPECT_EQ(result.YourScore->text, "1230");
    EXPECT_EQ(result.EnemyKill->text, "17");
    EXPECT_EQ(result.BossKill->text, "1");
    EXPECT_EQ(result.GoldEarn->text, "42");
    EXPECT_EQ(SavedHighScore(), 1230);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(result.HideUI.empty());
    for (const auto& hidden : result.HideUI) EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
    EXPECT_TRUE(t.Master().btnMoreGame1->ActiveSelf());
    EXPECT_TRUE(t.Master().btnMoreGame2->ActiveSelf());
}

TEST_F(ResultScreen, ThePlayersDeathEndsTheGameOnce) {
    Player* player = AddPlayer();
    ASSERT_GT(player->health, 0.0f);
    player->health = 0.0f;
    t.Frames(2);
    EXPECT_EQ(GM_CORE::Instance()->CurrentStatus(), GM_CORE::GameStatus::GameOver);
    EXPECT_TRUE(t.refs.gameOverPanel->ActiveSelf());

    // The player's health is still zero, so a second report of the death would bring GameOver back
    // within the ten frames.
    GM_CORE::Instance()->SetStatus(GM_CORE::GameStatus::BeforeGameStart);
    t.trace.clear();
    t.Frames(10);
    EXPECT_EQ(GM_CORE::Instance()->CurrentStatus(), GM_CORE::GameStatus::BeforeGameStart) << "reported once";
}

}  // namespace
