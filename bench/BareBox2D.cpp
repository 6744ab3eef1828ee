/*
 * Rebuilds a physics world body by body as a plain Box2D world, then steps it with the engine's
 * own iteration counts so the solver does the same number of passes. The copy is a snapshot: later
 * changes in the source do not reach it, and contacts are not carried over but found anew when it
 * steps.
 */
#include "bench/BareBox2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/PhysicsWorld.h"

namespace {

std::unique_ptr<b2World> CopyBodies(const b2World& from) {
    auto bare = std::make_unique<b2World>(from.GetGravity());
    bare->SetAllowSleeping(from.GetAllowSleeping());
    for (const b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.allowSleep = body->IsSleepingAllowed();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* copy = bare->CreateBody(&def);
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            // CreateFixture clones the shape, so the copy keeps no pointer into the source world.
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
            fixtureDef.density = fixture->GetDensity();
            fixtureDef.isSensor = fixture->IsSensor();
            fixtureDef.filter = fixture->GetFilterData();
            copy->CreateFixture(&fixtureDef);
        }
        // Has to follow the fixtures: CreateFixture recomputes the mass from the densities and
        // would overwrite a mass set earlier.
        if (body->GetType() == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
    }
    return bare;
}

}  // namespace

BareBox2D::LayerFilter::LayerFilter(const eng::PhysicsWorld& from) {
    for (int a = 0; a < eng::PhysicsWorld::kLayerCount; ++a)
        for (int b = 0; b < eng::PhysicsWorld::kLayerCount; ++b)
            if (from.LayersCollide(a, b)) m_rows[a] |= 1u << b;
}

bool BareBox2D::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const unsigned la = a->GetFilterData().categoryBits, lb = b->GetFilterData().categoryBits;
    // Layers 2 and 5 collide when bit 5 of m_rows[2] is set. The range test comes first, so a
    // layer of 32 or more collides with nothing and never indexes past the rows.
    return la < 32 && lb < 32 && (m_rows[la] >> lb & 1u) != 0;
}

BareBox2D::BareBox2D(eng::PhysicsWorld& from) : m_filter(from), m_world(CopyBodies(from.Box2D())) {
    // The world keeps only a pointer to the filter, so m_filter is declared before m_world and
    // outlives it.
    m_world->SetContactFilter(&m_filter);
}

void BareBox2D::Step(float seconds) {
    m_world->Step(seconds, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
}
