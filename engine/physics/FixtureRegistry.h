#pragma once
#include <cstdint>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Handle.h"
#include "engine/physics/StaticSolids.h"

namespace eng {

class Collider2D;

// Names the collider behind each Box2D fixture. A fixture's user data holds a slot number
// here, never a pointer, and the slot holds the collider's handle, so an event about a
// collider that has gone meanwhile resolves to nothing instead of to freed memory.
class FixtureRegistry {
public:
    explicit FixtureRegistry(StaticSolids& statics) : m_statics(statics) {}

    b2Fixture* Create(b2Body& body, const b2FixtureDef& def, Handle collider);
    // Box2D reports the end of the fixture's contacts while it goes; the slot is freed after,
    // so those reports still name the collider.
    void Destroy(b2Fixture& fixture);

    Handle Owner(const b2Fixture& fixture) const;
    // Null once the collider has been destroyed.
    Collider2D* Collider(const b2Fixture& fixture) const;
    static Collider2D* Resolve(Handle collider);

    // Visits every collider that has a fixture. The visit must not create or destroy fixtures.
    template <typename F>
    void ForEachCollider(F&& visit) const {
        for (Handle owner : m_owners)
            if (Collider2D* collider = Resolve(owner)) visit(*collider);
    }

private:
    StaticSolids& m_statics;
    std::vector<Handle> m_owners;  // by slot; a null handle marks a free slot
    std::vector<std::uint32_t> m_free;
};

}  // namespace eng
