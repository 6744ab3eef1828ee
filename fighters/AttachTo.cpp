/*
 * Reparents an object, then writes back the world position and rotation read beforehand, since the
 * new parent may change them.
 */
#include "fighters/AttachTo.h"

#include "engine/core/Object.h"

void AttachTo(eng::Object& child, eng::Object& parent) {
    eng::Transform& transform = child.GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    child.SetParent(&parent);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
}
