#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/game/fighters/FighterTestStage.h"

// Enemies and bosses on the stage's platforms: they know they stand on one, also with only
// part of the body over its edge, and they come down to a player on the floor.
namespace {

using Status = GM_CORE::GameStatus;

const char* const kTemplates[] = {"EnemyStick", "EnemySpear",  "EnemyGiant",    "EnemyArcher",  "EnemyKnife",
                                  "EnemyBomber", "EnemyNinja", "EnemyShield",   "EnemyMage",    "BossKnight",
                                  "BossMinotaur", "BossArchie", "BossIceKing",  "BossReaper",   "BossBoomerang",
                                  "BossBrute",   "BossShadow", "BossBombKing"};

struct Span {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float Middle() const { return 0.5f * (left + right); }
};

Span SpanOf(const eng::Object& solid) {
    const auto* box = solid.GetComponent<eng::BoxCollider2D>();
    const glm::vec3 at = solid.GetTransform().Position();
    const glm::vec2 half = 0.5f * box->Size();
    return {at.x - half.x, at.x + half.x, at.y + box->Offset().y + half.y};
}

class PlatformStage : public fighter_test::FighterTestStage {
public:
    PlatformStage() {
        world.GetRandom().Seed(20261224);
        // The player only stands by: nothing a fighter does may end the run.
        player->healthStat.Initialize(1e7f);
        player->health = 1e7f;
        floor = SpanOf(*world.Find("Ground"));
        for (eng::Object* platform : world.Find("Platforms")->Children()) platforms.push_back(SpanOf(*platform));
    }

    // A copy of `name` with its feet `above` units over (x, y), fighting as the spawner makes it.
    Characters* Spawn(const std::string& name, float x, float y, float above = 0.3f) {
        eng::Object* original = world.FindTemplate(name);
        EXPECT_NE(original, nullptr) << name;
        if (!original) return nullptr;
        auto* fighter = original->GetComponent<Characters>();
        if (name.rfind("Boss", 0) == 0) fighter->isBoss = true;
        return world.Spawn(*original, {x, y + above, 0.0f})->GetComponent<Characters>();
    }
    static float HalfWidth(const Characters& fighter) {
        const auto* box = fighter.GetObject().GetComponent<eng::BoxCollider2D>();
        return 0.5f * box->Size().x * std::fabs(fighter.GetTransform().localScale.x);
    }
    // The reach up to which the fighter walks to the player: the close row a boss walks in
    // for, the last row at which an enemy stops.
    static float Reach(const Characters& fighter) {
        if (const auto* boss = fighter.GetObject().GetComponent<Boss>()) return boss->rangeBoss.front().distance;
        return fighter.GetObject().GetComponent<Enemy>()->rangeBoss.back().distance;
    }
    static float Feet(const Characters& fighter) { return fighter.GetTransform().Position().y; }
    bool OnFloor(const Characters& fighter) const { return fighter.onGround && std::fabs(Feet(fighter) - floor.top) < 0.1f; }

    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // A boss-type fighter's entrance, so it fights from then on.
    void PassWelcome(Characters& fighter) {
        EXPECT_TRUE(RunUntil(8.0f, [&] { return fighter.canMove; })) << fighter.GetObject().Name() << ": the entrance ends";
    }
    // The next cycle of a boss uses its close row, so it walks in to the player.
    void CloseRowNext(Characters& fighter) {
        auto* boss = fighter.GetObject().GetComponent<Boss>();
        if (!boss) return;
        ASSERT_TRUE(RunUntil(15.0f, [&] { return boss->nextstage; })) << fighter.GetObject().Name();
        boss->nextstage = false;
        boss->tempRange = 0;
        boss->oneshot = true;
    }

