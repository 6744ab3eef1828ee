#pragma once
#include <cstdint>
#include <vector>

#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace eng {

// The solid fixtures of static bodies in a tree of their own, for the queries. A ground probe
// whose layers hold nothing that moves asks the few shapes of the stage instead of the whole
// broad phase, where a crowd of fighters, arrows and pick-ups overlaps every box around it;
// with a thousand fighters the probes cost more than the physics step.
//
// Rebuilt from the world when something it depends on has changed: the registries and the
// physics components report every fixture that comes, goes or changes, and every static body
// that moves, is switched on or off or changes type.
class StaticSolids {
public:
    StaticSolids() = default;
    StaticSolids(const StaticSolids&) = delete;
    StaticSolids& operator=(const StaticSolids&) = delete;

    // The tree must be built again before it answers.
    void Invalidate() { m_stale = true; }
    // The fixture came, went or changed (shape, sensor flag, layer).
    void FixtureChanged(const b2Fixture& fixture);
    // The body moved, was switched on or off, or changed type.
    void BodyChanged(const b2Body& body);

    // Whether no solid fixture on the mask's layers belongs to a body that can move, so that
    // the tree alone answers a query with that mask.
    bool Covers(const b2World& world, std::uint32_t layerMask);

    // Hands each fixture whose box overlaps `box` to `visit`, which returns false to stop.
    // Only after Covers.
    template <typename Visit>
    void Query(const b2AABB& box, Visit&& visit) const {
        Visitor<Visit> visitor{*this, visit};
        m_tree.Query(&visitor, box);
    }
    // The fixture of a proxy, for ray casts on Tree().
    b2Fixture& FixtureOf(int32 proxyId) const {
        return *static_cast<b2Fixture*>(m_tree.GetUserData(proxyId));
    }
    const b2DynamicTree& Tree() const { return m_tree; }

private:
    template <typename Visit>
    struct Visitor {
        const StaticSolids& index;
        Visit& visit;
        bool QueryCallback(int32 proxyId) { return visit(index.FixtureOf(proxyId)); }
    };

    void Rebuild(const b2World& world);
    void AddMovingLayer(const b2Fixture& fixture);

    b2DynamicTree m_tree;  // a proxy per static solid fixture, its user data the fixture
    std::vector<int32> m_proxies;
    std::uint32_t m_movingLayers = 0;  // layers with a solid fixture on a body that can move
    bool m_stale = true;
};

}  // namespace eng
