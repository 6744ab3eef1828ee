/*
 * Follows the save file through starts and saves of GameManagerData: missing, from another
 * version, damaged, reached through a link, or impossible to write. A test puts bytes at the save
 * path, starts a manager, and then compares the record in memory with the one decoded from disk.
 * The bytes must be in place before the start, since that is when the file is read. The second
 * fixture builds a world over its own game data document and plays several scenes, to see what a
 * fault there does to saving.
 */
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
    // A further call adds another manager to the same world over the same data folder, which is
    // how a test acts out the next start.
    GameManagerData* Start() { return t.world.CreateObject("DataManager")->AddComponent<GameManagerData>(); }
    std::filesystem::path SavePath() const { return t.DataDir() / "kzyumy0u"; }
    void WriteRecord(const PlayInfo& record) {
        const auto bytes = EncodePlayInfo(record);
        WriteText(SavePath(), std::string(bytes.begin(), bytes.end()));
    }
    // Goes to the disk and not to a manager, so a test can tell what was saved from what is only
    // in memory.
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
    // The bytes must equal a plain default record, so the first write does not fill in the running
    // version.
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
    // The test makes no call to WriteData, so the new version on disk can only come from the start
    // itself. The other fields must come through that rewrite unchanged.
    GameManagerData* data = Start();
    EXPECT_EQ(data->playInfo.MyData.gold, 321);
    const PlayInfo onDisk = ReadRecord();
    EXPECT_EQ(onDisk.MyData.version, std::string(eng::AppServices::VersionText()));
    EXPECT_EQ(onDisk.MyData.gold, 321);
    EXPECT_EQ(onDisk.MyAchi.completed, (std::vector<int>{2, 5}));
}

TEST_F(SaveFileLifecycle, EveryDamagedFileIsKeptAsideBeforeTheNextSave) {
    // Foreign bytes, then a file far larger than any record (refused before it is read).
    const std::string damaged[] = {"not a save file at all", std::string(kMaxSaveFileBytes + 1, '\0')};
    // The second damaged file gets a numbered name, because the first name is taken and must not
    // be overwritten.
    const char* const keptAs[] = {"kzyumy0u.bad", "kzyumy0u.bad-2"};
    for (int i = 0; i < 2; ++i) {
        WriteText(SavePath(), damaged[i]);
        // Opened inside the loop so that each round counts its own lines.
        eng::LogCapture log;
        GameManagerData* data = Start();
        EXPECT_EQ(data->playInfo, PlayInfo()) << "play goes on with the default record";
        EXPECT_EQ(ReadText(SavePath()), damaged[i]) << "nothing is written yet";
        EXPECT_EQ(log.Lines().size(), 1u);
        data->playInfo.MyData.gold = 50 + i;
        // The start left the damaged bytes where they were. This first save has to move them aside
        // before it writes the new record in their place.
        data->WriteData();
        EXPECT_EQ(ReadText(t.DataDir() / keptAs[i]), damaged[i]);
        EXPECT_EQ(ReadRecord().MyData.gold, 50 + i);
    }
    EXPECT_EQ(ReadText(t.DataDir() / keptAs[0]), damaged[0]) << "the older damaged file is still kept";
}

// Replacing a file by renaming a temporary onto the link's own path would turn the link into a
// plain file and leave the copy in the other folder old. The save therefore has to go to the file
// the link points at.
TEST_F(SaveFileLifecycle, ASaveKeptInAnotherFolderThroughALinkStaysThere) {
    const std::filesystem::path synced = t.DataDir().parent_path() / "synced";
    PlayInfo old;
    old.MyData.gold = 321;
    old.MyData.version = "0.0.1-old";
    const auto bytes = EncodePlayInfo(old);
    WriteText(synced / "inkblade-save", std::string(bytes.begin(), bytes.end()));
    // No manager has run yet, so the folder that will hold the link has to be made here.
    std::filesystem::create_directories(t.DataDir());
    std::filesystem::create_symlink(synced / "inkblade-save", SavePath());

    Start();  // a record of another version is rewritten at once
    EXPECT_TRUE(std::filesystem::is_symlink(SavePath()));
    EXPECT_EQ(ReadRecord().MyData.version, std::string(eng::AppServices::VersionText()));
    EXPECT_EQ(ReadRecord().MyData.gold, 321);

    WriteText(synced / "inkblade-save", "damaged");
    GameManagerData* data = Start();
    data->WriteData();
    EXPECT_TRUE(std::filesystem::is_symlink(SavePath()));
    EXPECT_EQ(ReadText(synced / "inkblade-save.bad"), "damaged") << "kept beside the file, not the link";
    EXPECT_EQ(ReadRecord(), PlayInfo());
}

// The leftover must be neither kept nor taken for a save: the start removes it and writes the
// default record, as on any first start.
TEST_F(SaveFileLifecycle, TheTemporaryOfARunKilledWhileSavingIsRemovedAtStart) {
    const std::filesystem::path stale = t.DataDir() / "kzyumy0u.tmp-999999999-0";
    WriteText(stale, "half a record");
    Start();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(ReadRecord(), PlayInfo());
}

