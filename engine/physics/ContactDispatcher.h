#pragma once
#include <vector>

#include "engine/physics/ContactEvent.h"

namespace eng {

class Collider2D;
class Component;
class Object;
struct Collision2D;

// Hands recorded contact events to the components concerned: those on each collider's
// object and on its body's object, when the object is active, not being removed, and the
// component enabled. Handlers may do anything outside Box2D's locks (spawn, remove, retype,
// switch colliders off); what they cause is appended and delivered in the same pass.
// An event whose collider has gone meanwhile is dropped.
class ContactDispatcher {
public:
    void Deliver(std::vector<ContactEvent>& events);

private:
    void Send(const ContactEvent& event);
    static Collision2D ViewFor(const ContactEvent& event, Collider2D& own, Collider2D& other, bool ownIsA);
    template <typename Call>
    static void ForEachReceiver(Collider2D& collider, Handle bodyObject, Call&& call);
    template <typename Call>
    static void ForEachComponent(Object& object, Call&& call);

    bool m_delivering = false;
};

}  // namespace eng
