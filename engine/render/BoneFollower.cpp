/*
 * Each LateUpdate turns the bone's matrix from the parent's Stickman into this object's local
 * position and angle; without a figure or a matching bone the object stays put.
 */
#include "engine/render/BoneFollower.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Stickman.h"
#include "engine/render/View.h"

namespace eng {

void BoneFollower::LateUpdate() { Follow(); }

void BoneFollower::Follow() {
    const Object* parent = GetObject().Parent();
    const Stickman* figure = parent ? parent->GetComponent<Stickman>() : nullptr;
    if (!figure) return;
    const int index = figure->BoneIndex(bone);
    if (index < 0) return;
    const glm::mat3 placed = figure->BoneLocalMatrix(index) * Placement2D(offset, angle);
    Transform& transform = GetTransform();
    transform.localPosition = {placed[2][0], placed[2][1], transform.localPosition.z};
    // Only the matrix's x axis sets the angle.
    transform.SetLocalAngle(glm::degrees(std::atan2(placed[0][1], placed[0][0])));
}

}  // namespace eng
