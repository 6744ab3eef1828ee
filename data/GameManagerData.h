#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "data/CreateItems.h"
#include "data/CreateLevelMap.h"
#include "data/GameData.h"
#include "data/PlayInfo.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

// The single owner of the player record: loads it from the save file when created, writes
// the whole record back on WriteData(), and offers the operations through which everything
// else reads and changes single fields (in memory; callers decide when to write).
class GameManagerData : public eng::Cloneable<GameManagerData> {
public:
    static GameManagerData* Instance() { return instance.Get(); }

    static constexpr const char* kGameDataResource = "Data/gameData";
    static constexpr const char* kGameDataFile = "Data/gameData.json";  // as log lines name it
    static constexpr const char* kGloveSprites = "Sprites/UI/glowUI";
    // What the player is told when the packaged game data does not parse.
    static constexpr const char* kDamagedDataText =
        "The game data is damaged. Your saved progress is kept, but nothing is saved until the game is repaired.";

    std::string data;
    std::string filename = "kzyumy0u";
    std::vector<CreateLevelMap> levelMap;
    GameData gameData;
    PlayInfo playInfo;
    std::vector<CreateItems> itemHats;
    std::vector<CreateItems> itemWeas;
    std::vector<CreateItems> itemWeaSpears;
    std::vector<std::string> uiGLO;
    std::vector<eng::Color> colorList;

    void Awake() override;
    void Start() override;

    virtual void ReadData();
    virtual void WriteData();
    // Takes a save file the player brought as the record: refused, with a one-line `reason`
    // and the saved record kept as it is, unless the bytes read as a record and the save can
    // be written; then the file is replaced in one atomic write (a damaged file there is kept
    // aside first) and the record in memory is the new one.
    bool ReplaceRecord(std::span<const std::uint8_t> bytes, std::string* reason);
    std::filesystem::path FilePath() const;
    void LoadColor();

    // Gold
    int GetGold() const;
    void SetGold(int gold, bool add);
    int GetGoldCount() const;
    void SetGoldCount(int gold);
    // Stats and levels: 0 strength, 1 agility, 2 vitality, 3 energy, 4 level, 5 map levels.
    int GetLevel(int type) const;
    void SetLevel(int type, int number);
    // Equipment and choices, slots 0 to 10.
    int GetEquip(int type) const;
    void SetEquip(int type, int number);
    // Potions, score, view coins
    int GetPotion() const;
    void SetHighScore(int highscore);
    int GetHighScore() const;
    int GetView() const;
    void SetView(int num, bool add);
    // Timers
    std::uint64_t GetTimeChest(int type) const;
    void SetTimeChest(const std::string& text, int type);
    std::string ClockCal(std::uint64_t oldTime, float msToWait, int show) const;
    // Achievements
    void SetAchivement(int num);
    void SetCompletedAchi(const std::vector<int>& list);
    MyAchievement& GetAchivement();

    // The text of the time left on a timer, given the clock's tick count now.
    static std::string ClockCalAt(std::uint64_t nowTicks, std::uint64_t oldTime, float msToWait, int show);

private:
    bool ReadGameData();
    eng::Routine ShowDamagedData();
    int* AchievementCounter(int num);
    bool m_gameDataParsed = false;
    // The file on disk was read and is not a save; the next write moves it aside first.
    bool m_fileDamaged = false;
    static eng::InstanceSlot<GameManagerData> instance;
};
