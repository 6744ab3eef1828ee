#include <gtest/gtest.h>

#include "enemies/EnemyBehaviours.h"
#include "enemies/Enemy_Throw.h"
#include "enemies/TemplateField.h"
#include "enemies/ThrowAim.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/JsonReader.h"
#include "fighters/ElementDame.h"
#include "tests/game/enemies/EnemyTestStage.h"

namespace {

using enemy_test::EnemyTestStage;

// The k-th arrow of a volley: k units per second more along y, or along x in the facing
// direction (s = -1: facing left).
TEST(EnemyThrow, VolleyVelocitiesSpreadAlongTheChosenAxis) {
    const glm::vec2 force{10.0f, 2.0f};
    struct Case {
        float s;
        bool alongX;
        std::vector<glm::vec2> velocities;  // k = 0 .. 3
    };
    const Case cases[] = {
        {1.0f, false, {{10, 2}, {10, 3}, {10, 4}, {10, 5}}},
        {-1.0f, false, {{-10, 2}, {-10, 3}, {-10, 4}, {-10, 5}}},
        {1.0f, true, {{10, 2}, {11, 2}, {12, 2}, {13, 2}}},
        {-1.0f, true, {{-10, 2}, {-11, 2}, {-12, 2}, {-13, 2}}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(VolleyVelocity(force, c.s, k, c.alongX), c.velocities[static_cast<std::size_t>(k)])
                << "s " << c.s << (c.alongX ? " along x" : " along y") << " k " << k;
}

// An enemy on the stage whose state machine throws when told: "throw" enters the state that
// carries the behaviour under test, "stop" leaves it.
class ThrowStage : public EnemyTestStage {
public:
    ThrowStage(bool isArrow, int countArrow, float timedelay) {
        enemy = SpawnEnemy(-4.0f);
        if (!enemy) return;
        enemy->canMove = false;
        Frames(1);
        enemy->canMove = false;
        // Launch velocities scale with the thrower's x scale; this one is of unit size.
        enemy->GetTransform().localScale = {1.0f, 1.0f, 1.0f};
        const std::string text = std::string(R"({
          "parameters": [{"name": "throw", "type": "trigger"}, {"name": "stop", "type": "trigger"},
                         {"name": "onground", "type": "bool"}, {"name": "vspeed", "type": "float"}],
          "states": [
            {"name": "Idle", "transitions": [{"to": "Throw", "conditions": [["throw", "If"]]}]},
            {"name": "Throw", "behaviours": [{"type": "Enemy_Throw", "fields": {
                "prefabsThrow": "Arrow", "arrowFroce": [10, 2], "arrowVertical": false,
                "isArrow": )") + (isArrow ? "true" : "false") + R"(, "countArrow": )" +
                                 std::to_string(countArrow) + R"(, "timedelay": )" + std::to_string(timedelay) +
                                 R"(}}],
             "transitions": [{"to": "Idle", "conditions": [["stop", "If"]]}]}]})";
        RegisterEnemyBehaviours();
        const eng::JsonDocument document(text, "anim/test_throw.json");
        TemplateField::Scope scope([this](const std::string& name) { return world.FindTemplate(name); });
        controller = eng::AnimatorController::FromJson(document.Root(), "test_throw",
                                                       [](const std::string&) { return nullptr; });
        enemy->anim->SetController(controller);
        Frames(1);
    }
    // The launch velocities of the arrows so far, in order.
    std::vector<glm::vec2> Launches() const {
        std::vector<glm::vec2> found;
        for (const auto& line : Events("projectile_launched"))
            if (line["template"] == "Arrow") found.emplace_back(line["velocity"][0].get<float>(), line["velocity"][1].get<float>());
        return found;
    }

    Enemy* enemy = nullptr;
    std::shared_ptr<const eng::AnimatorController> controller;
};

// Whatever countArrow holds, a visit without volley mode throws one projectile.
TEST(EnemyThrow, WithoutVolleyModeEachVisitThrowsOne) {
    ThrowStage t(false, 3, 0.2f);
    ASSERT_NE(t.enemy, nullptr);
    t.enemy->anim->SetTrigger("throw");
    t.Seconds(1.0f);
    EXPECT_EQ(t.Launches().size(), 1u);
}

// With a wait under one frame, each arrow leaves before the next one's velocity is written:
// the volley spreads. The enemy faces the player on its right (s = +1).
TEST(EnemyThrow, AShortDelayGivesEachArrowItsOwnVelocity) {
    ThrowStage t(true, 3, 0.01f);
    ASSERT_NE(t.enemy, nullptr);
    ASSERT_TRUE(t.enemy->faceRight);
    t.enemy->anim->SetTrigger("throw");
    t.Seconds(1.0f);
    EXPECT_EQ(t.Launches(), (std::vector<glm::vec2>{{10, 2}, {10, 3}, {10, 4}, {10, 5}}));
    const eng::Object* arrow = t.world.FindTemplate("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetComponent<ElementDame>()->damage, t.enemy->damage) << "the thrower's damage rides along";
}

// Ordered on consecutive frames, arrows that all wait longer than the volley takes leave with
// the template's last velocity.
TEST(EnemyThrow, ArrowsOrderedBeforeTheFirstWaitEndsAllTakeTheLastVelocity) {
    ThrowStage t(true, 3, 0.5f);
    ASSERT_NE(t.enemy, nullptr);
    t.enemy->anim->SetTrigger("throw");
    t.Seconds(1.0f);
    EXPECT_EQ(t.Launches(), (std::vector<glm::vec2>(4, glm::vec2(10, 5))));
}

// Leaving the state cuts the volley short; what was ordered still leaves.
TEST(EnemyThrow, LeavingTheStateCutsTheVolleyShort) {
    ThrowStage t(true, 10, 0.3f);
    ASSERT_NE(t.enemy, nullptr);
    t.enemy->anim->SetTrigger("throw");
    t.Frames(3);  // entered, then two more orders
    t.enemy->anim->SetTrigger("stop");
    t.Seconds(1.0f);
    const std::size_t launched = t.Launches().size();
    EXPECT_GE(launched, 3u);
    EXPECT_LT(launched, 11u);
    auto* behaviour = t.enemy->anim->GetBehaviour<Enemy_Throw>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(launched, static_cast<std::size_t>(behaviour->countime) + 1) << "every order leaves, no more";
}

}  // namespace
