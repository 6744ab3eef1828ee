#pragma once
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/ContactEvent.h"

namespace eng {

class BodyRegistry;
class FixtureRegistry;

// Box2D's contact listener. It runs while the world is locked (inside the step, or inside a
// fixture's or body's destruction), so it only appends what happened; the physics world
// delivers the events once Box2D has returned.
class ContactRecorder : public b2ContactListener {
public:
    ContactRecorder(const FixtureRegistry& fixtures, const BodyRegistry& bodies)
        : m_fixtures(fixtures), m_bodies(bodies) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<ContactEvent>& Events() { return m_events; }

private:
    ContactEvent Start(ContactEvent::Kind kind, const b2Contact& contact) const;

    const FixtureRegistry& m_fixtures;
    const BodyRegistry& m_bodies;
    std::vector<ContactEvent> m_events;
};

}  // namespace eng