TEST_F(SaveFileLifecycle, AFailedWriteKeepsTheRecordInMemory) {
    GameManagerData* data = Start();
    std::filesystem::remove(SavePath());
    // A file cannot be renamed over or opened for writing where a folder stands, so the save is
    // bound to fail. The file is removed first because a folder cannot be created under a name in
    // use.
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
    // With the running version in the record, no start rewrites the file on account of its
    // version.
    record.MyData.version = std::string(eng::AppServices::VersionText());
    WriteRecord(record);
    eng::PreferenceStore& prefs = t.Services().Preferences();
    const int today = t.Services().Clock().DayOfMonth();

    EXPECT_EQ(Start()->playInfo.MyData.countGold, 40) << "first start only stores the day";
    EXPECT_EQ(prefs.GetInt("day"), today);

    EXPECT_EQ(Start()->playInfo.MyData.countGold, 40) << "same day of the month";

    // Picks a day that differs from today on any date: 2 on the first of the month, otherwise 1.
    prefs.SetInt("day", today == 1 ? 2 : 1);
    GameManagerData* data = Start();
    EXPECT_EQ(data->playInfo.MyData.countGold, 0);
    EXPECT_EQ(prefs.GetInt("day"), today);
    EXPECT_EQ(ReadRecord().MyData.countGold, 40) << "the reset reaches the file with the next save only";
}

// A run whose packaged game data document is `document`, in an assets folder of its own; each
// scene of the run holds a data manager, as the game's scenes do.
class GameDataFaults : public ::testing::Test {
protected:
    struct Run {
        explicit Run(const std::string& document) : t(Assets(folder, document)) {
            t.world.RegisterScene("Scene", [](eng::World& w) {
                w.CreateObject("DataManager")->AddComponent<GameManagerData>();
            });
        }
        // Writes the document and returns its folder in one call, so the file exists before the
        // world is built over it.
        static const std::filesystem::path& Assets(const platform_test::TempDir& folder, const std::string& text) {
            WriteText(folder.Path() / "Data/gameData.json", text);
            return folder.Path();
        }
        std::filesystem::path SavePath() const { return t.DataDir() / "kzyumy0u"; }
        // Three scenes, each earning 50 gold and saving.
        void PlayThreeScenes() {
            // Gold reaches 150 only if each scene's manager takes over what the one before it
            // earned; a scene that began afresh would end at 50.
            for (int scene = 0; scene < 3; ++scene) {
                t.world.LoadSceneNow("Scene");
                t.Frames(2);
                GameManagerData::Instance()->SetGold(50, true);
                GameManagerData::Instance()->WriteData();
            }
        }
        std::size_t LinesNaming(const eng::LogCapture& log, const std::string& text) const {
            std::size_t n = 0;
            // The comparison binds tighter than +=, so each line adds 0 or 1 however often it
            // holds the text.
            for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
            return n;
        }

        // Must be declared before the world: members are initialised in the order of declaration,
        // and the world's initialiser already writes into this folder.
        platform_test::TempDir folder;
        game_test::GameTestWorld t;
    };
};

TEST_F(GameDataFaults, ADocumentThatDoesNotParseIsNamedOnceShownAndNothingIsSavedInThatRun) {
    Run run("{\n  \"gameData\": {\n    \"LevelUps\": [1,, 2]\n  }\n}\n");
    PlayInfo progress;
    progress.MyData.gold = 900;
    progress.MyData.levelMap = 7;
    const auto bytes = EncodePlayInfo(progress);
    WriteText(run.SavePath(), std::string(bytes.begin(), bytes.end()));

    eng::LogCapture log;
    run.PlayThreeScenes();
    EXPECT_EQ(ReadText(run.SavePath()), std::string(bytes.begin(), bytes.end()))
        << "the player's progress on disk is never replaced by a record that was not read";
    // Three times 50 and not 1050, so the 900 on disk was not loaded into this run.
    EXPECT_EQ(GameManagerData::Instance()->GetGold(), 150) << "the run's progress goes from scene to scene in memory";
    ASSERT_EQ(run.LinesNaming(log, "gameData"), 1u) << "one line per run, not one per scene";
    EXPECT_TRUE(log.Contains("Data/gameData.json: parse error at line 3, column 20"));
    const auto dialogs = run.t.Events("dialog_shown");
    ASSERT_FALSE(dialogs.empty()) << "the player is told";
    EXPECT_EQ(dialogs.back()["text"], GameManagerData::kDamagedDataText);
}

TEST_F(GameDataFaults, WrongTypedValuesAreOneWarningPerRunAndTheGameSavesAsUsual) {
    // Three values have the wrong type: a text for Level, a number for ShopItems and a number for
    // colorCode. The log line names one and counts the rest, hence the "(and 2 more)" below.
    Run run(R"({"gameData": {"LevelUps": [{"Level": "one"}], "ShopItems": 3, "ColorDatas": [{"colorCode": 5}]}})");
    eng::LogCapture log;
    run.PlayThreeScenes();
    ASSERT_EQ(run.LinesNaming(log, "gameData"), 1u);
    EXPECT_TRUE(log.Contains("(and 2 more)"));
    auto saved = eng::ReadWholeFile(run.SavePath());
    ASSERT_TRUE(saved);
    // Unlike a document that does not parse, wrong types leave saving on, so the gold of all three
    // scenes is in the file.
    EXPECT_EQ(DecodePlayInfo(*saved).value_or(PlayInfo()).MyData.gold, 150);
    EXPECT_TRUE(run.t.Events("dialog_shown").empty());
}

}  // namespace
