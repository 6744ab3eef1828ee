#pragma once
#include <string>
#include <vector>

#include "core/GM_CORE.h"
#include "enemies/Boss.h"
#include "enemies/BossBehaviours.h"
#include "enemies/JumpToPlay.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/JsonReader.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace boss_test {

constexpr std::uint32_t kGroundMask = (1u << 8) | (1u << 9);  // the stage's ground and platforms

// A state machine with one state per thing a boss can ask for, so a test sees by the states
// entered what the boss did: "Near" and "Far" are the two rows' actions, "Leap" the jump
// back, "Walk" the approach. Actions end their cycle after half a second; a leap that lands
// out of reach goes back to Idle, from where the boss walks in again.
inline std::shared_ptr<const eng::AnimatorController> CycleController() {
    static const char* const kController = R"({
      "parameters": [
        {"name": "onground", "type": "bool"}, {"name": "vspeed", "type": "float"},
        {"name": "hspeed", "type": "float"}, {"name": "move", "type": "bool"},
        {"name": "jump", "type": "trigger"}, {"name": "attack", "type": "trigger"},
        {"name": "wellcome", "type": "trigger"}, {"name": "chichchich", "type": "trigger"},
        {"name": "near", "type": "trigger"}, {"name": "far", "type": "trigger"}],
      "defaultState": "Arrive",
      "states": [
        {"name": "Arrive", "transitions": [{"to": "Welcome", "conditions": [["wellcome", "If"]]}]},
        {"name": "Welcome", "behaviours": [{"type": "BeWellCome"}],
         "transitions": [{"to": "Idle", "exitTime": 1.0, "conditions": []}]},
        {"name": "Idle", "behaviours": [{"type": "BossIdle"}],
         "transitions": [{"to": "Near", "conditions": [["near", "If"]]},
                         {"to": "Far", "conditions": [["far", "If"]]},
                         {"to": "Leap", "conditions": [["jump", "If"]]},
                         {"to": "Walk", "conditions": [["move", "If"]]},
                         {"to": "Over", "conditions": [["chichchich", "If"]]}]},
        {"name": "Walk", "behaviours": [{"type": "BossMove"}],
         "transitions": [{"to": "Idle", "conditions": [["move", "IfNot"]]}]},
        {"name": "Leap", "transitions": [{"to": "Far", "conditions": [["far", "If"]]},
                                         {"to": "Idle", "exitTime": 0.2, "conditions": [["onground", "If"], ["vspeed", "Less", 0.01]]}]},
        {"name": "Near", "behaviours": [{"type": "BossAttack"}, {"type": "BeResetBool"}],
         "transitions": [{"to": "Idle", "exitTime": 0.5, "conditions": []}]},
        {"name": "Far", "behaviours": [{"type": "BossAttack"}, {"type": "BeResetBool"}],
         "transitions": [{"to": "Idle", "exitTime": 0.5, "conditions": []}]},
        {"name": "Over"}]})";
    RegisterBossBehaviours();
    const eng::JsonDocument document(kController, "anim/test_boss.json");
    return eng::AnimatorController::FromJson(document.Root(), "test_boss", [](const std::string&) { return nullptr; });
}

// The stage as the game builds it with the swordsman on open ground, and a boss of the
// stage's size made in code `distance` units to the player's right, standing on the ground.
class BossTestStage : public fighter_test::FighterTestStage {
public:
    explicit BossTestStage(float distance = 8.0f, std::vector<RangeBoss> rows = {{2.0f, "near"}, {6.0f, "far"}}) {
        eng::Object* object = world.CreateObject("TestBoss");
        object->SetTag("Boss");
        object->SetLayer(fighter_test::kEnemyLayer);
        object->GetTransform().localPosition = {Position().x + distance, Position().y + 0.2f, 0.0f};
        auto* body = object->AddComponent<eng::Rigidbody2D>();
        body->SetConstraints(eng::Constraints2D::kFreezeRotation);
        body->SetSleepingAllowed(false);
        auto* box = object->AddComponent<eng::BoxCollider2D>();
        box->SetSize({1.0f, 2.0f});
        box->SetOffset({0.0f, 1.0f});
        boss = object->AddComponent<Boss>();
        boss->rangeBoss = std::move(rows);
        boss->movementSpeed = 4.0f;
        boss->smoothSpeed = 0.05f;
        boss->whatisGround = kGroundMask;
        boss->groundCheck1 = Point(*object, "GroundCheck1", {0.0f, 0.1f});
        boss->groundCheck2 = Point(*object, "GroundCheck2", {0.0f, -0.15f});
        boss->wallCheck = Point(*object, "WallCheck", {0.8f, 1.0f});
        leap = object->AddComponent<JumpToPlay>();
        animator = object->AddComponent<eng::Animator>();
        animator->SetController(CycleController());
        GM_CORE::Instance()->SetStatus(GM_CORE::GameStatus::BossBattle);
    }

    // Runs frames until the boss's welcome is over (at most `seconds`).
    void PassWelcome(float seconds = 3.0f) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !boss->canMove; ++i) Frames(1);
        EXPECT_TRUE(boss->canMove) << "the welcome ended";
    }
    float Distance() const { return std::fabs(boss->GetTransform().Position().x - Position().x); }
    int BossEntered(const std::string& state) const {
        int count = 0;
        for (const auto& line : Events("anim_state"))
            if (line["object"] == "TestBoss" && line["state"] == state) ++count;
        return count;
    }
    // Starts a cycle on row `row` as if it had been drawn.
    void ForceRow(int row) {
        boss->nextstage = false;
        boss->tempRange = row;
        boss->oneshot = true;
    }

    Boss* boss = nullptr;
    JumpToPlay* leap = nullptr;
    eng::Animator* animator = nullptr;

private:
    eng::Object* Point(eng::Object& parent, const std::string& name, glm::vec2 at) {
        eng::Object* point = world.CreateObject(name, &parent);
        point->GetTransform().localPosition = {at, 0.0f};
        return point;
    }
};

}  // namespace boss_test
