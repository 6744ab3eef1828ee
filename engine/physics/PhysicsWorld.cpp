#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_timer.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace eng {

namespace {

constexpr float kDefaultGravity = -9.81f;

b2Vec2 ToBox2D(const glm::vec2& v) { return b2Vec2(v.x, v.y); }
glm::vec2 FromBox2D(const b2Vec2& v) { return glm::vec2(v.x, v.y); }

bool Accepts(const b2Fixture& fixture, std::uint32_t layerMask) {
    return !fixture.IsSensor() && (layerMask >> fixture.GetFilterData().categoryBits & 1u) != 0;
}

// The closest hit on a ray among the solid fixtures in the mask. The mask is checked before
// the shape is cast against (b2World::RayCast casts first), so the arrows, pick-ups and zones a
// probe passes through cost nothing.
class ClosestSolid {
public:
    explicit ClosestSolid(std::uint32_t layerMask) : m_layerMask(layerMask) {}

    // The fraction returned clips the ray there, so the last hit kept is the closest.
    float Cast(const b2RayCastInput& input, b2Fixture& fixture, int32 child) {
        if (!Accepts(fixture, m_layerMask)) return input.maxFraction;
        b2RayCastOutput output;
        if (!fixture.RayCast(&output, input, child)) return input.maxFraction;
        hit = &fixture;
        hitPoint = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
        hitNormal = output.normal;
        hitFraction = output.fraction;
        return output.fraction;
    }

    b2Fixture* hit = nullptr;
    b2Vec2 hitPoint{0.0f, 0.0f};
    b2Vec2 hitNormal{0.0f, 0.0f};
    float hitFraction = 0.0f;

private:
    std::uint32_t m_layerMask;
};

// The ray walks the broad phase, a proxy per child shape.
struct BroadPhaseRay {
    const b2BroadPhase& broadPhase;
    ClosestSolid& closest;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        return closest.Cast(input, *proxy->fixture, proxy->childIndex);
    }
};

// The ray walks the static solids, a proxy per fixture.
struct StaticRay {
    const StaticSolids& statics;
    ClosestSolid& closest;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        b2Fixture& fixture = statics.FixtureOf(proxyId);
        b2RayCastInput clipped = input;
        for (int32 child = 0; child < fixture.GetShape()->GetChildCount(); ++child)
            clipped.maxFraction = closest.Cast(clipped, fixture, child);
        return clipped.maxFraction;
    }
};

// Hands each fixture whose box overlaps the query's to `visit`, which returns false to stop.
template <typename Visit>
class BoxQuery : public b2QueryCallback {
public:
    explicit BoxQuery(Visit& visit) : m_visit(visit) {}
    bool ReportFixture(b2Fixture* fixture) override { return m_visit(*fixture); }

private:
    Visit& m_visit;
};

