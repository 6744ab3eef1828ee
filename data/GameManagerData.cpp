#include "data/GameManagerData.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>

#include "data/GameDataJson.h"
#include "data/GameDataCore.h"
#include "data/PlayInfoCodec.h"
#include "data/SaveGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "screens/GameMasterUI.h"

eng::InstanceSlot<GameManagerData> GameManagerData::instance;

namespace {
constexpr const char* kDayKey = "day";

eng::AppServices* Services(const eng::Component& c) { return c.GetWorld().GetService<eng::AppServices>(); }
}  // namespace

void GameManagerData::Awake() {
    instance.Offer(*this);
    eng::AppServices* services = Services(*this);
    if (!services) {
        eng::Log::Error("the data manager needs the app services");
        return;
    }
    data = services->Resources().LoadText(kGameDataResource).value_or("");
    ReadData();
    if (!m_gameDataParsed) return;  // a broken packaged document ends the start-up here
    uiGLO.clear();
    // Named inside the assets folder, as every other picture is: the listed paths start with
    // the folder's own path, which with a relative --assets does not resolve a second time.
    for (const auto& sprite : services->Resources().ListSprites(kGloveSprites))
        uiGLO.push_back((std::filesystem::path(kGloveSprites) / sprite.filename()).generic_string());
    colorList.assign(gameData.ColorDatas.size(), eng::Color::White());
    LoadColor();

    eng::PreferenceStore& prefs = services->Preferences();
    const int today = services->Clock().DayOfMonth();
    if (!prefs.HasKey(kDayKey)) {
        prefs.SetInt(kDayKey, today);
    } else if (prefs.GetInt(kDayKey) != today) {
        playInfo.MyData.countGold = 0;
        prefs.SetInt(kDayKey, today);
    }
}

void GameManagerData::Start() {
    if (!m_gameDataParsed) StartRoutine(ShowDamagedData());
}

eng::Routine GameManagerData::ShowDamagedData() {
    co_await eng::NextFrame();  // after the scene's dialog controller has started
    GameMasterUI::DialogShowAnywhere(kDamagedDataText);
}

// Reads the packaged tables into `gameData`. A document that does not parse leaves the record
// unread, so a save now would write a fresh record over the player's progress: saving stops
// for the run. Its faults are logged once per run, each in one line.
bool GameManagerData::ReadGameData() {
    SaveGuard& guard = SaveGuard::Of(GetWorld());
    std::vector<std::string> warnings;
    DataLoad<GameDataCore> parsed = ReadDataJson<GameDataCore>(data, kGameDataFile, &warnings);
    if (!parsed.ok()) {
        guard.TurnSavingOff(eng::LogLevel::Error, parsed.error + "; playing on without saving");
        return false;
    }
    if (!warnings.empty() && !guard.dataWarningsSaid) {
        guard.dataWarningsSaid = true;
        const std::size_t more = warnings.size() - 1;
        eng::Log::Warning(warnings.front() + (more ? " (and " + std::to_string(more) + " more)" : ""));
    }
    gameData = std::move(parsed.value.gameData);
    return true;
}

void GameManagerData::ReadData() {
    m_gameDataParsed = ReadGameData();
    SaveGuard& guard = SaveGuard::Of(GetWorld());
    if (guard.SavingOff()) {
        // The file stays as it is for the rest of the run; the run's progress lives in memory.
        if (guard.heldRecord) playInfo = *guard.heldRecord;
        return;
    }

    const std::filesystem::path path = FilePath();
    if (!guard.temporariesCleared) {
        guard.temporariesCleared = true;
        eng::RemoveStaleTemporaries(path);  // left by a run killed while it saved
    }
    eng::ReadFailure failure;
    const auto bytes = eng::ReadWholeFile(path, &failure, kMaxSaveFileBytes);
    if (!bytes && failure.fault == eng::ReadFault::Missing) {
        WriteData();
        return;
    }
    if (!bytes && failure.fault == eng::ReadFault::Unreachable) {
        // The file may hold the player's progress and only be out of reach for now (no
        // permission, a device error): it is neither moved nor written over in this run.
        guard.TurnSavingOff(eng::LogLevel::Warning, path.string() + ": " + failure.reason +
                                                        "; playing on without saving until the game is restarted");
        return;
    }
    std::string damage = failure.reason;
    std::optional<PlayInfo> loaded = bytes ? DecodePlayInfo(*bytes, &damage) : std::nullopt;
    if (!loaded) {
        // Play goes on with what is in memory; the file is kept aside at the next save.
        m_fileDamaged = true;
        eng::Log::Warning(path.string() + ": " + damage + "; starting from a fresh record");
        return;
    }
    playInfo = std::move(*loaded);
    const std::string version(eng::AppServices::VersionText());
    if (playInfo.MyData.version != version) {
        playInfo.MyData.version = version;
        WriteData();
    }
}

