#include "enemies/JumpToPlay.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void JumpToPlay::Start() {
    myrb = GetObject().GetComponent<eng::Rigidbody2D>();
    if (eng::Object* player = GetWorld().FindWithTag("Player")) Target = player;
}

std::optional<glm::vec2> JumpToPlay::LaunchVelocity(float g, float d, float h, float angleDegrees, float dir) {
    const float theta = angleDegrees * kDegToRad;
    const float c = std::cos(theta);
    const float t = std::tan(theta);
    auto speed = [&](float distance, float height) {
        return (1.0f / c) * std::sqrt(0.5f * g * distance * distance / (distance * t + height));
    };
    const float leap = std::max(d, kMinLeap);
    float v = speed(leap, h);
    // A landing just under the aim line needs a speed without bound (a leaper flung past the
    // stage's walls and the out-of-map zone, and a wave that never ends): one that high above
    // counts as out of reach too.
    if (!(leap * t + h > kReachable * leap * t) || !std::isfinite(v)) v = speed(leap, 0.0f);
    if (!std::isfinite(v) || !(v > 0.0f)) return std::nullopt;
    return glm::vec2(dir * v * c, v * std::sin(theta));
}

void JumpToPlay::JumptoObject() {
    eng::Rigidbody2D* body = myrb.Get();
    if (!body || !Target) return;
    const glm::vec3 player = Target->GetTransform().Position();
    const glm::vec3 self = GetTransform().Position();
    const float dir = player.x - self.x > 0.0f ? 1.0f : -1.0f;
    const float landing = player.x - kLandShort * dir;
    const float d = std::fabs(landing - self.x);
    const auto* physics = GetWorld().GetSystem<eng::PhysicsWorld>();
    const float g = (physics ? glm::length(physics->Gravity()) : 0.0f) * body->GravityScale();
    if (const auto velocity = LaunchVelocity(g, d, self.y - player.y, initialAngle, dir)) body->SetVelocity(*velocity);
}