template <typename Visit>
void QueryBox(const b2World& world, const b2Vec2& lower, const b2Vec2& upper, Visit visit) {
    BoxQuery<Visit> query(visit);
    b2AABB box;
    box.lowerBound = lower;
    box.upperBound = upper;
    world.QueryAABB(&query, box);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : m_world(b2Vec2(0.0f, kDefaultGravity)),
      m_fixtures(m_statics),
      m_bodies(m_world, m_statics),
      m_filter(m_fixtures),
      m_recorder(m_fixtures, m_bodies) {
    m_world.SetContactFilter(&m_filter);
    m_world.SetContactListener(&m_recorder);
}

glm::vec2 PhysicsWorld::Gravity() const { return FromBox2D(m_world.GetGravity()); }

void PhysicsWorld::SetGravity(const glm::vec2& gravity) {
    m_world.SetGravity(ToBox2D(gravity));
    // Sleeping bodies would otherwise hang where they are.
    for (b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    m_filter.SetLayerCollision(a, b, collide);
    for (b2Body* body = m_world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            const int layer = fixture->GetFilterData().categoryBits;
            if (layer != a && layer != b) continue;
            fixture->Refilter();
            body->SetAwake(true);
        }
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    m_filter.SetIgnored(a.GetHandle(), b.GetHandle(), ignore);
    for (Collider2D* collider : {&a, &b}) {
        b2Fixture* fixture = collider->Fixture();
        if (!fixture) continue;
        fixture->Refilter();
        // A sleeping pair would not notice that it may touch again.
        if (!ignore) fixture->GetBody()->SetAwake(true);
    }
}

bool PhysicsWorld::IsIgnoringCollision(const Collider2D& a, const Collider2D& b) const {
    return m_filter.IsIgnored(a.GetHandle(), b.GetHandle());
}

std::optional<RaycastHit2D> PhysicsWorld::Linecast(const glm::vec2& from, const glm::vec2& to,
                                                   std::uint32_t layerMask) const {
    if (from == to) return std::nullopt;  // Box2D asserts on an empty ray
    ClosestSolid closest(layerMask);
    b2RayCastInput input;
    input.p1 = ToBox2D(from);
    input.p2 = ToBox2D(to);
    input.maxFraction = 1.0f;
    if (m_statics.Covers(m_world, layerMask)) {
        StaticRay ray{m_statics, closest};
        m_statics.Tree().RayCast(&ray, input);
    } else {
        BroadPhaseRay ray{m_world.GetContactManager().m_broadPhase, closest};
        ray.broadPhase.RayCast(&ray, input);
    }
    if (!closest.hit) return std::nullopt;
    RaycastHit2D hit;
    hit.collider = m_fixtures.Collider(*closest.hit);
    hit.point = FromBox2D(closest.hitPoint);
    hit.normal = FromBox2D(closest.hitNormal);
    hit.fraction = closest.hitFraction;
    hit.distance = closest.hitFraction * glm::length(to - from);
    return hit;
}

template <typename Visit>
void PhysicsWorld::QueryCircle(const glm::vec2& center, float radius, std::uint32_t layerMask, Visit&& visit) const {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    const b2Transform pose(ToBox2D(center), b2Rot(0.0f));
    const b2Vec2 reach(circle.m_radius, circle.m_radius);
    const auto test = [&](const b2Fixture& fixture) {
        if (!Accepts(fixture, layerMask)) return true;
        const b2Shape& shape = *fixture.GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, &shape, child, pose, fixture.GetBody()->GetTransform()))
                return visit(*m_fixtures.Collider(fixture));
        return true;
    };
    if (m_statics.Covers(m_world, layerMask)) {
        b2AABB box;
        box.lowerBound = pose.p - reach;
        box.upperBound = pose.p + reach;
        m_statics.Query(box, test);
    } else {
        QueryBox(m_world, pose.p - reach, pose.p + reach, test);
    }
}

Collider2D* PhysicsWorld::OverlapCircle(const glm::vec2& center, float radius, std::uint32_t layerMask) const {
    Collider2D* found = nullptr;
    QueryCircle(center, radius, layerMask, [&found](Collider2D& collider) {
        found = &collider;
        return false;
    });
    return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(const glm::vec2& center, float radius,
                                                        std::uint32_t layerMask) const {
    std::vector<Collider2D*> found;
    QueryCircle(center, radius, layerMask, [&found](Collider2D& collider) {
        found.push_back(&collider);
        return true;
    });
    return found;
}

void PhysicsWorld::ForEachShape(const std::function<void(const ShapeView&)>& visit) const {
    m_fixtures.ForEachCollider([&visit](const Collider2D& collider) {
        if (collider.Fixture()->GetBody()->IsEnabled()) visit(collider.View());
    });
}

void PhysicsWorld::FixedStep(World& world, float step) {
    m_bodies.PushMovedTransforms(step);
    // A switched-off body's shapes are brought up to date when it is switched on again.
    m_fixtures.ForEachCollider([](Collider2D& collider) {
        if (collider.Fixture()->GetBody()->IsEnabled()) collider.RefreshShape();
    });
    m_world.Step(step, kVelocityIterations, kPositionIterations);
    m_bodies.PullPoses();
    DeliverContacts();
}

void PhysicsWorld::Animate(World& world, float deltaTime) {
    m_bodies.WriteRenderOffsets(world.GetTime().Interpolation());
}

void PhysicsWorld::OnObjectChanged(Object& object) {
    for (const auto& component : object.Components())
        if (auto* collider = dynamic_cast<Collider2D*>(component.get())) collider->RefreshLayer();
}

}  // namespace eng

// Box2D times each step, island and sub-step for b2World::GetProfile, which the game never
// reads: a busy stage's few dozen islands make that hundreds of clock reads a step, a fifth of
// Box2D's time there. These take the place of the library's own timer (its calls to them go
// through the dynamic linker to the program's definitions; a static Box2D never pulls its own
// in), so every profile entry reads 0.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
