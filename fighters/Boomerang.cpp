/*
 * Moves a thrown object out to a fixed point and back to the moving object tagged "Boss". Start
 * computes the target and runs Outbound, whose timer holds `go` true; Update reads `go` to choose
 * the leg. A catch and a removal both end in Finish, which acts once and settles the "throwback"
 * trigger on the boss's animator.
 */
#include "fighters/Boomerang.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "fighters/ProjectileTrace.h"

namespace {
// Never oversteps: from (0, 0) to (3, 4) with a step of 1, the offset is scaled by 1/5 to (0.6,
// 0.8).
glm::vec2 MoveTowards(glm::vec2 from, glm::vec2 to, float maxStep) {
    const glm::vec2 offset = to - from;
    const float distance = glm::length(offset);
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + offset * (maxStep / distance);
}

// Whether the animator's current state is left on the catch trigger: the boss is waiting.
bool WaitsForCatch(const eng::Animator& animator) {
    const auto& controller = animator.Controller();
    // A missing controller or parameter gives -1, which counts as not waiting.
    const int trigger = controller ? controller->FindParameter("throwback") : -1;
    if (trigger < 0) return false;
    const std::string_view current = animator.GetCurrentAnimatorStateInfo().name;
    const auto& states = controller->States();
    const auto state = std::find_if(states.begin(), states.end(),
                                    [current](const eng::AnimatorState& s) { return s.name == current; });
    if (state == states.end()) return false;
    return std::any_of(state->transitions.begin(), state->transitions.end(), [trigger](const eng::AnimatorTransition& t) {
        return std::any_of(t.conditions.begin(), t.conditions.end(),
                           [trigger](const eng::AnimatorCondition& c) { return c.parameter == trigger; });
    });
}
}  // namespace

void Boomerang::Start() {
    player = GetWorld().FindWithTag("Boss");
    go = false;
    if (!player) return;
    const float facing = player->GetTransform().localScale.x;
    // Mirrors only x. With the boss at (10, 0), facing -1 and a `moveTarget` of (5, 0), the target
    // is (5, 1).
    newPosition = Hand() + glm::vec2(moveTarget.x * facing, moveTarget.y);
    StartRoutine(Outbound());
    const glm::vec2 out = newPosition - glm::vec2(GetTransform().Position());
    TraceLaunch(GetObject(), glm::length(out) > 0.0f ? glm::normalize(out) * speedmov : glm::vec2(0.0f));
}

eng::Routine Boomerang::Outbound() {
    go = true;
    co_await eng::Wait(time);
    go = false;
}

glm::vec2 Boomerang::Hand() const {
    const glm::vec3 boss = player->GetTransform().Position();
    return {boss.x, boss.y + kHandHeight};
}

void Boomerang::Update() {
    eng::World& world = GetWorld();
    // Without its thrower (gone, or never there) nothing would ever catch it.
    if (!player) {
        world.Destroy(&GetObject());
        return;
    }
    const float deltaTime = world.GetTime().DeltaTime();
    if (itemToRotate) {
        eng::Transform& spin = itemToRotate->GetTransform();
        // `speedrot` is in full turns per second; the minus sign turns it clockwise.
        spin.SetLocalAngle(spin.LocalAngle() - 360.0f * speedrot * deltaTime);
    }
    eng::Transform& transform = GetTransform();
    const glm::vec3 at = transform.Position();
    const float step = speedmov * deltaTime;
    if (go) {
        // On reaching the target early, it hovers there until Outbound clears `go`. The z
        // coordinate is kept on both legs.
        transform.SetPosition({MoveTowards(glm::vec2(at), newPosition, step), at.z});
        return;
    }
    // Hand is read anew each frame, so the return follows a boss that moves.
    const glm::vec2 back = MoveTowards(glm::vec2(at), Hand(), step);
    transform.SetPosition({back, at.z});
    // The distance is taken from the boss's position, not the hand. At the hand it is
    // `kHandHeight`, 1.0, so `kCatchDistance` must stay above that for a catch.
    if (glm::distance(glm::vec2(player->GetTransform().Position()), back) >= kCatchDistance) return;
    Finish();
    if (itemToRotate) itemToRotate->SetActive(false);
    world.Destroy(&GetObject());
}

// Removed before the catch (the out-of-map zone, the end of the stage): a boss still waiting
// for it goes on as if it had caught it.
void Boomerang::OnDestroy() { Finish(); }

void Boomerang::Finish() {
    // Destroying the object after a catch leads to OnDestroy and a second call, which must not
    // touch the trigger again.
    if (m_finished) return;
    m_finished = true;
    eng::Animator* animator = player ? player->GetComponent<eng::Animator>() : nullptr;
    if (!animator || !animator->Controller()) return;
    if (WaitsForCatch(*animator))
        animator->SetTrigger("throwback");
    else
        animator->ResetTrigger("throwback");
}
