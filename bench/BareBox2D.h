#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

namespace eng {
class PhysicsWorld;
}

// A bare Box2D world holding copies of the engine world's bodies and fixtures: no contact
// listener, nothing of the engine. What the engine's physics is measured beside. It keeps
// the engine's layer matrix (the layer index sits in each fixture's categoryBits, which
// Box2D's own filter would read as bits: layer 0 would then touch nothing), so both sides
// find the same contacts; the few pair-wise ignores are not copied.
class BareBox2D {
public:
    explicit BareBox2D(eng::PhysicsWorld& from);
    BareBox2D(const BareBox2D&) = delete;
    BareBox2D& operator=(const BareBox2D&) = delete;

    void Step(float seconds);
    b2World& World() { return *m_world; }

private:
    class LayerFilter : public b2ContactFilter {
    public:
        explicit LayerFilter(const eng::PhysicsWorld& from);
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    private:
        std::array<std::uint32_t, 32> m_rows{};
    };

    LayerFilter m_filter;
    std::unique_ptr<b2World> m_world;
};
