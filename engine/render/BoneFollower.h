#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

// Keeps its object on a bone of the Stickman on its parent object, so that what hangs
// below it (a weapon's picture and effect point, a hitbox, a glove effect) moves with the
// posed hand or head. Runs in LateUpdate, after animation has posed the figure; the
// object's local position (x, y; z is kept) and angle become the bone's frame in the
// figure, then `offset` and `angle` in that frame. A mirrored figure mirrors it too.
class BoneFollower : public Cloneable<BoneFollower> {
public:
    std::string bone;
    glm::vec2 offset{0.0f};
    float angle = 0.0f;  // degrees, relative to the bone

    void LateUpdate() override;
    // Places the object now, for use right after the pose changed outside animation.
    void Follow();
};

}  // namespace eng