void GameManagerData::WriteData() {
    SaveGuard& guard = SaveGuard::Of(GetWorld());
    if (guard.SavingOff()) {
        guard.heldRecord = playInfo;
        return;
    }
    const std::filesystem::path path = FilePath();
    std::string error;
    if (m_fileDamaged) {
        if (!eng::MoveAside(path, &error)) {
            // Never overwrite what we could not read and could not keep.
            eng::Log::Warning("the save file is not replaced: " + error);
            return;
        }
        m_fileDamaged = false;
    }
    const std::vector<std::uint8_t> bytes = EncodePlayInfo(playInfo);
    if (!eng::WriteFileAtomically(path, bytes, &error)) {
        eng::Log::Warning("the game was not saved: " + error);
        return;
    }
    eng::Trace::Emit("save_written", {{"file", filename}, {"bytes", bytes.size()}});
}

bool GameManagerData::ReplaceRecord(std::span<const std::uint8_t> bytes, std::string* reason) {
    const auto refuse = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (SaveGuard::Of(GetWorld()).SavingOff()) return refuse("saving is off until the game is restarted");
    if (bytes.size() > kMaxSaveFileBytes) return refuse("not a save file: larger than any save");
    std::string damage;
    std::optional<PlayInfo> loaded = DecodePlayInfo(bytes, &damage);
    if (!loaded) return refuse("not a save file: " + damage);
    const std::filesystem::path path = FilePath();
    std::string error;
    if (m_fileDamaged) {
        if (!eng::MoveAside(path, &error)) return refuse(error);
        m_fileDamaged = false;
    }
    if (!eng::WriteFileAtomically(path, bytes, &error)) return refuse(error);
    playInfo = std::move(*loaded);
    eng::Trace::Emit("save_written", {{"file", filename}, {"bytes", bytes.size()}});
    return true;
}

std::filesystem::path GameManagerData::FilePath() const {
    eng::AppServices* services = Services(*this);
    return services ? services->Paths().DataDir() / filename : std::filesystem::path(filename);
}

void GameManagerData::LoadColor() {
    for (std::size_t i = 0; i < gameData.ColorDatas.size() && i < colorList.size(); ++i)
        colorList[i] = eng::ParseHtmlColor("#" + gameData.ColorDatas[i].colorCode).value_or(eng::Color::White());
}

// ---------------------------------------------------------------- gold

int GameManagerData::GetGold() const { return std::max(playInfo.MyData.gold, 0); }

void GameManagerData::SetGold(int gold, bool add) {
    gold = std::max(gold, 0);
    if (add && gold > 6000) gold = 0;  // one addition brings at most 6000
    const long long result = static_cast<long long>(playInfo.MyData.gold) + (add ? gold : -gold);
    playInfo.MyData.gold = static_cast<int>(std::clamp<long long>(result, 0, INT32_MAX));
}

int GameManagerData::GetGoldCount() const { return std::max(playInfo.MyData.countGold, 0); }

void GameManagerData::SetGoldCount(int gold) {
    const long long sum = static_cast<long long>(playInfo.MyData.countGold) + gold;
    playInfo.MyData.countGold = static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX));
}

// ---------------------------------------------------------------- levels

namespace {
// The field of a stat kind, const or not as the record is.
template <typename Data>
auto LevelField(Data& d, int type) -> decltype(&d.level) {
    switch (type) {
        case 0: return &d.levelStr;
        case 1: return &d.levelAgi;
        case 2: return &d.levelVit;
        case 3: return &d.levelEng;
        case 4: return &d.level;
        case 5: return &d.levelMap;
        default: return nullptr;
    }
}
}  // namespace

int GameManagerData::GetLevel(int type) const {
    const int* field = LevelField(playInfo.MyData, type);
    return field ? std::max(*field, 0) : 1;
}

void GameManagerData::SetLevel(int type, int number) {
    int* field = LevelField(playInfo.MyData, type);
    if (!field) return;
    const long long sum = static_cast<long long>(std::max(number, 0)) + *field;
    *field = static_cast<int>(std::clamp<long long>(sum, 0, 99));
}

// ---------------------------------------------------------------- equipment

namespace {
template <typename Data>
auto EquipField(Data& d, int type) -> decltype(&d.hat) {
    switch (type) {
        case 0: return &d.hat;
        case 1: return &d.hatAva;
        case 2: return &d.weapon;
        case 3: return &d.weaponAva;
        case 4: return &d.glow;
        case 5: return &d.glowAva;
        case 6: return &d.weaponspear;
        case 7: return &d.weaponSpearAva;
        case 8: return &d.colorSelect;
        case 9: return &d.character;
        case 10: return &d.characterAva;
        default: return nullptr;
    }
}
}  // namespace

