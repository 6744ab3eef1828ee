#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Object;

// Position, rotation and scale of an object relative to its parent. World values are
// derived through the parent chain on demand; the hierarchy is shallow, so no caching.
class Transform {
public:
    explicit Transform(Object& owner) : m_owner(&owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // Drawn-only displacement of this object, written by physics interpolation each frame so
    // bodies move smoothly between fixed steps; game logic never sees it.
    glm::vec3 renderOffset{0.0f};
    float renderAngleOffset = 0.0f;  // degrees

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    // The world matrix as drawn: WorldMatrix with every render offset up the chain applied.
    glm::mat4 RenderMatrix() const;

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    // Rotation about the screen normal, in degrees, as most 2D code wants it.
    float LocalAngle() const;
    void SetLocalAngle(float degrees);
    float Angle() const;
    void SetAngle(float degrees);
    // The product of the scales up the chain (no shear: 2D fighters only flip and scale).
    glm::vec3 LossyScale() const;

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Object& GetObject() const { return *m_owner; }

private:
    friend class Object;
    Object* m_owner;
};

}  // namespace eng
