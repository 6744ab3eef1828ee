/*
 * Answers whether two fixtures may meet, from a symmetric layer matrix and a set of ignored
 * collider pairs. Layer changes are written to both rows and collider pairs are stored in one
 * fixed order, so the order of the arguments does not matter. The layer test comes first; owners
 * are looked up only while some pair is ignored.
 */
#include "engine/physics/CollisionFilter.h"

#include <iterator>

#include <box2d/b2_fixture.h>

#include "engine/physics/FixtureRegistry.h"

namespace eng {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < CollisionFilter::kLayerCount; }
}  // namespace

CollisionFilter::CollisionFilter(const FixtureRegistry& fixtures) : m_fixtures(fixtures) {
    // All bits set: every layer collides with every other until SetLayerCollision clears a pair.
    m_rows.fill(0xFFFFFFFFu);
}

bool CollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    if (!LayersCollide(fixtureA->GetFilterData().categoryBits, fixtureB->GetFilterData().categoryBits))
        return false;
    return m_ignored.empty() || !IsIgnored(m_fixtures.Owner(*fixtureA), m_fixtures.Owner(*fixtureB));
}

void CollisionFilter::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    const auto set = [collide](std::uint32_t& row, int bit) {
        row = collide ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(m_rows[a], b);
    set(m_rows[b], a);
}

bool CollisionFilter::LayersCollide(int a, int b) const {
    // With bit 5 of row 2 cleared, the shift leaves a lowest bit of 0 and layers 2 and 5 do not
    // collide. A layer out of range collides with nothing.
    return ValidLayer(a) && ValidLayer(b) && (m_rows[a] >> b & 1u) != 0;
}

void CollisionFilter::SetIgnored(Handle a, Handle b, bool ignored) {
    if (ignored)
        m_ignored.insert(Ordered(a, b));
    else
        m_ignored.erase(Ordered(a, b));
}

bool CollisionFilter::IsIgnored(Handle a, Handle b) const { return m_ignored.count(Ordered(a, b)) > 0; }

void CollisionFilter::Forget(Handle collider) {
    for (auto it = m_ignored.begin(); it != m_ignored.end();)
        it = it->low == collider || it->high == collider ? m_ignored.erase(it) : std::next(it);
}

CollisionFilter::Pair CollisionFilter::Ordered(Handle a, Handle b) {
    // The index decides and the generation breaks ties: indexes 7 and 3 are stored as low 3, high
    // 7 in either call order.
    const bool aFirst = a.index < b.index || (a.index == b.index && a.generation <= b.generation);
    return aFirst ? Pair{a, b} : Pair{b, a};
}

std::size_t CollisionFilter::PairHash::operator()(const Pair& pair) const {
    const HandleHash hash;
    return hash(pair.low) * 31u ^ hash(pair.high);
}

}  // namespace eng
