#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParallaxCamera;
class ParallaxLayer;

// Hands the camera's movement to each of its child layers.
class ParallaxBackground : public eng::Cloneable<ParallaxBackground> {
public:
    eng::Ref<ParallaxCamera> parallaxCamera;
    std::vector<eng::Ref<ParallaxLayer>> parallaxLayers;

    void SetLayers();
    void Move(float deltaX, float deltaY);

    void Start() override;
};
