/*
 * Drives the boss's throwing states by hand: a test builds a projectile template, calls
 * OnStateEnter, then alternates stage frames with OnStateUpdate and looks at the copies that
 * appeared. The states write damage and launch values into the shared template, and a copy takes
 * what the template holds when it leaves, so the timing of orders against waits decides the
 * results. Copies are counted in the scene by tag, while damage and position are read back from
 * the template.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "enemies/BossRiseUp.h"
#include "enemies/BossThrow.h"
#include "enemies/BossThrowBack.h"
#include "fighters/Arrow.h"
#include "fighters/ElementDame.h"
#include "fighters/ElementRiseUp.h"
#include "fighters/SoulFindTarget.h"
#include "tests/game/enemies/BossTestStage.h"

namespace {

using boss_test::BossTestStage;

// A projectile template of the kind `T` that a throw state fills in before each copy.
template <typename T>
eng::Object* Projectile(BossTestStage& stage, const std::string& tag) {
    // Copies() searches for "Shot", so a template with another tag would leave its copies
    // uncounted. The tests read the thrower's damage back from the ElementDame added here.
    eng::Object* shot = stage.world.CreateTemplate("Shot");
    shot->SetTag(tag);
    shot->AddComponent<T>();
    shot->AddComponent<ElementDame>();
    return shot;
}

// The copies of `original` in the scene, in spawn order.
std::vector<eng::Object*> Copies(BossTestStage& stage, const eng::Object* original) {
    std::vector<eng::Object*> out;
    for (eng::Object* shot : stage.world.FindAllWithTag("Shot"))
        if (shot != original) out.push_back(shot);
    return out;
}

// Runs a state's frames as the animator would, with the frame's routines between them.
template <typename B>
void RunState(BossTestStage& stage, B& behaviour, float seconds) {
    // The division is cut to whole frames, so a run can end a little short of `seconds`. The
    // stage's frame goes first: an arrow ordered without delay leaves before the next update
    // overwrites the template.
    for (int i = 0; i < static_cast<int>(seconds / BossTestStage::kFrame); ++i) {
        stage.Frames(1);
        behaviour.OnStateUpdate(*stage.animator, {});
    }
}

TEST(BossThrowTest, AVolleySpreadsWhenEachArrowLeavesBeforeTheNextIsOrdered) {
    struct Case {
        const char* what;
        bool vertical;
        float delay;
        std::vector<glm::vec2> expected;  // for arrowFroce (10, 2), facing left at scale 1.5
    };
    const float s = -1.5f;
    // One arrow comes on top of countArrow = 3, hence four. Arrow k adds k to y, or k * s to x:
    // -15, -16.5, -18, -19.5. With a 0.3 s wait all are ordered before the first leaves, so each
    // takes the final y, 2 + 3 = 5.
    const Case cases[] = {
        {"spread along y", false, 0.0f, {{10 * s, 2}, {10 * s, 3}, {10 * s, 4}, {10 * s, 5}}},
        {"spread along x", true, 0.0f, {{10 * s, 2}, {10 * s + s, 2}, {10 * s + 2 * s, 2}, {10 * s + 3 * s, 2}}},
        {"ordered faster than they leave: all take the last", false, 0.3f,
         {{10 * s, 5}, {10 * s, 5}, {10 * s, 5}, {10 * s, 5}}},
    };
    for (const Case& c : cases) {
        BossTestStage stage(-6.0f);  // the player to the boss's right: the boss turns to face it below
        stage.Frames(2);
        stage.boss->GetTransform().localScale = {s, 1.5f, 1.0f};
        stage.boss->damage = 17.0f;
        BossThrow thrower;
        thrower.prefabsThrow = Projectile<Arrow>(stage, "Shot");
        thrower.isArrow = true;
        thrower.arrowFroce = {10.0f, 2.0f};
        thrower.countArrow = 3;
        thrower.arrowVertical = c.vertical;
        thrower.timedelay = c.delay;
        thrower.OnStateEnter(*stage.animator, {});
        RunState(stage, thrower, 0.7f);
        std::vector<glm::vec2> launched;
        for (eng::Object* shot : Copies(stage, thrower.prefabsThrow.Get()))
            launched.push_back(shot->GetComponent<Arrow>()->forceAngle);
        ASSERT_EQ(launched.size(), c.expected.size()) << c.what;
        for (std::size_t k = 0; k < launched.size(); ++k) {
            EXPECT_NEAR(launched[k].x, c.expected[k].x, 1e-4f) << c.what << ", arrow " << k;
            EXPECT_NEAR(launched[k].y, c.expected[k].y, 1e-4f) << c.what << ", arrow " << k;
        }
        EXPECT_EQ(thrower.prefabsThrow->GetComponent<ElementDame>()->damage, 17.0f) << "the thrower's damage";
    }
}

TEST(BossThrowTest, OneShotPerVisitWithoutVolleyAndNoneFromTheCount) {
    // isArrow is not set here, and countArrow = 3 then brings no further shots; with usedCount the
    // number shows only in countime.
    for (const bool usedCount : {false, true}) {
        BossTestStage stage(6.0f);
        stage.Frames(2);
        BossThrow thrower;
        thrower.prefabsThrow = Projectile<Arrow>(stage, "Shot");
        thrower.countArrow = 3;
        thrower.timedelay = 0.2f;
        thrower.usedCount = usedCount;
        thrower.OnStateEnter(*stage.animator, {});
        RunState(stage, thrower, 1.5f);
        EXPECT_EQ(Copies(stage, thrower.prefabsThrow.Get()).size(), 1u) << "counting mode launches nothing";
        EXPECT_EQ(thrower.countime, usedCount ? 3 : 0) << "the count climbs to countArrow only when counting";
    }
}

TEST(BossThrowBackTest, TheFanOfSoulsOpensFromBehindOverTheHeadToAhead) {
    struct Row {
        float k, theta, m;
    };
    // At scale 1 soul 1 hovers at (-4.5 cos 40°, 4.5 sin 40°), about (-3.45, 2.89), and soul 3 at
    // about (2.75, 4.76). Scale -2 mirrors and doubles x but leaves y alone.
    for (const Row& row : {Row{1, 40, 4.5f}, Row{2, 80, 5.0f}, Row{3, 120, 5.5f}}) {
        for (const float s : {1.0f, -2.0f}) {
            const glm::vec3 offset = BossThrowBack::HoverOffset(row.k, 3.0f, s);
            const float theta = row.theta * 0.017453292f;
            EXPECT_NEAR(offset.x, -row.m * std::cos(theta) * s, 1e-4f) << "soul " << row.k;
            EXPECT_NEAR(offset.y, row.m * std::sin(theta), 1e-4f) << "soul " << row.k;
        }
    }

    BossTestStage stage(6.0f);
    stage.Frames(2);
    BossThrowBack souls;
    souls.prefabsThrow = Projectile<SoulFindTarget>(stage, "Shot");
    souls.timedelay = 0.25f;
    souls.countArrow = 3.0f;
    souls.usedCount = true;
    souls.animBack = "far";
    souls.OnStateEnter(*stage.animator, {});
    RunState(stage, souls, 0.2f);
    EXPECT_TRUE(Copies(stage, souls.prefabsThrow.Get()).empty()) << "the first soul waits one delay";
    // 2.2 s in all has room for eight waits of 0.25 s, so three copies show that countArrow ends
    // the series.
    RunState(stage, souls, 2.0f);
    EXPECT_EQ(Copies(stage, souls.prefabsThrow.Get()).size(), 3u) << "three souls, then only the ask to end";
    EXPECT_EQ(souls.prefabsThrow->GetComponent<SoulFindTarget>()->direct, stage.boss->GetTransform().localScale.x);

    // The copy shares its template with `souls`, so the three earlier souls are still counted and
    // an unchanged 3 means no new one came.
    BossThrowBack idle = souls;
    idle.usedCount = false;
    idle.OnStateEnter(*stage.animator, {});
    RunState(stage, idle, 1.0f);
    EXPECT_EQ(Copies(stage, souls.prefabsThrow.Get()).size(), 3u) << "without usedCount it does nothing";
}

TEST(BossRiseUpTest, SpikesComeOneADelayApartFromTheBossesSide) {
    BossTestStage stage(6.0f);
    stage.Frames(2);
    BossRiseUp rise;
    rise.prefabsRiseUp = Projectile<ElementRiseUp>(stage, "Shot");
    rise.timedelay = 0.3f;
    rise.countRiseUp = 3;
    rise.animBack = "far";
    stage.boss->damage = 21.0f;
    rise.OnStateEnter(*stage.animator, {});
    RunState(stage, rise, 0.25f);
    EXPECT_TRUE(Copies(stage, rise.prefabsRiseUp.Get()).empty());
    // 0.25 + 0.55 = 0.8 s in total: past 0.3 and 0.6 s, short of the third spike at 0.9 s.
    RunState(stage, rise, 0.55f);
    EXPECT_EQ(Copies(stage, rise.prefabsRiseUp.Get()).size(), 2u) << "one at 0.3 s, one at 0.6 s";
    RunState(stage, rise, 2.0f);
    EXPECT_EQ(Copies(stage, rise.prefabsRiseUp.Get()).size(), 3u);
    EXPECT_EQ(rise.prefabsRiseUp->GetComponent<ElementRiseUp>()->pos, stage.boss->GetTransform().Position().x);
    EXPECT_EQ(rise.prefabsRiseUp->GetComponent<ElementDame>()->damage, 21.0f);
}

}  // namespace
