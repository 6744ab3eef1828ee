#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/View.h"

namespace eng {

class World;

// An orthographic view from its object's position (as drawn, so a camera given the render
// offset of what it follows stays in step with the interpolated picture). The main camera
// is the one on the active object tagged "MainCamera", or on a child of it (a rig that
// moves the view inside what follows the player). The aspect follows the drawable:
// the size fixes the visible height and the width is height × aspect.
class Camera : public Cloneable<Camera> {
public:
    static constexpr const char* kMainTag = "MainCamera";

    // Half the visible height, in world units.
    float orthographicSize = 5.0f;
    // Cleared to every frame, opaque.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The enabled camera on (or else under) the first active object tagged "MainCamera", or null.
    static Camera* Main(const World& world);

    // Drawable pixels of the Display service (the Display's defaults when there is none).
    glm::ivec2 PixelSize() const;
    float Aspect() const;
    View GetView() const;

    // Screen points are drawable pixels, origin top-left, y down; z is the distance in
    // front of the camera (world z minus camera z) and is carried through unchanged.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
};

}  // namespace eng
