#include "fighters/Explosie_Move.h"

#include <cmath>

#include "data/GameManagerAudio.h"
#include "data/GameSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/ElementDame.h"
#include "fighters/ProjectileTrace.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kBlastRumble = 1.0f;  // a blast shakes the pad harder and longer than a hit
constexpr float kBlastRumbleSeconds = 0.3f;
}  // namespace

float Explosie_Move::LaunchSpeed(float g, float angleDegrees, float d, float y0) {
    const float angle = angleDegrees * kRadiansPerDegree;
    if (d <= 0.0f) return 0.0f;
    float rise = d * std::tan(angle) + y0;
    if (!(rise > 0.0f)) rise = d * std::tan(angle);
    const float v = (1.0f / std::cos(angle)) * std::sqrt(0.5f * (2.0f * g) * d * d / rise);
    return std::isfinite(v) ? v : 0.0f;
}

void Explosie_Move::Start() {
    myrb = GetObject().GetComponent<eng::Rigidbody2D>();
    Target = GetWorld().FindWithTag("Player");
    if (!myrb || !Target) return;
    const glm::vec3 bomb = GetTransform().Position();
    const glm::vec3 player = Target->GetTransform().Position();
    const float s = player.x > bomb.x ? 1.0f : -1.0f;
    const eng::PhysicsWorld* physics = GetWorld().GetSystem<eng::PhysicsWorld>();
    const float g = physics ? glm::length(physics->Gravity()) : 9.81f;
    const float d = glm::distance(glm::vec2(player.x, player.z), glm::vec2(bomb.x, bomb.z));
    const float y0 = bomb.y - player.y;
    const float v = LaunchSpeed(g, initialAngle, d, y0);
    const float angle = initialAngle * kRadiansPerDegree;
    // The throw (0, v sin θ, v cos θ) turned about the vertical by the unsigned angle from the
    // forward axis to the flat offset; in the plane of the stage that is a quarter turn.
    const glm::vec3 flat(player.x - bomb.x, 0.0f, player.z - bomb.z);
    const float turn = glm::length(flat) > 0.0f ? std::acos(glm::clamp(flat.z / glm::length(flat), -1.0f, 1.0f)) : 0.0f;
    const glm::vec3 launch = glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec3(0.0f, v * std::sin(angle), v * std::cos(angle));
    const glm::vec2 velocity(s * launch.x, launch.y);
    myrb->SetVelocity(velocity);
    TraceLaunch(GetObject(), velocity);
}

void Explosie_Move::OnCollisionEnter2D(const eng::Collision2D&) {
    // Two contacts in one step would burst it twice before it is gone.
    if (m_burst) return;
    m_burst = true;
    eng::World& world = GetWorld();
    GetObject().SetTag("Untagged");
    if (eng::Object* camera = world.FindWithTag("MainCamera"))
        if (auto* animator = camera->GetComponent<eng::Animator>()) animator->SetTrigger("camerashake");
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("Explosion");
    GameSettings::Rumble(world, kBlastRumble, kBlastRumbleSeconds);
    if (prefabsEffect) {
        eng::Object* blast = world.Spawn(*prefabsEffect, GetTransform().Position());
        // The thrower wrote its damage on the bomb; the blast is what hurts, so it takes it.
        if (const auto* carried = GetObject().GetComponent<ElementDame>())
            for (ElementDame* hurt : blast->GetComponentsInChildren<ElementDame>(true)) hurt->damage = carried->damage;
    }
    world.Destroy(&GetObject());
}
