#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/render/DebugShapeSource.h"

namespace eng {

// Feeds the render layer's collider overlay from the physics layer, so neither layer needs
// the other: solid colliders green, triggers orange.
class ColliderOverlay : public WorldSystem, public DebugShapeSource {
public:
    explicit ColliderOverlay(const World& world) : m_world(world) {}
    void CollectDebugShapes(DebugShapeSink& sink) const override;

private:
    const World& m_world;
};

}  // namespace eng
