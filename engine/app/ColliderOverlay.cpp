/*
 * Passes the outline of each shape in the world's physics system to a debug sink, coloured by
 * whether it is a trigger. The system is looked up on every call, and without one nothing is
 * drawn.
 */
#include "engine/app/ColliderOverlay.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeView.h"

namespace eng {

void ColliderOverlay::CollectDebugShapes(DebugShapeSink& sink) const {
    const PhysicsWorld* physics = m_world.GetSystem<PhysicsWorld>();
    if (!physics) return;
    physics->ForEachShape([&sink](const ShapeView& shape) {
        const Color color = shape.isTrigger ? Color{1.0f, 0.55f, 0.1f, 1.0f} : Color{0.2f, 0.85f, 0.3f, 1.0f};
        if (shape.kind == ShapeView::Kind::Circle) {
            sink.Circle(shape.center, shape.radius, color);
            return;
        }
        // Only the first vertexCount entries are copied, so the rest never reach the sink.
        std::vector<glm::vec2> points(shape.vertices.begin(), shape.vertices.begin() + shape.vertexCount);
        sink.Polyline(points, true, color);
    });
}

}  // namespace eng
