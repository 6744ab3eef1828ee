/*
 * Spawns souls one at a time on a countdown, giving each its hover offset through the template
 * just before the copy is made. Without usedCount the updates do nothing, and animBack is not set
 * from here.
 */
#include "enemies/BossThrowBack.h"

#include <cmath>

#include "enemies/BehaviourOwner.h"
#include "enemies/TemplateField.h"
#include "engine/core/World.h"
#include "fighters/SoulFindTarget.h"

namespace {
constexpr float kFanDegrees = 120.0f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kNearest = 4.0f;
constexpr float kStep = 0.5f;
}  // namespace

void BossThrowBack::DeclareFields(eng::BehaviourFields& fields) {
    fields.Add("prefabsThrow", TemplateField::Reader(prefabsThrow));
    fields.Add("timedelay", timedelay);
    fields.Add("countArrow", countArrow);
    fields.Add("usedCount", usedCount);
    fields.Add("animBack", animBack);
}

// For n = 4 and s = 1, soul 1 gets 30 degrees at distance 4.5, about (-3.9, 2.25); soul 4 gets 120
// degrees at distance 6, about (3, 5.2). A negative s mirrors x.
glm::vec3 BossThrowBack::HoverOffset(float k, float n, float s) {
    const float theta = kFanDegrees / (n / k) * kDegToRad;
    const float m = kNearest + kStep * k;
    return {-m * std::cos(theta) * s, m * std::sin(theta), 0.0f};
}

void BossThrowBack::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) {
    countime = 0.0f;
    time = timedelay;
}

void BossThrowBack::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (!usedCount) return;
    eng::Object& owner = animator.GetObject();
    if (time > 0.0f) {
        time -= owner.GetWorld().GetTime().DeltaTime();
        return;
    }
    time = timedelay;
    if (countime >= countArrow) {
        animator.SetTrigger(animBack);
        return;
    }
    // Counted before use, so k starts at 1 and HoverOffset does not divide by zero. A missing
    // prefab still uses up a turn.
    countime += 1.0f;
    eng::Object* original = prefabsThrow.Get();
    if (!original) return;
    const float s = OwnerScaleX(animator);
    if (auto* soul = original->GetComponent<SoulFindTarget>()) {
        soul->Target = HoverOffset(countime, countArrow, s);
        soul->direct = s;
    }
    WriteThrowerDamage(animator, *original);
    owner.GetWorld().Spawn(*original, owner.GetTransform().Position());
}
