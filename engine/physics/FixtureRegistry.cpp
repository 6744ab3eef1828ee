/*
 * Ties each Box2D fixture to its collider's handle through a slot number kept in the fixture's
 * user data. Create takes a slot, Owner and Collider read it back, and Destroy returns it for
 * reuse. Both changes are also reported to the static solids.
 */
#include "engine/physics/FixtureRegistry.h"

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace eng {

b2Fixture* FixtureRegistry::Create(b2Body& body, const b2FixtureDef& def, Handle collider) {
    std::uint32_t slot;
    if (m_free.empty()) {
        slot = static_cast<std::uint32_t>(m_owners.size());
        m_owners.push_back(collider);
    } else {
        slot = m_free.back();
        m_free.pop_back();
        m_owners[slot] = collider;
    }
    b2FixtureDef withSlot = def;
    // Stored one higher than the index: slot 0 is kept as 1, and readers subtract 1 again.
    withSlot.userData.pointer = slot + 1;  // 0 is Box2D's "no user data"
    b2Fixture* fixture = body.CreateFixture(&withSlot);
    m_statics.FixtureChanged(*fixture);
    return fixture;
}

void FixtureRegistry::Destroy(b2Fixture& fixture) {
    // Read first, because DestroyFixture frees the fixture.
    const std::uintptr_t slot = fixture.GetUserData().pointer;
    // Must come before DestroyFixture, while the reference is still valid.
    m_statics.FixtureChanged(fixture);
    fixture.GetBody()->DestroyFixture(&fixture);
    if (slot == 0) return;
    m_owners[slot - 1] = Handle{};
    m_free.push_back(static_cast<std::uint32_t>(slot - 1));
}

Handle FixtureRegistry::Owner(const b2Fixture& fixture) const {
    // Box2D 2.4 offers user data through a non-const accessor only.
    const std::uintptr_t slot = const_cast<b2Fixture&>(fixture).GetUserData().pointer;
    return slot == 0 ? Handle{} : m_owners[slot - 1];
}

Collider2D* FixtureRegistry::Collider(const b2Fixture& fixture) const { return Resolve(Owner(fixture)); }

Collider2D* FixtureRegistry::Resolve(Handle collider) {
    // Only colliders are registered here, so the component behind the handle is one.
    void* target = HandleTable::Get().Resolve(collider);
    return target ? static_cast<Collider2D*>(static_cast<Component*>(target)) : nullptr;
}

}  // namespace eng
