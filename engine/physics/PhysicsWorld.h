#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <box2d/b2_world.h>
#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/physics/BodyRegistry.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/FixtureRegistry.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/ShapeView.h"
#include "engine/physics/StaticSolids.h"

namespace eng {

class Collider2D;

// The game's 2D physics: one Box2D world stepped at the fixed step, the layer matrix, the
// pair-wise ignores, the queries and the delivery of contact messages.
//
// Each fixed step: transforms that game code moved since the last step are pushed into their
// bodies (teleports; a trigger that never turns by itself is turned by the step), collider shapes follow their objects (turning round, animated hitboxes),
// Box2D steps (8 velocity, 3 position iterations), the bodies' poses go back into the
// transforms, and the contacts recorded during the step are delivered. Box2D's callbacks only
// record, so no game code ever runs while the Box2D world is locked: bodies can be created,
// removed and retyped from any hook, contact messages included.
//
// Contacts that end outside the step (a collider switched off or removed, a body retyped or
// switched off) are delivered at once to the sides still in the game. A removed object's
// colliders therefore give their partners a trigger exit while the removed collider can still
// be named; the removed side itself hears nothing.
//
// Queries (line cast, circle overlap) see solid colliders only, never triggers: the game's
// probes look for ground and walls, not for zones and pick-up areas.
class PhysicsWorld : public WorldSystem {
public:
    static constexpr int kLayerCount = CollisionFilter::kLayerCount;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec2 Gravity() const;
    void SetGravity(const glm::vec2& gravity);

    // Every pair of layers collides until the scene says otherwise.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return m_filter.LayersCollide(a, b); }
    // Also for a pair that already touches: it ends at the next step; restored, it begins
    // again within two steps if the two still overlap. Lasts while both colliders exist.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider2D& a, const Collider2D& b) const;

    // The closest solid collider on the segment whose layer is in the mask. A collider that
    // holds `from` is not hit (the line leaves it), so a probe may start inside its caster.
    std::optional<RaycastHit2D> Linecast(const glm::vec2& from, const glm::vec2& to,
                                         std::uint32_t layerMask = kAllLayers) const;
    // A solid collider in the mask that overlaps (or touches) the circle, or null.
    Collider2D* OverlapCircle(const glm::vec2& center, float radius, std::uint32_t layerMask = kAllLayers) const;
    std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& center, float radius,
                                              std::uint32_t layerMask = kAllLayers) const;

    // Every collider taking part, in world units, for a debug overlay.
    void ForEachShape(const std::function<void(const ShapeView&)>& visit) const;

    // ---- WorldSystem
    void FixedStep(World& world, float step) override;
    // Writes each moving body's drawn offset between its last two poses.
    void Animate(World& world, float deltaTime) override;
    // Layer changes refilter the object's colliders. (Active flags reach the components' own
    // enable and disable hooks, which add and remove bodies and fixtures.)
    void OnObjectChanged(Object& object) override;

    // ---- for the physics components, and for tools that inspect or step Box2D directly
    b2World& Box2D() { return m_world; }
    FixtureRegistry& Fixtures() { return m_fixtures; }
    BodyRegistry& Bodies() { return m_bodies; }
    StaticSolids& Statics() { return m_statics; }
    // Delivers what Box2D recorded; call after anything that may end contacts outside the step.
    void DeliverContacts() { m_dispatcher.Deliver(m_recorder.Events()); }
    void ForgetCollider(Handle collider) { m_filter.Forget(collider); }

private:
    template <typename Visit>
    void QueryCircle(const glm::vec2& center, float radius, std::uint32_t layerMask, Visit&& visit) const;

    b2World m_world;
    mutable StaticSolids m_statics;  // rebuilt by the first query after a change
    FixtureRegistry m_fixtures;
    BodyRegistry m_bodies;
    CollisionFilter m_filter;
    ContactRecorder m_recorder;
    ContactDispatcher m_dispatcher;
};

}  // namespace eng
