#include "core/ParallaxLayer.h"

#include <cmath>

#include "engine/core/Object.h"

void ParallaxLayer::Start() {
    // A layer nearer than the stage is drawn larger, as it would look.
    if (parallaxFactor < 0.0f) GetTransform().localScale *= std::abs(parallaxFactor * 1.1f) + 1.0f;
}

void ParallaxLayer::Move(float deltaX, float deltaY) {
    GetTransform().localPosition.x -= parallaxFactor * deltaX;
    GetTransform().localPosition.y -= parallaxFactor * deltaY;
}
