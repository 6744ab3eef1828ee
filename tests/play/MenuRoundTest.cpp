#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// The game as it runs with --autoplay --headless from the main menu, on a fresh save; the
// local clock stands still (the free spin comes once).
struct AutoplayFromTheMenu {
    explicit AutoplayFromTheMenu(std::uint32_t seed) {
        eng::Trace::SetFrame(0);
        display.headless = true;
        display.drawThisFrame = false;
        t.world.SetService<eng::Display>(&display);
        t.world.SetService<eng::AnimationLibrary>(&animations);
        eng::InstallEngineSystems(t.world, t.Services().Resources());
        InstallInputBindings(t.world, t.Services());
        t.world.GetRandom().Seed(seed);
        t.Services().SetAutoplay(true);
        t.world.LoadSceneNow(RegisterGameScenes(t.world, t.Services().Resources()));
    }
    // Plays until the stage opens, at most `frames` frames; false if it never did.
    bool PlayUntilTheStage(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            t.Frames(1);
            if (t.world.ActiveSceneName() == "Main") return true;
        }
        return false;
    }

    game_test::GameTestWorld t;
    eng::Display display;
    eng::AnimationLibrary animations{t.Services().Resources()};
};

// From the main menu with --autoplay: the bot's round in the menu, a level, back to the menu,
// and again; played until the stage opens on the third level, when both rounds are over and
// saved. The save then holds what the trace tells.
TEST(MenuRound, TheBotClearsTwoLevelsAndTheSaveHoldsWhatItEarnedAndSpent) {
    AutoplayFromTheMenu game(kSeed);
    game_test::GameTestWorld& t = game.t;
    ASSERT_EQ(t.world.ActiveSceneName(), "Menu");

    int doors = 0;
    bool thirdLevel = false;
    std::size_t seen = 0;
    for (int frame = 0; frame < kMaxFrames && !thirdLevel; ++frame) {
        t.Frames(1);
        for (; seen < t.trace.size(); ++seen) {
            const nlohmann::json& line = t.trace[seen];
            if (line["event"] == "door_taken" && line["newest"] == true) ++doors;
            if (line["event"] == "scene_loaded" && line["scene"] == "Main" && doors == 2) thirdLevel = true;
        }
    }
    ASSERT_TRUE(thirdLevel) << doors << " levels cleared in " << kMaxFrames << " frames, " << Count(t.trace, "status_changed")
                            << " status changes; pick another seed if the balance moved";

    // Each round between the fights did its chores: the free spin (once: the clock stands),
    // a claim, training, a purchase; and the bot went back to the menu after each level.
    EXPECT_EQ(Count(t.trace, "chest_spun"), 1);
    EXPECT_GE(Count(t.trace, "achievement_claimed"), 2);
    EXPECT_EQ(Count(t.trace, "fighter_trained"), 2) << "one level per map level cleared";
    EXPECT_GE(Count(t.trace, "item_bought"), 1);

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
// level: what it claims, trains and buys, and the gold it keeps. The free spin has just been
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
    for (const Case& c : cases) {
        AutoplayFromTheMenu game(kSeed);
        GameManagerData* menuRecord = GameManagerData::Instance();
        ASSERT_NE(menuRecord, nullptr);
        c.record(menuRecord->playInfo);
        menuRecord->playInfo.MyData.LastChestOpen = std::to_string(game_test::GameTestWorld::kNoonTicks);
        ASSERT_TRUE(game.PlayUntilTheStage(60 * 90)) << c.name << ": the bot never left the menu";
        EXPECT_EQ(Dealings(game.t.trace), c.dealings) << c.name;
        // The stage's record, read from the save the menu wrote.
        ASSERT_NE(GameManagerData::Instance(), nullptr);
        EXPECT_EQ(GameManagerData::Instance()->GetGold(), c.goldAfter) << c.name;
    }
}

}  // namespace
