/*
 * Keeps Box2D bodies and their objects' transforms in agreement, in both directions. Each body's
 * user data leads to a slot holding the transform last exchanged; an object that differs from it
 * was moved by game code. PushMovedTransforms belongs before the physics step: it teleports or
 * turns such bodies and gives those with a move target a velocity. PullPoses belongs after it: it
 * takes the borrowed velocities back and writes the new poses to the objects. WriteRenderOffsets
 * then places the drawing between the previous pose and the present one.
 */
#include "engine/physics/BodyRegistry.h"

#include <cmath>

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/Object.h"

namespace eng {

namespace {

Object* Resolve(Handle object) { return static_cast<Object*>(HandleTable::Get().Resolve(object)); }

// Box2D 2.4 offers user data through non-const accessors only.
std::uintptr_t SlotNumber(const b2Body& body) { return const_cast<b2Body&>(body).GetUserData().pointer; }

class WakeQuery : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->GetBody()->GetType() != b2_staticBody) fixture->GetBody()->SetAwake(true);
        // True tells Box2D to go on, so the query reaches every overlapping fixture and not just
        // the first.
        return true;
    }
};

float ZAngle(const glm::quat& rotation) { return glm::eulerAngles(rotation).z; }

glm::quat FromZAngle(float radians) { return glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f)); }

// A body without fixtures also gives true, since nothing on it can collide.
bool TouchesOnlyAsTrigger(const b2Body& body) {
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (!fixture->IsSensor()) return false;
    return true;
}

}  // namespace

BodyRegistry::BodyRegistry(b2World& world, StaticSolids& statics) : m_world(world), m_statics(statics) {
    b2BodyDef def;
    def.type = b2_staticBody;
    // The anchor has no user data, so its slot number is 0 and ObjectOf gives an empty handle for
    // it.
    m_anchor = m_world.CreateBody(&def);
}

b2Body* BodyRegistry::Create(const b2BodyDef& def, Handle object, float mass, bool sleepingAllowed) {
    std::uint32_t index;
    if (m_free.empty()) {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    } else {
        index = m_free.back();
        m_free.pop_back();
    }
    Slot& slot = m_slots[index];
    slot.object = object;
    slot.mass = mass;
    slot.moveTarget.reset();
    ReadTransform(slot);
    b2BodyDef placed = def;
    // Stored one higher than the index, because 0 stands for a body without a slot: index 0 is
    // kept as 1. It must be set before ApplyMass, which finds the slot through it.
    placed.userData.pointer = index + 1;
    placed.position.Set(slot.syncedPosition.x, slot.syncedPosition.y);
    placed.angle = ZAngle(slot.syncedRotation);
    placed.allowSleep = sleepingAllowed;
    slot.body = m_world.CreateBody(&placed);
    slot.previousPosition = slot.body->GetPosition();
    slot.previousAngle = slot.body->GetAngle();
    ApplyMass(*slot.body);
    return slot.body;
}

void BodyRegistry::Destroy(b2Body& body) {
    const auto index = static_cast<std::uint32_t>(SlotNumber(body) - 1);
    Slot& slot = m_slots[index];
    // Box2D destroys a body's joints along with it, so the locks must go first or their pointers
    // would dangle.
    slot.locks.Release(m_world);
    m_world.DestroyBody(&body);
    // A null body marks the slot as free for the loops over m_slots. The slot itself stays in
    // place, so the numbers held by other bodies remain right.
    slot.body = nullptr;
    slot.object = Handle{};
    m_free.push_back(index);
}

BodyRegistry::Slot& BodyRegistry::SlotOf(const b2Body& body) { return m_slots[SlotNumber(body) - 1]; }

// Until the step runs, Box2D still reports the old angle of a body turned by TurnWithStep. This
// puts the coming angle in its place; the position needs no change, as the turn is about the
// body's origin.
b2Transform BodyRegistry::PoseAfterTurn(const b2Body& body) const {
    b2Transform pose = body.GetTransform();
    const std::uintptr_t slot = SlotNumber(body);
    if (slot != 0 && m_slots[slot - 1].turn) pose.q.Set(m_slots[slot - 1].turn->angle);
    return pose;
}

void BodyRegistry::ReadTransform(Slot& slot) {
    if (const Object* object = Resolve(slot.object)) {
        slot.syncedPosition = object->GetTransform().Position();
        slot.syncedRotation = object->GetTransform().Rotation();
    }
}