    Span floor;
    std::vector<Span> platforms;
};

TEST(PlatformGround, EveryFighterStandingOnAPlatformKnowsItIsOnTheGroundAlsoOverAnEdge) {
    for (const char* name : kTemplates) {
        PlatformStage stage;
        // Still fighters: the welcome waits, and enemies made during a boss battle stand until theirs.
        GM_CORE::Instance()->SetStatus(Status::BossBattle);
        const Span& low = stage.platforms.front();
        const Span& middle = stage.platforms[2];
        const Span& high = stage.platforms.back();
        Characters* probe = stage.Spawn(name, middle.Middle(), middle.top);
        ASSERT_NE(probe, nullptr);
        const float half = PlatformStage::HalfWidth(*probe);
        // Over an edge: the body's middle past it, a quarter of the body still on the platform.
        struct Case {
            const char* where;
            Characters* fighter;
            float top;
        };
        const std::vector<Case> cases = {
            {"in the middle", probe, middle.top},
            {"over the left edge", stage.Spawn(name, low.left - 0.5f * half, low.top), low.top},
            {"over the right edge", stage.Spawn(name, high.right + 0.5f * half, high.top), high.top},
        };
        stage.Frames(1);
        GM_CORE::Instance()->SetStatus(Status::BeforeGameStart);
        stage.Seconds(1.5f);
        for (const Case& c : cases) {
            EXPECT_NEAR(PlatformStage::Feet(*c.fighter), c.top, 0.05f) << name << " " << c.where << " rests on it";
            EXPECT_TRUE(c.fighter->onGround) << name << " " << c.where << " knows it stands";
            EXPECT_FALSE(c.fighter->canMove) << name << " still";
        }
    }
}

// The states a fighter passes through when it is not attacking.
bool Attacking(const std::string& state) {
    for (const char* other : {"Arrive", "Welcome", "Idle", "Walk", "Back", "Fall", "Hurt", "Cheer", "Dead"})
        if (state == other) return false;
    return true;
}

TEST(PlatformGround, EveryFighterWalkingToThePlayerBelowComesDownOrStrikesFromTheEdge) {
    for (const char* name : kTemplates) {
        // The player on the floor left of the middle platform: well beyond the fighter's
        // reach from the edge, or where the walk stops with the body's middle just past it.
        for (const bool overTheEdge : {false, true}) {
            PlatformStage stage;
            const Span& platform = stage.platforms[2];
            const bool boss = std::string(name).rfind("Boss", 0) == 0;
            if (boss) GM_CORE::Instance()->SetStatus(Status::BossBattle);
            Characters* fighter = stage.Spawn(name, platform.Middle(), platform.top, 1.0f);
            ASSERT_NE(fighter, nullptr);
            const float reach = PlatformStage::Reach(*fighter);
            const float half = PlatformStage::HalfWidth(*fighter);
            const float stop = overTheEdge ? platform.left - 0.25f * half : platform.left - half - 2.0f;
            stage.Teleport({stop - reach, stage.floor.top});
            if (boss) {
                stage.PassWelcome(*fighter);
                stage.CloseRowNext(*fighter);
            }
            const std::string object = fighter->GetObject().Name();
            const std::size_t seen = stage.Events("anim_state").size();
            auto struck = [&] {
                const std::vector<nlohmann::json> states = stage.Events("anim_state");
                for (std::size_t i = seen; i < states.size(); ++i)
                    if (states[i]["object"] == object && Attacking(states[i]["state"])) return true;
                return false;
            };
            const auto where = [&] {
                return std::string(name) + (overTheEdge ? " with the reach ending over the edge" : " walking off") +
                       ": x " + std::to_string(fighter->GetTransform().Position().x) + ", feet " +
                       std::to_string(PlatformStage::Feet(*fighter)) + ", on the ground " +
                       std::to_string(fighter->onGround);
            };
            if (overTheEdge)
                EXPECT_TRUE(stage.RunUntil(6.0f, struck)) << where();
            else
                EXPECT_TRUE(stage.RunUntil(6.0f, [&] { return stage.OnFloor(*fighter); })) << where();
        }
    }
}

// The stage's own fight: a boss that lands on any platform comes to the player on the floor
// and gets within its close reach, however its cycles are drawn.
TEST(PlatformGround, ABossLandingOnAnyPlatformReachesThePlayer) {
    const char* const bosses[] = {"BossKnight", "BossMinotaur",  "BossArchie", "BossIceKing", "BossReaper",
                                  "BossBoomerang", "BossBrute", "BossShadow", "BossBombKing"};
    for (const char* name : bosses) {
        for (std::size_t p = 0; p < 5; ++p) {
            PlatformStage stage;
            ASSERT_EQ(stage.platforms.size(), 5u);
            const Span platform = stage.platforms[p];
            GM_CORE::Instance()->SetStatus(Status::BossBattle);
            Characters* fighter = stage.Spawn(name, platform.Middle(), platform.top, 6.0f);
            ASSERT_NE(fighter, nullptr);
            const float reach = PlatformStage::Reach(*fighter);
            // On the floor beside the platform, on the stage's inner side of it.
            const float side = platform.Middle() < 0.0f ? 1.0f : -1.0f;
            const float edge = side > 0.0f ? platform.right : platform.left;
            stage.Teleport({edge + side * (reach + PlatformStage::HalfWidth(*fighter) + 2.0f), stage.floor.top});
            const bool reached = stage.RunUntil(90.0f, [&] {
                const float d = std::fabs(fighter->GetTransform().Position().x - stage.Position().x);
                return stage.OnFloor(*fighter) && d <= reach + 0.5f;
            });
            EXPECT_TRUE(reached) << name << " from platform " << p << ": x " << fighter->GetTransform().Position().x
                                 << ", feet " << PlatformStage::Feet(*fighter) << ", on the ground "
                                 << fighter->onGround << ", can move " << fighter->canMove;
        }
    }
}

}  // namespace
