#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GM_CORE.h"
#include "data/GameManagerData.h"
#include "data/PlayInfoCodec.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineSystems.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Display.h"
#include "scenes/GameScenes.h"
#include "scenes/InputBindings.h"
#include "tests/game/GameTestWorld.h"

namespace {

// A seed on which the bot clears map levels 0 and 1 without a death as tuned today, in about
// five and a half minutes of play. The stage's balance moves what a seed does: when this one
// stops clearing both levels, pick another that does (the bot's run from the menu with
// --headless --autoplay --seed N --trace FILE shows where it stands).
constexpr std::uint32_t kSeed = 7;
constexpr int kMaxFrames = 60 * 60 * 15;  // fifteen minutes of play

// The save as --dump-save prints it: name=value, one field a line.
std::map<std::string, std::string> DumpedSave(const std::filesystem::path& file) {
    std::map<std::string, std::string> fields;
    const auto bytes = eng::ReadWholeFile(file, nullptr, kMaxSaveFileBytes);
    if (!bytes) return fields;
    const std::optional<PlayInfo> record = DecodePlayInfo(*bytes, nullptr);
    if (!record) return fields;
    for (const std::string& line : DumpPlayInfo(*record)) {
        const std::size_t eq = line.find('=');
        fields.emplace(line.substr(0, eq), line.substr(eq + 1));  // the first of a repeated name (gold) is the record's
    }
    return fields;
}

// The gold the trace says came in and went out.
struct Ledger {
    int earned = 0;
    int spent = 0;
};

Ledger GoldOf(const std::vector<nlohmann::json>& trace) {
    Ledger ledger;
    for (const nlohmann::json& line : trace) {
        const std::string event = line["event"];
        if (event == "pickup_collected" && line["type"] == 0) {
            const std::string text = line["text"];  // "+1 Gold"
            ledger.earned += std::stoi(text.substr(1));
        } else if (event == "achievement_claimed") {
            ledger.earned += line["gold"].get<int>();
        } else if (event == "chest_spun") {
            ledger.earned += line["gold"].get<int>();
            ledger.spent += line["price"].get<int>();
        } else if (event == "fighter_trained") {
            ledger.spent += line["price"].get<int>();
        } else if (event == "item_bought" && line["currency"] == "gold") {
            ledger.spent += line["price"].get<int>();
        }
    }
    return ledger;
}

int Count(const std::vector<nlohmann::json>& trace, const std::string& event) {
    int count = 0;
    for (const nlohmann::json& line : trace) count += line["event"] == event;
    return count;
}

// The game as it runs with --autoplay --headless, from the main menu unless another first
// scene is named, on a fresh save; the local clock stands still (the free spin comes once).
struct AutoplayRun {
    explicit AutoplayRun(std::uint32_t seed, const char* scene = nullptr, glm::ivec2 screen = {1280, 720}) {
        eng::Trace::SetFrame(0);
        display.headless = true;
        display.drawThisFrame = false;
        display.pixelWidth = screen.x;
        display.pixelHeight = screen.y;
        t.world.SetService<eng::Display>(&display);
        t.world.SetService<eng::AnimationLibrary>(&animations);
        eng::InstallEngineSystems(t.world, t.Services().Resources());
        InstallInputBindings(t.world, t.Services());
        t.world.GetRandom().Seed(seed);
        t.Services().SetAutoplay(true);
        const std::string menu = RegisterGameScenes(t.world, t.Services().Resources());
        t.world.LoadSceneNow(scene ? scene : menu);
    }
    // Plays until `done` holds for a new trace line, at most `frames` frames; false if it
    // never did.
    template <typename Done>
    bool PlayUntil(int frames, Done done) {
        for (int frame = 0; frame < frames; ++frame) {
            t.Frames(1);
            for (; m_seen < t.trace.size(); ++m_seen)
                if (done(t.trace[m_seen])) return true;
        }
        return false;
    }
    static bool StageLoaded(const nlohmann::json& line) { return line["event"] == "scene_loaded" && line["scene"] == "Main"; }