int GameManagerData::GetEquip(int type) const {
    const int* field = EquipField(playInfo.MyData, type);
    return field ? *field : 0;
}

void GameManagerData::SetEquip(int type, int number) {
    int* field = EquipField(playInfo.MyData, type);
    if (!field) return;
    // Odd slots are ownership masks and the character unlocks: they add.
    const bool adds = type == 1 || type == 3 || type == 5 || type == 7 || type == 10;
    *field = adds ? static_cast<int>(static_cast<unsigned>(*field) + static_cast<unsigned>(number)) : number;
}

// ---------------------------------------------------------------- potions, score, view coins

int GameManagerData::GetPotion() const { return std::max(playInfo.MyData.HPPotion, 0); }

void GameManagerData::SetHighScore(int highscore) { playInfo.MyData.highScore = std::max(highscore, 0); }

int GameManagerData::GetHighScore() const { return std::max(playInfo.MyData.highScore, 0); }

int GameManagerData::GetView() const { return std::clamp(playInfo.MyData.view, 0, 10); }

void GameManagerData::SetView(int num, bool add) {
    const int v = GetView();
    if (add) {
        if (v > 9) {
            GameMasterUI::DialogShowAnywhere("Your view coin is maximun");
            return;
        }
        playInfo.MyData.view = v + num;
    } else {
        if (v <= 0) {
            GameMasterUI::DialogShowAnywhere("You don't have enough coin");
            return;
        }
        playInfo.MyData.view = v - num;
    }
    WriteData();
}

// ---------------------------------------------------------------- timers

std::uint64_t GameManagerData::GetTimeChest(int type) const {
    const std::string& text = type == 1 ? playInfo.MyData.LastChestOpen : playInfo.MyData.timeView;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    return errno == ERANGE ? 0 : value;
}

void GameManagerData::SetTimeChest(const std::string& text, int type) {
    (type == 1 ? playInfo.MyData.LastChestOpen : playInfo.MyData.timeView) = text;
}

std::string GameManagerData::ClockCal(std::uint64_t oldTime, float msToWait, int show) const {
    eng::AppServices* services = Services(*this);
    const std::uint64_t now = services ? static_cast<std::uint64_t>(services->Clock().NowTicks()) : 0;
    return ClockCalAt(now, oldTime, msToWait, show);
}

std::string GameManagerData::ClockCalAt(std::uint64_t nowTicks, std::uint64_t oldTime, float msToWait, int show) {
    const double elapsed = static_cast<double>((nowTicks - oldTime) / 10000u);
    // A timer never started (tick 0) is centuries over; keep the seconds where an int can
    // hold them, so the text stays defined (callers show it only while time is left).
    const float s = std::clamp(static_cast<float>((msToWait - elapsed) / 1000.0), -2.0e9f, 2.0e9f);
    // Rounded once, before the split: rounding only the seconds would show 59.6 s as ":60"
    // instead of carrying it into the minutes (1:59:60 for two hours less 0.4 s).
    const long long total = std::llround(s);
    const long long h = total / 3600;
    const long long m = total % 3600 / 60;
    char part[48];
    std::string text;
    if (show == 3) {
        std::snprintf(part, sizeof part, "%lld:%02lld:", h, m);
        text = part;
    } else if (show >= 2) {
        std::snprintf(part, sizeof part, "%02lld:", m);
        text = part;
    }
    std::snprintf(part, sizeof part, "%02lld", total % 60);
    return text + part;
}

// ---------------------------------------------------------------- achievements

int* GameManagerData::AchievementCounter(int num) {
    MyAchievement& a = playInfo.MyAchi;
    int* enemies[] = {&a.enemy1, &a.enemy2, &a.enemy3, &a.enemy4, &a.enemy5, &a.enemy6, &a.enemy7, &a.enemy8, &a.enemy9};
    int* bosses[] = {&a.boss1, &a.boss2, &a.boss3, &a.boss4, &a.boss5, &a.boss6, &a.boss7, &a.boss8, &a.boss9};
    if (num >= 0 && num <= 8) return enemies[num];
    if (num >= 10 && num <= 18) return bosses[num - 10];
    switch (num) {
        case 21: return &a.gold;
        case 22: return &a.diamond;
        case 23: return &a.hp;
        case 24: return &a.mp;
        case 25: return &a.inc;
        case 99: return &a.dead;
        default: return nullptr;
    }
}

void GameManagerData::SetAchivement(int num) {
    if (int* counter = AchievementCounter(num))
        *counter = static_cast<int>(std::clamp<long long>(static_cast<long long>(*counter) + 1, 0, INT32_MAX));
}

void GameManagerData::SetCompletedAchi(const std::vector<int>& list) { playInfo.MyAchi.completed = list; }

MyAchievement& GameManagerData::GetAchivement() { return playInfo.MyAchi; }
