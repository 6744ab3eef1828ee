/*
 * Checks ReplaceRecord, which takes the bytes of a save file and either puts that record in place
 * of the current one or refuses with a reason. SetUp saves a known record with 70 gold and starts
 * a manager on it. After a refusal the file and the record in memory must be as before; after a
 * success both must hold the new record. Damaged bytes already at the save path have to be moved
 * aside first, and a world whose saving is turned off refuses even a good file.
 */
#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "data/PlayInfoCodec.h"
#include "data/SaveGuard.h"
#include "engine/platform/AtomicFile.h"
#include "tests/game/GameTestWorld.h"

namespace {

using platform_test::ReadText;
using platform_test::WriteText;

// A save file the player brings (loaded in the settings panel) replaces the record only when
// it reads as one; anything else leaves the saved record exactly as it was.
class SaveReplace : public ::testing::Test {
protected:
    void SetUp() override {
        PlayInfo current;
        current.MyData.gold = 70;
        // A record of another version would be rewritten at the start, and the file would no
        // longer equal savedBytes.
        current.MyData.version = std::string(eng::AppServices::VersionText());
        const auto bytes = EncodePlayInfo(current);
        savedBytes.assign(bytes.begin(), bytes.end());
        WriteText(SavePath(), savedBytes);
        data = Start();
        // Shows that the manager read this record rather than falling back to a default one.
        ASSERT_EQ(data->playInfo.MyData.gold, 70);
    }
    GameManagerData* Start() { return t.world.CreateObject("DataManager")->AddComponent<GameManagerData>(); }
    std::filesystem::path SavePath() const { return t.DataDir() / "kzyumy0u"; }
    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(t.DataDir()))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no set order, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    game_test::GameTestWorld t;
    std::string savedBytes;
    GameManagerData* data = nullptr;
};

// Its version differs from the running one, which makes visible whether replacing changes the
// record.
PlayInfo Brought() {
    PlayInfo record;
    record.MyData.gold = 4321;
    record.MyData.levelMap = 3;
    record.MyData.version = "0.9-desktop";
    record.MyAchi.completed = {1, 4};
    return record;
}

TEST_F(SaveReplace, ADamagedOrForeignFileIsRefusedAndTheRecordKept) {
    const auto good = EncodePlayInfo(Brought());
    std::vector<std::uint8_t> otherLibrary = good;
    const std::string library = "Gameplay";
    const auto at = std::search(otherLibrary.begin(), otherLibrary.end(), library.begin(), library.end());
    // Stops the test if the name is not found, as the next line writes through the iterator.
    ASSERT_NE(at, otherLibrary.end());
    *at = 'X';  // the same shape from another program: "Xameplay"
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"an empty file", {}},
        {"a picture", Bytes("\x89PNG\r\n\x1a\n and the rest of a picture")},
        {"a save cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"another program's record", otherLibrary},
        {"a file larger than any save", std::vector<std::uint8_t>(kMaxSaveFileBytes + 1, 0)},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(data->ReplaceRecord(c.bytes, &reason)) << c.name;
        // A search backwards from position 0 can match only at the start, so this asks whether the
        // reason begins with that text.
        EXPECT_EQ(reason.rfind("not a save file", 0), 0u) << c.name << ": " << reason;
        EXPECT_EQ(ReadText(SavePath()), savedBytes) << c.name << ": the saved file changed";
        EXPECT_EQ(data->playInfo.MyData.gold, 70) << c.name << ": the record in memory changed";
        // The whole listing is compared, so a temporary or a set-aside copy left in the folder
        // would show.
        EXPECT_EQ(Entries(), std::vector<std::string>{"kzyumy0u"}) << c.name << ": something was left beside the save";
    }
}

TEST_F(SaveReplace, AGoodFileReplacesTheSaveAsItIsAndTheNextStartReadsIt) {
    const auto brought = EncodePlayInfo(Brought());
    std::string reason;
    ASSERT_TRUE(data->ReplaceRecord(brought, &reason)) << reason;
    EXPECT_EQ(data->playInfo, Brought());
    // The bytes go to disk exactly as brought, with their own version text still in them.
    EXPECT_EQ(ReadText(SavePath()), std::string(brought.begin(), brought.end()));
    EXPECT_EQ(Entries(), std::vector<std::string>{"kzyumy0u"});

    // This start finds another version in the file and brings it up to date, so only the other
    // fields are compared from here on.
    GameManagerData* next = Start();  // the menu loads again
    EXPECT_EQ(next->playInfo.MyData.gold, 4321);
    EXPECT_EQ(next->playInfo.MyData.levelMap, 3);
    EXPECT_EQ(next->playInfo.MyAchi.completed, (std::vector<int>{1, 4}));
}

TEST_F(SaveReplace, ADamagedSaveIsKeptAsideBeforeAGoodFileReplacesIt) {
    WriteText(SavePath(), "damaged");
    eng::LogCapture log;  // the damaged file is named once
    // A new manager is needed, since the one from SetUp read the good file before it was damaged.
    GameManagerData* fresh = Start();
    const auto brought = EncodePlayInfo(Brought());
    std::string reason;
    ASSERT_TRUE(fresh->ReplaceRecord(brought, &reason)) << reason;
    EXPECT_EQ(ReadText(t.DataDir() / "kzyumy0u.bad"), "damaged");
    EXPECT_EQ(ReadText(SavePath()), std::string(brought.begin(), brought.end()));
}

TEST_F(SaveReplace, NothingIsReplacedWhileSavingIsOff) {
    eng::LogCapture log;
    // The guard belongs to the world, so it also binds the manager that SetUp has already started.
    SaveGuard::Of(t.world).TurnSavingOff(eng::LogLevel::Warning, "the save is out of reach");
    std::string reason;
    // The bytes are a good record, so the refusal comes from the guard alone.
    EXPECT_FALSE(data->ReplaceRecord(EncodePlayInfo(Brought()), &reason));
    EXPECT_NE(reason.find("saving is off"), std::string::npos) << reason;
    EXPECT_EQ(ReadText(SavePath()), savedBytes);
    EXPECT_EQ(data->playInfo.MyData.gold, 70);
}

}  // namespace