    game_test::GameTestWorld t;
    eng::Display display;
    eng::AnimationLibrary animations{t.Services().Resources()};

private:
    std::size_t m_seen = 0;
};

// From the main menu with --autoplay: the bot's round in the menu, a level, back to the menu,
// and again; played until the stage opens on the third level, when both rounds are over and
// saved. The save then holds what the trace tells.
TEST(MenuRound, TheBotClearsTwoLevelsAndTheSaveHoldsWhatItEarnedAndSpent) {
    AutoplayRun game(kSeed);
    game_test::GameTestWorld& t = game.t;
    ASSERT_EQ(t.world.ActiveSceneName(), "Menu");

    int doors = 0;
    const bool thirdLevel = game.PlayUntil(kMaxFrames, [&doors](const nlohmann::json& line) {
        if (line["event"] == "door_taken" && line["newest"] == true) ++doors;
        return doors == 2 && AutoplayRun::StageLoaded(line);
    });
    ASSERT_TRUE(thirdLevel) << doors << " levels cleared in " << kMaxFrames << " frames, " << Count(t.trace, "status_changed")
                            << " status changes; pick another seed if the balance moved";

    // Each round between the fights did its chores: the free spin (once: the clock stands),
    // a claim, training, a purchase; and the bot went back to the menu after each level.
    EXPECT_EQ(Count(t.trace, "chest_spun"), 1);
    EXPECT_GE(Count(t.trace, "achievement_claimed"), 2);
    EXPECT_EQ(Count(t.trace, "fighter_trained"), 2) << "one level per map level cleared";
    EXPECT_GE(Count(t.trace, "item_bought"), 1);
    int menus = 0;
    for (const nlohmann::json& line : t.Events("scene_loaded")) menus += line["scene"] == "Menu";
    EXPECT_EQ(menus, 3) << "the first, and one after each level";

    std::map<std::string, std::string> save = DumpedSave(t.DataDir() / "kzyumy0u");
    ASSERT_FALSE(save.empty()) << "no readable save";
    EXPECT_EQ(save["levelMap"], "2");
    EXPECT_EQ(save["level"], "3") << "trained to the newest level's number";
    const Ledger gold = GoldOf(t.trace);
    EXPECT_EQ(std::stoi(save["gold"]), gold.earned - gold.spent) << "earned " << gold.earned << ", spent " << gold.spent;
    const std::map<std::string, std::string> masks = {{"hat", "hatAva"}, {"weapon", "weaponAva"}, {"glove", "glowAva"}};
    for (const nlohmann::json& bought : t.Events("item_bought")) {
        const std::string kind = bought["kind"];
        const int index = bought["index"];
        EXPECT_EQ(std::stoll(save[masks.at(kind)]) >> index & 1, 1) << kind << " " << index << " bought but not owned";
    }
}


// What a round of the menu did to the gold, in the order it happened.
std::vector<std::string> Dealings(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> seen;
    for (const nlohmann::json& line : trace) {
        const std::string event = line["event"];
        if (event == "achievement_claimed")
            seen.push_back("claimed " + line["id"].dump() + " +" + line["gold"].dump());
        if (event == "fighter_trained") seen.push_back("trained to " + line["level"].dump() + " -" + line["price"].dump());
        if (event == "item_bought")
            seen.push_back("bought " + line["kind"].get<std::string>() + " " + line["index"].dump() + " -" +
                           line["price"].dump() + " " + line["currency"].get<std::string>());
        if (event == "chest_spun") seen.push_back("spun");
    }
    return seen;
}

// One round in the menu from a given record, until the bot has pressed start and picked the
// level: what it claims, trains and buys, and the gold it keeps, on a 4:3, a 16:9 and a 21:9
// screen (the shop's row shows fewer items on a narrow one). The free spin has just been
// taken in each (its two hours are not over), so no prize comes in by chance.
TEST(MenuRound, ARoundClaimsTrainsToTheMapAndBuysTheCheapestItemTheGoldCovers) {
    struct Case {
        const char* name;
        void (*record)(PlayInfo&);
        std::vector<std::string> dealings;
        int goldAfter;
    };
    const Case cases[] = {
        {"the cheapest item stands far along its row, past the shop's edge",
         [](PlayInfo& p) {
             p.MyData.gold = 1200;
             p.MyData.hatAva = 0x3f;  // hats 0-5 owned: the next is 1200
             p.MyData.weaponAva = 0x3f;  // swords 0-5: the next is 1100
             p.MyData.glowAva = 0xf;  // gloves 0-3: the next is 1500
         },
         {"bought weapon 6 -1100 gold"},
         100},
        {"training keeps up with the map and stops there; what is left buys nothing",
         [](PlayInfo& p) {
             p.MyData.gold = 40;
             p.MyData.levelMap = 3;
         },
         {"trained to 2 -10", "trained to 3 -11", "trained to 4 -11"},
         8},
        {"every reward is claimed first, and what it pays buys the cheapest item",
         [](PlayInfo& p) {
             p.MyAchi.boss1 = 1;  // one White Knight: 200
             p.MyAchi.dead = 5;   // five deaths: 50
         },
         {"claimed 21 +200", "claimed 33 +50", "bought hat 1 -150 gold"},
         100},
    };
    for (const glm::ivec2 screen : {glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(2560, 1080)})
        for (const Case& c : cases) {
            const std::string where = std::string(c.name) + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
            AutoplayRun game(kSeed, nullptr, screen);
            GameManagerData* menuRecord = GameManagerData::Instance();
            ASSERT_NE(menuRecord, nullptr);
            c.record(menuRecord->playInfo);
            menuRecord->playInfo.MyData.LastChestOpen = std::to_string(game_test::GameTestWorld::kNoonTicks);
            ASSERT_TRUE(game.PlayUntil(60 * 90, AutoplayRun::StageLoaded)) << where << ": the bot never left the menu";
            EXPECT_EQ(Dealings(game.t.trace), c.dealings) << where;
            // The stage's record, read from the save the menu wrote.
            ASSERT_NE(GameManagerData::Instance(), nullptr);
            EXPECT_EQ(GameManagerData::Instance()->GetGold(), c.goldAfter) << where;
        }
}

// The way back to the menu is only for a run that came through it: one opened on the stage
// (as the balance runs are) goes on from the door to the next level.
TEST(MenuRound, ARunOpenedOnTheStageGoesFromTheDoorToTheNextLevel) {
    AutoplayRun game(kSeed, "Main");
    ASSERT_NE(GM_CORE::Instance(), nullptr);
    GM_CORE::Instance()->CurrentGameLevel = 0;  // as --level 0 does, before the spawner's first frame
    bool door = false;
    std::string next;
    game.PlayUntil(kMaxFrames, [&](const nlohmann::json& line) {
        door = door || line["event"] == "door_taken";
        if (door && line["event"] == "scene_loaded") next = line["scene"];
        return !next.empty();
    });
    ASSERT_TRUE(door) << "the bot did not clear map level 0";
    EXPECT_EQ(next, "Main") << "after the door, the next stage and not the menu";
    EXPECT_EQ(GM_CORE::Instance()->CurrentGameLevel, 1);
}

}  // namespace