void BodyRegistry::Teleport(b2Body& body) {
    Slot& slot = SlotOf(body);
    ReadTransform(slot);
    body.SetTransform(b2Vec2(slot.syncedPosition.x, slot.syncedPosition.y), ZAngle(slot.syncedRotation));
    if (body.GetType() == b2_staticBody) m_statics.Invalidate();
    WakeTouching(body);
    // Comes after SetTransform because the new joints hold the body at its position at that
    // moment.
    slot.locks.Reanchor(m_world, *m_anchor, body);
    // With the previous pose equal to the present one, the body is not drawn sliding over from its
    // old place.
    slot.previousPosition = body.GetPosition();
    slot.previousAngle = body.GetAngle();
}

void BodyRegistry::PushMovedTransforms(float step) {
    for (Slot& slot : m_slots) {
        // A switched-off body is put where its object is when it is switched on again.
        if (!slot.body || !slot.body->IsEnabled()) continue;
        const Object* object = Resolve(slot.object);
        if (!object) continue;
        const Transform& transform = object->GetTransform();
        if (transform.Position() != slot.syncedPosition)
            Teleport(*slot.body);
        else if (transform.Rotation() != slot.syncedRotation && !TurnWithStep(slot, transform.Rotation(), step))
            Teleport(*slot.body);
        if (slot.moveTarget) {
            // Saved after any turn has added its push, so the saved velocity includes it.
            // PullPoses depends on this order.
            slot.velocityBeforeMove = slot.body->GetLinearVelocity();
            // This velocity covers the whole distance in one step: a target 2 units away with a
            // step of 0.02 gives 100 units per second.
            slot.body->SetLinearVelocity((1.0f / step) * (*slot.moveTarget - slot.body->GetPosition()));
        }
        slot.previousPosition = slot.body->GetPosition();
        if (!slot.turn) slot.previousAngle = slot.body->GetAngle();
    }
}

// Makes the coming step do the turn by adding just enough spin and velocity, instead of
// teleporting. False means nothing was changed and the caller has to teleport; true means
// PullPoses will take the additions back.
bool BodyRegistry::TurnWithStep(Slot& slot, const glm::quat& rotation, float step) {
    b2Body& body = *slot.body;
    // Nothing else may change the spin or the velocity during the step: no contact, lock or
    // damping, and no turn so large that Box2D would clamp it.
    constexpr float kFullTurn = 6.28318531f;
    // Comes to an eighth of a turn, 45 degrees, which is half of what Box2D allows in one step.
    constexpr float kLargestTurn = 0.25f * kFullTurn / 2.0f;
    if (body.GetType() != b2_dynamicBody || !body.IsFixedRotation() || slot.locks.LocksX() || slot.locks.LocksY() ||
        body.GetLinearDamping() != 0.0f || body.GetAngularDamping() != 0.0f || !TouchesOnlyAsTrigger(body))
        return false;
    const float angle = body.GetAngle();
    // Takes the short way round: from 3.1 to -3.1 the plain difference is -6.2, but the remainder
    // is about 0.083.
    const float delta = std::remainder(ZAngle(rotation) - angle, kFullTurn);
    if (std::abs(delta) > kLargestTurn) return false;
    const float turned = angle + delta;
    // Box2D turns a body about its centre of mass, which would swing an off-centre origin away.
    // The push moves the centre to where it must end up for the origin to stay put.
    const b2Vec2 turnedCentre = body.GetPosition() + b2Mul(b2Rot(turned), body.GetLocalCenter());
    const Turn turn{turned, delta / step, (1.0f / step) * (turnedCentre - body.GetWorldCenter())};
    // Fixed rotation keeps contacts from changing the spin, but Box2D still applies a spin that is
    // set directly.
    body.SetAngularVelocity(body.GetAngularVelocity() + turn.spin);
    body.SetLinearVelocity(body.GetLinearVelocity() + turn.push);
    slot.turn = turn;
    // Recorded at once, so the same rotation is not taken for a new change before the next step.
    slot.syncedRotation = rotation;
    // Drawn at the new angle at once, as after a teleport.
    slot.previousAngle = turned;
    return true;
}

