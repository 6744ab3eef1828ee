#include "core/ParallaxCamera.h"

#include "engine/core/Object.h"

void ParallaxCamera::Start() {
    const glm::vec3 at = GetTransform().Position();
    oldPositionX = at.x;
    oldPositionY = at.y + tilt;
}

// The camera as drawn: the follower puts it on the player's interpolated figure, and layers
// that move with it must follow the same picture or they shimmer.
void ParallaxCamera::LateUpdate() {
    const glm::vec3 at = GetTransform().Position() + GetTransform().renderOffset;
    const float x = at.x;
    const float y = at.y + tilt;
    if (x == oldPositionX && y == oldPositionY) return;
    for (const TranslateCallback& callback : onCameraTranslate) callback(oldPositionX - x, oldPositionY - y);
    oldPositionX = x;
    oldPositionY = y;
}
