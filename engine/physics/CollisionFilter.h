#pragma once
#include <array>
#include <cstdint>
#include <unordered_set>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/Handle.h"

namespace eng {

class FixtureRegistry;

// Decides whether two fixtures may touch: their layers (kept as the layer index in
// b2Filter::categoryBits) must collide in the matrix, and the pair of colliders must not be
// ignored. Box2D calls ShouldCollide inside the step; it only reads.
class CollisionFilter : public b2ContactFilter {
public:
    static constexpr int kLayerCount = 32;

    explicit CollisionFilter(const FixtureRegistry& fixtures);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    void SetIgnored(Handle a, Handle b, bool ignored);
    bool IsIgnored(Handle a, Handle b) const;
    // Drops every pair naming a collider that is going away.
    void Forget(Handle collider);

private:
    struct Pair {
        Handle low;
        Handle high;
        bool operator==(const Pair&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const Pair& pair) const;
    };
    static Pair Ordered(Handle a, Handle b);

    const FixtureRegistry& m_fixtures;
    std::array<std::uint32_t, kLayerCount> m_rows;  // bit b of row a: layers a and b collide
    std::unordered_set<Pair, PairHash> m_ignored;
};

}  // namespace eng
