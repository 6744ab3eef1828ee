/*
 * Wraps one Box2D body, built from m_settings the first time Body finds a physics world. Setters
 * store the value first and then pass it to the body if there is one, so they also work
 * beforehand. Getters of motion and pose prefer the live body. Enabling, disabling and retyping
 * can end contacts, so those paths finish by delivering the recorded events. On destruction the
 * colliders move elsewhere before the body goes.
 */
#include "engine/physics/Rigidbody2D.h"

#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    // Dynamic leaves the switch by break, so a value outside the enum also ends up dynamic.
    return b2_dynamicBody;
}

b2Vec2 ToBox2D(const glm::vec2& v) { return b2Vec2(v.x, v.y); }

}  // namespace

// The physics world, body pointer and released flag keep their defaults, so the copy makes a body
// of its own.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Cloneable<Rigidbody2D>(other), m_settings(other.m_settings) {}

b2Body* Rigidbody2D::Body() {
    // Once released, no new body is made, even if a collider asks during teardown.
    if (m_body || m_released) return m_body;
    if (!m_physics) m_physics = GetWorld().GetSystem<PhysicsWorld>();
    if (!m_physics) return nullptr;
    b2BodyDef def;
    def.type = ToBox2D(m_settings.type);
    def.gravityScale = m_settings.gravityScale;
    def.linearVelocity = ToBox2D(m_settings.velocity);
    def.angularVelocity = glm::radians(m_settings.angularVelocity);
    def.fixedRotation = (m_settings.constraints & Constraints2D::kFreezeRotation) != 0;
    // A body first requested while the component is inactive starts disabled; OnEnable switches it
    // on later.
    def.enabled = m_settings.simulated && IsActiveAndEnabled();
    m_body = m_physics->Bodies().Create(def, GetObject().GetHandle(), m_settings.mass, m_settings.sleepingAllowed);
    // Needs m_body set. Rotation already matches the definition, so this mainly sets the axis
    // locks.
    ApplyConstraints();
    return m_body;
}

void Rigidbody2D::Awake() {
    if (!Body()) return;
    // Colliders below that woke first sit on a body further up or on static bodies of their own.
    for (Collider2D* collider : GetObject().GetComponentsInChildren<Collider2D>()) collider->FollowNearestBody();
}

void Rigidbody2D::OnEnable() { SetBodyEnabled(m_settings.simulated); }

void Rigidbody2D::OnDisable() { SetBodyEnabled(false); }

void Rigidbody2D::OnDestroy() {
    // Set before the colliders move, so that CarriesColliders already turns them away from this
    // body.
    m_released = true;
    if (!m_body) return;
    // Box2D destroys a body's remaining fixtures with it, so the colliders have to leave first.
    MoveCollidersToNearestBody();
    m_physics->Bodies().Destroy(*m_body);
    m_body = nullptr;
}

// Needs a live body. Returns a separate list because callers may change fixtures, which would
// break a walk along Box2D's own list.
std::vector<Collider2D*> Rigidbody2D::Colliders() const {
    std::vector<Collider2D*> riders;
    for (b2Fixture* fixture = m_body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (Collider2D* collider = m_physics->Fixtures().Collider(*fixture)) riders.push_back(collider);
    return riders;
}

void Rigidbody2D::MoveCollidersToNearestBody() {
    for (Collider2D* collider : Colliders()) collider->FollowNearestBody();
}

void Rigidbody2D::SetBodyEnabled(bool enabled) {
    // Repeated calls stop here, so contacts are not ended or begun again for nothing.
    if (!m_body || m_body->IsEnabled() == enabled) return;
    if (enabled) {
        // It, and its colliders' objects, may have been moved while off.
        m_physics->Bodies().Teleport(*m_body);
        for (Collider2D* collider : Colliders()) collider->RefreshShape();
    }
    // Comes after the pose and shapes are refreshed, as enabling enters the fixtures into the
    // broad phase where they then stand. Disabling destroys the contacts, whose trigger exits are
    // delivered below.
    m_body->SetEnabled(enabled);
    m_physics->Statics().BodyChanged(*m_body);
    m_physics->DeliverContacts();
}

glm::vec2 Rigidbody2D::Velocity() const {
    if (!m_body) return m_settings.velocity;
    const b2Vec2 v = m_body->GetLinearVelocity();
    return glm::vec2(v.x, v.y);
}

void Rigidbody2D::SetVelocity(const glm::vec2& velocity) {
    // Holds the last value set, not the simulated velocity, so a copy starts with this one.
    m_settings.velocity = velocity;
    if (m_body) m_body->SetLinearVelocity(ToBox2D(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return m_body ? glm::degrees(m_body->GetAngularVelocity()) : m_settings.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_settings.angularVelocity = degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_settings.gravityScale = scale;
    if (!m_body) return;
    m_body->SetGravityScale(scale);
    // Box2D does not wake a body for a new scale, so a sleeping one would go on hanging or
    // resting.
    m_body->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
    m_settings.mass = mass;
    if (m_body) m_physics->Bodies().SetMass(*m_body, mass);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    m_settings.type = type;
    if (!m_body || m_body->GetType() == ToBox2D(type)) return;
    m_body->SetType(ToBox2D(type));
    m_physics->Statics().Invalidate();
    // SetType makes Box2D recompute mass from the fixtures, so the configured mass is put back
    // before any contact handler runs.
    m_physics->Bodies().ApplyMass(*m_body);
    m_physics->DeliverContacts();
}

void Rigidbody2D::SetConstraints(unsigned constraints) {
    m_settings.constraints = constraints;
    if (m_body) ApplyConstraints();
}

void Rigidbody2D::ApplyConstraints() {
    const unsigned c = m_settings.constraints;
    const bool fixedRotation = (c & Constraints2D::kFreezeRotation) != 0;
    // SetFixedRotation clears the spin and recomputes the mass, so it is called only on a real
    // change, and the mass is applied again.
    if (m_body->IsFixedRotation() != fixedRotation) {
        m_body->SetFixedRotation(fixedRotation);
        m_physics->Bodies().ApplyMass(*m_body);
    }
    // Flags 5 (1 for X plus 4 for rotation) lock X, leave Y free and fix the rotation.
    m_physics->Bodies().SetAxisLocks(*m_body, (c & Constraints2D::kFreezePositionX) != 0,
                                     (c & Constraints2D::kFreezePositionY) != 0);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_settings.simulated = simulated;
    // Turning simulation on does not revive a body whose component or object is inactive.
    SetBodyEnabled(simulated && IsActiveAndEnabled());
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    m_settings.sleepingAllowed = allowed;
    if (m_body) m_body->SetSleepingAllowed(allowed);
}

bool Rigidbody2D::IsAwake() const { return m_body && m_body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

glm::vec2 Rigidbody2D::Position() const {
    if (!m_body) return glm::vec2(GetTransform().Position());
    const b2Vec2 p = m_body->GetPosition();
    return glm::vec2(p.x, p.y);
}

float Rigidbody2D::Rotation() const {
    return m_body ? glm::degrees(m_body->GetAngle()) : GetTransform().Angle();
}

// Dropped when there is no body. An impulse changes velocity at once (6 on a mass of 2 adds 3),
// while a force acts over the next step. Both wake the body, and Box2D ignores them on bodies that
// are not dynamic.
void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulseToCenter(ToBox2D(force), true);
    else
        m_body->ApplyForceToCenter(ToBox2D(force), true);
}

void Rigidbody2D::MovePosition(const glm::vec2& position) {
    if (m_body) m_physics->Bodies().MoveTo(*m_body, position);
}

}  // namespace eng
