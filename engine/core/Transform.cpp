/*
 * Works out world values by recursing up the parent chain: each call asks the parent for its world
 * value and applies the local one, until an object without a parent, whose local and world values
 * agree. The setters go the other way and take the parent's share out of a world value before
 * storing it.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace eng {

glm::mat4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved: with scale 2 and position x = 5, local x
    // = 1 ends at 7.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    const Object* parent = m_owner->Parent();
    return parent ? parent->GetTransform().WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::RenderMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition + renderOffset);
    local *= glm::mat4_cast(localRotation *
                            glm::angleAxis(glm::radians(renderAngleOffset), glm::vec3(0.0f, 0.0f, 1.0f)));
    local = glm::scale(local, localScale);
    const Object* parent = m_owner->Parent();
    return parent ? parent->GetTransform().RenderMatrix() * local : local;
}

glm::vec3 Transform::Position() const {
    const Object* parent = m_owner->Parent();
    return parent ? parent->GetTransform().TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Object* parent = m_owner->Parent();
    localPosition = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    const Object* parent = m_owner->Parent();
    return parent ? parent->GetTransform().Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Object* parent = m_owner->Parent();
    // The inverse goes on the left to cancel the parent's turn: parent 30 degrees, world 90,
    // stored 60.
    localRotation = parent ? glm::inverse(parent->GetTransform().Rotation()) * world : world;
}

namespace {
// The angle comes back within -180..180, so 270 set reads as -90.
float ZAngle(const glm::quat& q) { return glm::degrees(glm::eulerAngles(q).z); }
glm::quat FromZAngle(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}
}  // namespace

float Transform::LocalAngle() const { return ZAngle(localRotation); }
void Transform::SetLocalAngle(float degrees) { localRotation = FromZAngle(degrees); }
float Transform::Angle() const { return ZAngle(Rotation()); }
void Transform::SetAngle(float degrees) { SetRotation(FromZAngle(degrees)); }

glm::vec3 Transform::LossyScale() const {
    const Object* parent = m_owner->Parent();
    return parent ? parent->GetTransform().LossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Needs non-zero scales up the chain; a zero scale has no inverse.
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace eng