void BodyRegistry::PullPoses() {
    for (Slot& slot : m_slots) {
        if (!slot.body) continue;
        // Undone in reverse order: restoring the saved velocity brings back the turn's push, which
        // is then subtracted below.
        if (slot.moveTarget) {
            slot.body->SetLinearVelocity(slot.velocityBeforeMove);
            slot.moveTarget.reset();
        }
        const bool turnedByGame = slot.turn.has_value();
        if (slot.turn) {
            slot.body->SetAngularVelocity(slot.body->GetAngularVelocity() - slot.turn->spin);
            slot.body->SetLinearVelocity(slot.body->GetLinearVelocity() - slot.turn->push);
            slot.turn.reset();
        }
        if (slot.body->GetType() == b2_staticBody || !slot.body->IsEnabled()) continue;
        const b2Vec2 position = slot.body->GetPosition();
        const float angle = slot.body->GetAngle();
        // An unmoved body leaves its transform alone, so a body that rides on a moving
        // parent (an arrow stuck in a fighter) keeps its place on it.
        if (position == slot.previousPosition && angle == slot.previousAngle) continue;
        Object* object = Resolve(slot.object);
        if (!object) continue;
        Transform& transform = object->GetTransform();
        // Starts from the object's own position so that its z, which the physics does not know, is
        // kept.
        glm::vec3 world = transform.Position();
        world.x = position.x;
        world.y = position.y;
        transform.SetPosition(world);
        // Only a turn made by the step is written, so a rotation set by game code (a look
        // rotation out of the screen plane) survives bodies that do not turn.
        // A turn made for game code keeps the rotation game code gave.
        if (angle != slot.previousAngle && !turnedByGame) transform.SetRotation(FromZAngle(angle));
        // Reads back what the transform now reports rather than what was written:
        // PushMovedTransforms compares exactly and would take a rounding difference for a move by
        // game code.
        ReadTransform(slot);
    }
}

void BodyRegistry::WriteRenderOffsets(float interpolation) {
    const float behind = 1.0f - interpolation;
    for (Slot& slot : m_slots) {
        if (!slot.body || slot.body->GetType() == b2_staticBody) continue;
        Object* object = Resolve(slot.object);
        if (!object) continue;
        Transform& transform = object->GetTransform();
        // Moved by game code since the step, or out of the physics: drawn where it now is.
        if (!slot.body->IsEnabled() || transform.Position() != slot.syncedPosition ||
            transform.Rotation() != slot.syncedRotation) {
            transform.renderOffset = glm::vec3(0.0f);
            transform.renderAngleOffset = 0.0f;
            continue;
        }
        // With interpolation 0.25, a body that went from x = 2 to x = 4 lags by 0.75 * (2 - 4) =
        // -1.5 and is drawn at 2.5.
        const b2Vec2 lag = behind * (slot.previousPosition - slot.body->GetPosition());
        // The lag is in world axes, while under a parent the offset is turned into the parent's
        // space. The w of 0 there keeps the parent's own position out of it.
        glm::vec3 offset(lag.x, lag.y, 0.0f);
        if (const Object* parent = object->Parent())
            offset = glm::vec3(glm::inverse(parent->GetTransform().WorldMatrix()) * glm::vec4(offset, 0.0f));
        transform.renderOffset = offset;
        transform.renderAngleOffset = glm::degrees(behind * (slot.previousAngle - slot.body->GetAngle()));
    }
}

void BodyRegistry::SetMass(b2Body& body, float mass) {
    SlotOf(body).mass = mass;
    ApplyMass(body);
}

// A mass of zero or less leaves the mass Box2D worked out from the fixtures. Adding a fixture with
// density makes Box2D work it out anew, so this has to run again afterwards for the set mass to
// hold.
void BodyRegistry::ApplyMass(b2Body& body) {
    const float mass = SlotOf(body).mass;
    if (mass <= 0.0f || body.GetType() != b2_dynamicBody) return;
    b2MassData data;
    body.GetMassData(&data);
    // Inertia grows in proportion: going from mass 2 to 4 turns an inertia of 3 into 6.
    if (data.mass > 0.0f) data.I *= mass / data.mass;
    data.mass = mass;
    body.SetMassData(&data);
}

void BodyRegistry::WakeTouching(b2Body& body) {
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
        return;
    }
    if (!body.IsEnabled()) return;  // no proxies, so it touches nothing
    // A static body cannot be awake itself, so whatever overlaps its fixtures' boxes is woken
    // instead. The boxes are wider than the shapes, so a close neighbour may wake too.
    WakeQuery wake;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            m_world.QueryAABB(&wake, fixture->GetAABB(child));
}

void BodyRegistry::SetAxisLocks(b2Body& body, bool lockX, bool lockY) {
    SlotOf(body).locks.Set(m_world, *m_anchor, body, lockX, lockY);
}

Handle BodyRegistry::ObjectOf(const b2Body& body) const {
    const std::uintptr_t slot = SlotNumber(body);
    return slot == 0 ? Handle{} : m_slots[slot - 1].object;
}

void BodyRegistry::MoveTo(b2Body& body, const glm::vec2& target) {
    // Only stored here, since the velocity depends on the step length known to
    // PushMovedTransforms. A second call before the step replaces the first target.
    SlotOf(body).moveTarget = b2Vec2(target.x, target.y);
    body.SetAwake(true);
}

}  // namespace eng
