#pragma once
#include <glm/glm.hpp>

namespace eng {

// Where the game camera looks, for canvases placed in the world (floating numbers, health
// bars over fighters). Shared as a World service by whoever owns the camera and updated
// every frame before the UI draws; without it the view is centred on the origin at
// kDefaultPixelsPerUnit.
struct WorldView {
    static constexpr float kDefaultPixelsPerUnit = 72.0f;
    glm::vec2 center{0.0f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;  // drawable pixels per world unit
};

}  // namespace eng
