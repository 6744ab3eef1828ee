#pragma once
#include "engine/core/Component.h"

// One layer of the background: 1 stays fixed on screen (far away), 0 fixed in the world,
// negative moves against the camera (nearer than the stage).
class ParallaxLayer : public eng::Cloneable<ParallaxLayer> {
public:
    float parallaxFactor = 0.0f;

    void Move(float deltaX, float deltaY);

    void Start() override;
};
