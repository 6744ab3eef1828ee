#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

// Reports how far the camera moved since the last frame, as old minus new position.
// Runs after the camera follower has placed the camera, so layers move in the same frame.
class ParallaxCamera : public eng::Cloneable<ParallaxCamera> {
public:
    using TranslateCallback = std::function<void(float deltaMovementX, float deltaMovementY)>;

    std::vector<TranslateCallback> onCameraTranslate;
    float oldPositionX = 0.0f;
    float oldPositionY = 0.0f;
    float tilt = 0.0f;

    void Start() override;
    void LateUpdate() override;
};
