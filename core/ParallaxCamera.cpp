#include "core/ParallaxCamera.h"

#include "engine/core/Object.h"

void ParallaxCamera::Start() {
    const glm::vec3 at = GetTransform().Position();
    oldPositionX = at.x;
    oldPositionY = at.y + tilt;
}

void ParallaxCamera::LateUpdate() {
    const glm::vec3 at = GetTransform().Position();
    const float x = at.x;
    const float y = at.y + tilt;
    if (x == oldPositionX && y == oldPositionY) return;
    for (const TranslateCallback& callback : onCameraTranslate) callback(oldPositionX - x, oldPositionY - y);
    oldPositionX = x;
    oldPositionY = y;
}
