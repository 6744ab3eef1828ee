/*
 * Turns Box2D's contact callbacks into ContactEvent records in m_events, which a later delivery
 * reads. Start fills in what both kinds of callback share: collider handles and body objects,
 * looked up in the two registries. BeginContact adds geometry and velocity for solid contacts,
 * while EndContact records triggers only.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/BodyRegistry.h"
#include "engine/physics/FixtureRegistry.h"

namespace eng {

namespace {
bool IsTrigger(const b2Contact& contact) {
    return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
}
}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    const b2Fixture& fa = *contact->GetFixtureA();
    const b2Fixture& fb = *contact->GetFixtureB();
    const bool trigger = IsTrigger(*contact);
    ContactEvent event =
        Start(trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, *contact);
    if (!trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        event.normal = manifold.normal;
        event.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < event.pointCount; ++i) event.points[i] = manifold.points[i];
        // A manifold without points leaves no contact point, so the speed is then measured at b's
        // centre of mass.
        const b2Vec2 at = event.pointCount > 0 ? manifold.points[0] : fb.GetBody()->GetWorldCenter();
        // Read here because the solver has not yet answered this contact: with a moving at (2, 0)
        // and b at rest, it records (-2, 0).
        event.relativeVelocity = fb.GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                 fa.GetBody()->GetLinearVelocityFromWorldPoint(at);
    }
    m_events.push_back(event);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    // Solid contacts have no end message.
    if (!IsTrigger(*contact)) return;
    m_events.push_back(Start(ContactEvent::Kind::TriggerExit, *contact));
}

// Looks everything up now, since a fixture may be gone or on another body by delivery.
ContactEvent ContactRecorder::Start(ContactEvent::Kind kind, const b2Contact& contact) const {
    const b2Fixture& fa = *contact.GetFixtureA();
    const b2Fixture& fb = *contact.GetFixtureB();
    ContactEvent event;
    event.kind = kind;
    event.a = m_fixtures.Owner(fa);
    event.b = m_fixtures.Owner(fb);
    event.bodyObjectA = m_bodies.ObjectOf(*fa.GetBody());
    event.bodyObjectB = m_bodies.ObjectOf(*fb.GetBody());
    return event;
}

}  // namespace eng
