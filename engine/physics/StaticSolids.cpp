#include "engine/physics/StaticSolids.h"

#include <box2d/b2_body.h>

namespace eng {

namespace {
constexpr unsigned kLayers = 32;  // the layer index sits in categoryBits
}  // namespace

void StaticSolids::FixtureChanged(const b2Fixture& fixture) {
    if (fixture.GetBody()->GetType() == b2_staticBody)
        Invalidate();
    else
        AddMovingLayer(fixture);
}

void StaticSolids::BodyChanged(const b2Body& body) {
    if (body.GetType() == b2_staticBody) {
        Invalidate();
        return;
    }
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
        AddMovingLayer(*fixture);
}

// A moving solid that left its layer only makes queries ask the broad phase until the next
// rebuild; one that joined must be counted at once.
void StaticSolids::AddMovingLayer(const b2Fixture& fixture) {
    const unsigned layer = fixture.GetFilterData().categoryBits;
    if (!fixture.IsSensor() && layer < kLayers) m_movingLayers |= 1u << layer;
}

bool StaticSolids::Covers(const b2World& world, std::uint32_t layerMask) {
    if (m_stale) Rebuild(world);
    return (m_movingLayers & layerMask) == 0;
}

void StaticSolids::Rebuild(const b2World& world) {
    for (int32 proxy : m_proxies) m_tree.DestroyProxy(proxy);
    m_proxies.clear();
    m_movingLayers = 0;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;  // no proxies in the broad phase either
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            if (fixture->IsSensor()) continue;
            if (body->GetType() != b2_staticBody) {
                AddMovingLayer(*fixture);
                continue;
            }
            b2AABB box = fixture->GetAABB(0);
            for (int child = 1; child < fixture->GetShape()->GetChildCount(); ++child) box.Combine(fixture->GetAABB(child));
            m_proxies.push_back(m_tree.CreateProxy(box, const_cast<b2Fixture*>(fixture)));
        }
    }
    m_stale = false;
}

}  // namespace eng
