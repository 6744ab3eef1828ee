/*
 * Spawns the packaged bosses on the real stage and makes each one play its attacks. BossOnStage
 * calls a boss in, waits for its entrance and runs frames until a condition holds, failing if the
 * boss leaves the stage. The tests wait for nextstage, which marks a boss free for a new cycle,
 * then write the wanted row into the boss instead of letting it draw one. What happened is read
 * from the event log, so a test notes the log's length first and looks only at later entries.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace {

using Status = GM_CORE::GameStatus;

// The packaged bosses on the real stage: each is called as the spawner calls a boss, makes
// its entrance, and then every row of its table is played to its end.
class BossOnStage : public fighter_test::FighterTestStage {
public:
    explicit BossOnStage(const std::string& name, float distance = 9.0f) {
        // A fixed seed makes the bosses' random choices the same on each run, so a failure can be
        // repeated.
        world.GetRandom().Seed(20261224);
        // The player only watches: nothing the boss does may end the run.
        player->healthStat.Initialize(1e7f);
        player->health = 1e7f;
        eng::Object* original = world.FindTemplate(name);
        EXPECT_NE(original, nullptr) << name;
        // With no template, object and fighter stay null. Tests must check object before calling
        // the other helpers, which use both without a check.
        if (!original) return;
        // The flag is set on the template so that the spawned copy already has it when it wakes.
        // The status also comes before the spawn, because the entrance remembers the current
        // status and puts it back, and PassWelcome expects BossBattle afterwards.
        original->GetComponent<Characters>()->isBoss = true;
        GM_CORE::Instance()->SetStatus(Status::BossBattle);
        // The boss appears 2 units above the player's height and has to drop to the ground before
        // its entrance.
        object = world.Spawn(*original, {Position().x + distance, Position().y + 2.0f, 0.0f});
        fighter = object->GetComponent<Characters>();
    }

    // The states this boss entered, in order.
    std::vector<std::string> States() const {
        // The list is built from the whole log on each call, so an earlier size stays valid as a
        // mark: entries are only added behind it.
        std::vector<std::string> states;
        for (const auto& line : Events("anim_state"))
            if (line["object"] == object->Name()) states.push_back(line["state"]);
        return states;
    }
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame. Leaving the stage ends the wait at once with a failure
        // of its own.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Frames(1);
            const glm::vec3 at = object->GetTransform().Position();
            // A NaN compares false with any limit and would slip past the range test, so
            // finiteness is checked first. The limit of 39.5 lies half a unit beyond the wall
            // faces at 39.
            if (!std::isfinite(at.x) || !std::isfinite(at.y) || std::fabs(at.x) > 39.5f) {
                ADD_FAILURE() << object->Name() << " left the stage at " << at.x << ", " << at.y;
                return false;
            }
        }
        return done();
    }
    void PassWelcome() {
        EXPECT_TRUE(RunUntil(6.0f, [&] { return fighter->canMove; })) << object->Name() << ": the entrance ends";
        EXPECT_EQ(GM_CORE::Instance()->CurrentStatus(), Status::BossBattle);
        EXPECT_EQ(Events("boss_entrance_begun").size(), 1u);
        EXPECT_EQ(Events("boss_entrance_ended").size(), 1u);
    }

    eng::Object* object = nullptr;
    Characters* fighter = nullptr;
};

// BossBrute is left out because it is an Enemy without a rangeBoss table; it has its own test
// below.
const char* const kBossTemplates[] = {"BossKnight",    "BossMinotaur", "BossArchie", "BossIceKing",
                                      "BossReaper",    "BossBoomerang", "BossShadow", "BossBombKing"};

TEST(BossTemplatesTest, EveryRowOfEveryBossIsPlayedToItsEnd) {
    for (const char* name : kBossTemplates) {
        BossOnStage stage(name);
        ASSERT_NE(stage.object, nullptr);
        auto* boss = stage.object->GetComponent<Boss>();
        ASSERT_NE(boss, nullptr) << name;
        ASSERT_GE(boss->rangeBoss.size(), 3u) << name;
        stage.PassWelcome();
        std::set<std::string> actions;
        for (std::size_t row = 0; row < boss->rangeBoss.size(); ++row) {
            const std::string trigger = boss->rangeBoss[row].action;
            // insert reports false for a trigger already seen. Two rows with the same action would
            // enter the same state, and the test could not tell which row was played.
            EXPECT_TRUE(actions.insert(trigger).second) << name << ": rows have different actions";
            ASSERT_TRUE(stage.RunUntil(20.0f, [&] { return boss->nextstage; })) << name << ": free for a cycle";
            // Takes the place of the boss's own draw: the cycle is marked busy, the row is set,
            // and oneshot lets its action start once. This must follow the wait above, or it would
            // cut into an action still running.
            boss->nextstage = false;
            boss->tempRange = static_cast<int>(row);
            boss->oneshot = true;
            // A row's first state is named after its trigger with a capital letter and a 0 added,
            // so a trigger "near" would be looked up as "Near0".
            std::string first = trigger;
            first[0] = static_cast<char>(std::toupper(first[0]));
            first += "0";
            // Marks the end of the log, so that an entry left by a cycle the boss drew itself
            // cannot count for this row.
            const std::size_t before = stage.States().size();
            auto entered = [&] {
                const std::vector<std::string> states = stage.States();
                for (std::size_t i = before; i < states.size(); ++i)
                    if (states[i] == first) return true;
                return false;
            };
            EXPECT_TRUE(stage.RunUntil(20.0f, entered)) << name << ": row " << row << " (" << trigger << ") starts";
            // The action must also set nextstage again; a row that starts but never does so would
            // leave the boss stuck.
            EXPECT_TRUE(stage.RunUntil(15.0f, [&] { return boss->nextstage; }))
                << name << ": row " << row << " (" << trigger << ") ends its cycle";
        }
    }
}

TEST(BossTemplatesTest, TheBruteIsAPlainEnemyThatPicksItsAttackByDistance) {
    BossOnStage stage("BossBrute", 12.0f);
    ASSERT_NE(stage.object, nullptr);
    auto* brute = stage.object->GetComponent<Enemy>();
    ASSERT_NE(brute, nullptr) << "a plain enemy fighter";
    EXPECT_FALSE(stage.fighter->canMove) << "it waits for its entrance";
    stage.PassWelcome();
    // Each pair is a distance and the state the brute should choose there. No row is forced, since
    // the choice itself is being tested.
    for (const auto& [distance, state] : {std::pair{2.0f, "Smash"}, {4.0f, "Sweep"}, {7.5f, "Toss"}}) {
        ASSERT_TRUE(stage.RunUntil(10.0f, [&] { return brute->nextstage; }));
        // The player is moved, not the brute, and always to its left. This waits until the brute
        // is free, so that the next choice is made from the new distance.
        stage.Teleport({stage.object->GetTransform().Position().x - distance, stage.Position().y});
        const std::size_t before = stage.States().size();
        EXPECT_TRUE(stage.RunUntil(6.0f, [&] {
            const std::vector<std::string> states = stage.States();
            for (std::size_t i = before; i < states.size(); ++i)
                if (states[i] == state) return true;
            return false;
        })) << "at " << distance << " it starts " << state;
    }
}

TEST(BossTemplatesTest, ArchiesVolleysSpreadLevelAndHigh) {
    BossOnStage stage("BossArchie");
    ASSERT_NE(stage.object, nullptr);
    auto* boss = stage.object->GetComponent<Boss>();
    stage.PassWelcome();
    // Row 1 is the level volley and row 2 the high one.
    for (const int row : {1, 2}) {
        ASSERT_TRUE(stage.RunUntil(20.0f, [&] { return boss->nextstage; }));
        const std::size_t before = stage.Events("projectile_launched").size();
        boss->nextstage = false;
        boss->tempRange = row;
        boss->oneshot = true;
        // Waits for the end of the cycle so that the later arrows are launched before the log is
        // read.
        ASSERT_TRUE(stage.RunUntil(20.0f, [&] { return boss->nextstage; }));
        std::vector<glm::vec2> velocities;
        const auto launched = stage.Events("projectile_launched");
        // Starts behind the earlier launches and keeps only arrows, so other projectiles do not
        // disturb the count of four.
        for (std::size_t i = before; i < launched.size(); ++i)
            if (launched[i]["template"] == "Arrow")
                velocities.push_back({launched[i]["velocity"][0].get<float>(), launched[i]["velocity"][1].get<float>()});
        ASSERT_EQ(velocities.size(), 4u) << "row " << row << ": the first arrow and three more";
        for (std::size_t k = 1; k < velocities.size(); ++k) {
            // Level volley: each arrow 1 unit/s steeper; high volley: each 1.5 units/s farther.
            const glm::vec2 step = velocities[k] - velocities[k - 1];
            if (row == 1) {
                EXPECT_NEAR(step.x, 0.0f, 1e-3f);
                EXPECT_NEAR(step.y, 1.0f, 1e-3f);
            } else {
                // Only the size of the sideways step is compared, because its sign depends on the
                // side the boss is facing.
                EXPECT_NEAR(std::fabs(step.x), 1.5f, 1e-3f);
                EXPECT_NEAR(step.y, 0.0f, 1e-3f);
            }
        }
    }
}

// The leap before a ranged row goes away from the player, unless the boss has its back to a
// wall: then it goes forward, over the player, instead of against the wall.
TEST(BossTemplatesTest, ABossLeapsBackInTheOpenAndForwardWithItsBackToTheWall) {
    const float wallFace = -39.0f;  // the left wall's inner side
    for (const char* name : kBossTemplates) {
        for (const bool atTheWall : {false, true}) {
            // Each boss gets a new stage for both places, so no leap or cooldown carries over from
            // one case to the other.
            BossOnStage stage(name, 3.0f);
            ASSERT_NE(stage.object, nullptr);
            auto* boss = stage.object->GetComponent<Boss>();
            stage.PassWelcome();
            ASSERT_TRUE(stage.RunUntil(20.0f, [&] { return boss->nextstage; })) << name;
            const auto* box = stage.object->GetComponent<eng::BoxCollider2D>();
            // The x scale can be negative when the boss is turned round, so its absolute value is
            // used to get half the real width.
            const float half = 0.5f * box->Size().x * std::fabs(stage.object->GetTransform().localScale.x);
            // Leaves a gap of 0.05 between box and wall: for a half width of 0.5 the centre is put
            // at -38.45.
            const float x = atTheWall ? wallFace + half + 0.05f : fighter_test::kOpenGroundX;
            const float feet = stage.object->GetTransform().Position().y;
            stage.object->GetTransform().SetPosition({x, feet, 0.0f});
            // The player stands 1.5 units to the right in both cases, so backward always means
            // toward the left wall and the sign of the movement tells the two leaps apart.
            stage.Teleport({x + 1.5f, stage.Position().y});
            boss->LookAtTarget();  // as it stands after walking up to the player
            // A ranged row with the player inside the close one: the leap comes first.
            ASSERT_FALSE(boss->jumpback);
            boss->nextstage = false;
            boss->tempRange = 1;
            boss->oneshot = true;
            ASSERT_TRUE(stage.RunUntil(1.0f, [&] { return boss->jumpback; })) << name << " leaps";
            // Measured after 0.3 seconds of flight, when the boss must be more than 0.5 units from
            // where it stood; the 0.05 gap at the wall is far too small to pass for a leap.
            stage.Seconds(0.3f);
            const float moved = stage.object->GetTransform().Position().x - x;
            if (atTheWall)
                EXPECT_GT(moved, 0.5f) << name << " leaps forward, off the wall";
            else
                EXPECT_LT(moved, -0.5f) << name << " leaps back, away from the player";
        }
    }
}

}  // namespace
