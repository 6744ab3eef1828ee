#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "data/PlayInfoCodec.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "tests/game/GameTestWorld.h"

namespace {

using platform_test::ReadText;
using platform_test::WriteText;

class SaveFileLifecycle : public ::testing::Test {
protected:
    GameManagerData* Start() { return t.world.CreateObject("DataManager")->AddComponent<GameManagerData>(); }
    std::filesystem::path SavePath() const { return t.DataDir() / "kzyumy0u"; }
    void WriteRecord(const PlayInfo& record) {
        const auto bytes = EncodePlayInfo(record);
        WriteText(SavePath(), std::string(bytes.begin(), bytes.end()));
    }
    PlayInfo ReadRecord() {
        auto bytes = eng::ReadWholeFile(SavePath());
        EXPECT_TRUE(bytes);
        auto record = DecodePlayInfo(*bytes);
        EXPECT_TRUE(record);
        return record.value_or(PlayInfo());
    }

    game_test::GameTestWorld t;
};

TEST_F(SaveFileLifecycle, FirstStartWritesTheDefaultRecordWithAnEmptyVersion) {
    GameManagerData* data = Start();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    const std::string bytes = ReadText(SavePath());
    const auto fresh = EncodePlayInfo(PlayInfo());
    EXPECT_EQ(bytes, std::string(fresh.begin(), fresh.end()));
    EXPECT_EQ(data->playInfo.MyData.version, "");
    EXPECT_FALSE(data->gameData.LevelUps.empty()) << "the packaged tables were read";
    EXPECT_EQ(data->colorList.size(), data->gameData.ColorDatas.size());
}

TEST_F(SaveFileLifecycle, AnOlderVersionIsReadUpdatedAndRewrittenAtOnce) {
    PlayInfo old;
    old.MyData.gold = 321;
    old.MyData.version = "0.0.1-old";
    old.MyAchi.completed = {2, 5};
    WriteRecord(old);
    GameManagerData* data = Start();
    EXPECT_EQ(data->playInfo.MyData.gold, 321);
    const PlayInfo onDisk = ReadRecord();
    EXPECT_EQ(onDisk.MyData.version, std::string(eng::AppServices::VersionText()));
    EXPECT_EQ(onDisk.MyData.gold, 321);
    EXPECT_EQ(onDisk.MyAchi.completed, (std::vector<int>{2, 5}));
}

TEST_F(SaveFileLifecycle, AnUnreadableFileIsKeptAsideBeforeTheNextSave) {
    WriteText(SavePath(), "not a save file at all");
    GameManagerData* data = Start();
    EXPECT_EQ(data->playInfo, PlayInfo()) << "play goes on with the default record";
    EXPECT_EQ(ReadText(SavePath()), "not a save file at all") << "nothing is written yet";
    data->playInfo.MyData.gold = 50;
    data->WriteData();
    EXPECT_EQ(ReadText(t.DataDir() / "kzyumy0u.bad"), "not a save file at all");
    EXPECT_EQ(ReadRecord().MyData.gold, 50);
}

TEST_F(SaveFileLifecycle, AFailedWriteKeepsTheRecordInMemory) {
    GameManagerData* data = Start();
    std::filesystem::remove(SavePath());
    std::filesystem::create_directory(SavePath());  // a folder where the file should be
    data->playInfo.MyData.gold = 77;
    eng::LogCapture log;
    data->WriteData();
    EXPECT_EQ(data->playInfo.MyData.gold, 77);
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
}

TEST_F(SaveFileLifecycle, DailyCheckResetsTheGoldCountOnlyOnAnotherDayOfTheMonth) {
    PlayInfo record;
    record.MyData.countGold = 40;
    record.MyData.version = std::string(eng::AppServices::VersionText());
    WriteRecord(record);
    eng::PreferenceStore& prefs = t.Services().Preferences();
    const int today = t.Services().Clock().DayOfMonth();

    EXPECT_EQ(Start()->playInfo.MyData.countGold, 40) << "first start only stores the day";
    EXPECT_EQ(prefs.GetInt("day"), today);

    EXPECT_EQ(Start()->playInfo.MyData.countGold, 40) << "same day of the month";

    prefs.SetInt("day", today == 1 ? 2 : 1);
    GameManagerData* data = Start();
    EXPECT_EQ(data->playInfo.MyData.countGold, 0);
    EXPECT_EQ(prefs.GetInt("day"), today);
    EXPECT_EQ(ReadRecord().MyData.countGold, 40) << "the reset reaches the file with the next save only";
}

TEST_F(SaveFileLifecycle, ABrokenGameDataDocumentEndsTheStartUpWithOneError) {
    eng::LogCapture log;
    auto* data = t.world.CreateObject("DataManager")->AddComponent<GameManagerData>();
    // Awake already ran with the packaged document; run the steps again on a broken one.
    data->data = "{ \"gameData\": [1, 2,, ] }";
    data->gameData = GameData();
    std::filesystem::remove(SavePath());
    data->ReadData();
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "the save file is not touched";
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("Data/gameData"), std::string::npos);
    EXPECT_NE(log.Lines().back().text.find("line 1"), std::string::npos);
}

}  // namespace
