/*
 * Hands queued contact events to the components on both sides. Deliver drains the queue, Send
 * resolves the two colliders and picks the callback, and ForEachReceiver reaches the components of
 * the collider's object and of its body's object. Handlers can change the queue and the component
 * lists while these are being walked, so both loops go by index and read the size anew.
 */
#include "engine/physics/ContactDispatcher.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FixtureRegistry.h"

namespace eng {

void ContactDispatcher::Deliver(std::vector<ContactEvent>& events) {
    // A handler that ends contacts lands here again: the running pass takes those events.
    if (m_delivering) return;
    m_delivering = true;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ContactEvent event = events[i];  // handlers may append, moving the vector
        Send(event);
    }
    // Cleared only after the loop, so indexes stay valid while handlers append; appended events go
    // out in this same pass.
    events.clear();
    m_delivering = false;
}

void ContactDispatcher::Send(const ContactEvent& event) {
    Collider2D* a = FixtureRegistry::Resolve(event.a);
    Collider2D* b = FixtureRegistry::Resolve(event.b);
    // When either collider no longer resolves, the event is dropped for both sides.
    if (!a || !b) return;
    switch (event.kind) {
        case ContactEvent::Kind::TriggerEnter:
            ForEachReceiver(*a, event.bodyObjectA, [b](Component& c) { c.OnTriggerEnter2D(*b); });
            ForEachReceiver(*b, event.bodyObjectB, [a](Component& c) { c.OnTriggerEnter2D(*a); });
            break;
        case ContactEvent::Kind::TriggerExit:
            ForEachReceiver(*a, event.bodyObjectA, [b](Component& c) { c.OnTriggerExit2D(*b); });
            ForEachReceiver(*b, event.bodyObjectB, [a](Component& c) { c.OnTriggerExit2D(*a); });
            break;
        case ContactEvent::Kind::CollisionEnter: {
            // Both views are built before any handler runs, so what A's handlers change does not
            // alter what B is told.
            const Collision2D forA = ViewFor(event, *a, *b, true);
            const Collision2D forB = ViewFor(event, *b, *a, false);
            ForEachReceiver(*a, event.bodyObjectA, [&forA](Component& c) { c.OnCollisionEnter2D(forA); });
            ForEachReceiver(*b, event.bodyObjectB, [&forB](Component& c) { c.OnCollisionEnter2D(forB); });
            break;
        }
    }
}

Collision2D ContactDispatcher::ViewFor(const ContactEvent& event, Collider2D& own, Collider2D& other, bool ownIsA) {
    // Box2D's normal points from A to B; each side is told the one pointing at itself.
    const float toOwn = ownIsA ? -1.0f : 1.0f;
    Collision2D view;
    view.collider = &other;
    view.ownCollider = &own;
    view.rigidbody = other.GetAttachedRigidbody();
    view.normal = toOwn * glm::vec2(event.normal.x, event.normal.y);
    view.pointCount = event.pointCount;
    for (int i = 0; i < event.pointCount; ++i) view.points[i] = glm::vec2(event.points[i].x, event.points[i].y);
    // The sign is opposite to the normal's. For an event with normal (1, 0) and relative velocity
    // (-3, 0), A is told (-1, 0) and (-3, 0), B is told (1, 0) and (3, 0).
    view.relativeVelocity = -toOwn * glm::vec2(event.relativeVelocity.x, event.relativeVelocity.y);
    return view;
}

template <typename Call>
void ContactDispatcher::ForEachReceiver(Collider2D& collider, Handle bodyObject, Call&& call) {
    Object& own = collider.GetObject();
    ForEachComponent(own, call);
    // Resolved after the own object's handlers ran, since they may have destroyed the body's
    // object. The comparison keeps a body on the same object from hearing the event twice.
    if (auto* body = static_cast<Object*>(HandleTable::Get().Resolve(bodyObject)))
        if (body != &own) ForEachComponent(*body, call);
}

template <typename Call>
void ContactDispatcher::ForEachComponent(Object& object, Call&& call) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    // Components added by a handler hear from the next event on.
    const std::size_t count = object.Components().size();
    // Both limits are needed: `count` leaves out components added meanwhile, and the current size
    // stops the loop from running past the end if handlers removed some.
    for (std::size_t i = 0; i < count && i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (component.IsEnabled()) call(component);
    }
}

}  // namespace eng
