#pragma once
#include <variant>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeView.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;

// A shape of the physics world. It becomes a fixture of the body of the nearest Rigidbody2D
// on its object or above it, or, with none, of a static body of its own. Its shape is laid
// out in its object's transform (position, rotation and scale, a negative x scale mirrors it)
// plus `offset`, relative to the body; when that relation changes (a fighter turns round, an
// animation moves a hitbox) the fixture follows at the next physics step. It takes part only
// while it is enabled and its object active; its layer is its object's layer. The body is
// chosen when it is switched on and when a Rigidbody2D above it comes or goes; re-parenting
// the object under another body takes effect the next time it is switched on.
// Triggers (isTrigger) are Box2D sensors: they report enter and exit and push nothing.
class Collider2D : public Component {
public:
    using Shape = std::variant<b2PolygonShape, b2CircleShape>;

    glm::vec2 Offset() const { return m_offset; }
    void SetOffset(const glm::vec2& offset);
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    const PhysicsMaterial2D& Material() const { return m_material; }
    // Applies to contacts that begin afterwards.
    void SetMaterial(const PhysicsMaterial2D& material);

    // The body it belongs to; null when it has a static body of its own.
    Rigidbody2D* GetAttachedRigidbody() const { return m_attached.Get(); }
    bool IsInPhysicsWorld() const { return m_fixture != nullptr; }
    // World box around the shape as of the last step; the object's position when the
    // collider takes no part.
    Bounds2D Bounds() const;
    // The shape in world units, for the debug overlay.
    ShapeView View() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- for the physics world and Rigidbody2D; none of these may run inside a Box2D callback
    // Rebuilds the shape in place when its frame on the body or its size changed.
    void RefreshShape();
    // Takes the object's current layer.
    void RefreshLayer();
    // Moves to the nearest body if that is no longer the one it is on (a Rigidbody2D came
    // or went).
    void FollowNearestBody();
    b2Fixture* Fixture() const { return m_fixture; }

protected:
    Collider2D() = default;
    // Copies the configuration; a copy starts outside the physics world.
    Collider2D(const Collider2D& other);
    // The shape for a layout of the collider's own space in the body's: column 0 and 1 are
    // the collider's x and y axes, column 2 its origin.
    virtual Shape MakeShape(const glm::mat3& toBody) const = 0;
    // Subclasses call this when their size changes.
    void ShapeChanged();

private:
    Rigidbody2D* NearestRigidbody() const;
    void Attach();
    void Detach();
    glm::mat3 ToBodyFrame(const b2Body& body) const;

    glm::vec2 m_offset{0.0f};
    bool m_isTrigger = false;
    PhysicsMaterial2D m_material;

    PhysicsWorld* m_physics = nullptr;
    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    Ref<Rigidbody2D> m_attached;
    bool m_bodyOnOwnObject = false;  // the body sits at this object's pose
    glm::mat3 m_builtFrame{1.0f};
    bool m_shapeDirty = false;
};

}  // namespace eng
