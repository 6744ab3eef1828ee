#include "fighters/GroundProbe.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "fighters/Characters.h"

namespace {
constexpr float kAirProbeRadius = 0.1f;
constexpr float kWallProbeRadius = 0.5f;

glm::vec2 At(const eng::Ref<eng::Object>& point) { return glm::vec2(point->GetTransform().Position()); }
}  // namespace

// The ground line, cast under the feet and again under both sides of the body. A fighter
// whose middle has passed a platform's edge still stands on its corner (it cannot tip); a
// line under the middle alone takes it for falling, and it then waits for a landing that
// never comes: an enemy holds back the attack it chose, the player cannot jump. Beside a
// wall the side casts run down along its face (Box2D keeps touching shapes a skin apart),
// so a wall is not ground.
bool StandsOnGround(const eng::PhysicsWorld& physics, const Characters& fighter) {
    const glm::vec2 from = At(fighter.groundCheck1);
    const glm::vec2 to = At(fighter.groundCheck2);
    if (physics.Linecast(from, to, fighter.whatisGround)) return true;
    const eng::Object& object = fighter.GetObject();
    const auto* body = object.GetComponent<eng::BoxCollider2D>();
    if (!body || body->IsTrigger()) return false;
    const float scale = object.GetTransform().localScale.x;
    const float middle = object.GetTransform().Position().x + body->Offset().x * scale;
    const float half = 0.5f * body->Size().x * std::fabs(scale);
    if (half <= 0.0f) return false;
    for (const float side : {-half, half}) {
        const glm::vec2 shift(middle + side - from.x, 0.0f);
        if (physics.Linecast(from + shift, to + shift, fighter.whatisGround)) return true;
    }
    return false;
}

void ProbeGround(Characters& fighter, bool& isAir, bool& isBlocked) {
    const auto* physics = fighter.GetWorld().GetSystem<eng::PhysicsWorld>();
    if (!physics) return;
    if (fighter.groundCheck1 && fighter.groundCheck2) fighter.onGround = StandsOnGround(*physics, fighter);
    if (fighter.groundCheck1)
        isAir = physics->OverlapCircle(At(fighter.groundCheck1), kAirProbeRadius, fighter.whatisGround) != nullptr;
    if (fighter.wallCheck)
        isBlocked = physics->OverlapCircle(At(fighter.wallCheck), kWallProbeRadius, fighter.whatisGround) != nullptr;
}
