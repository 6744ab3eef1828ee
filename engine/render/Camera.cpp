/*
 * Picks the main camera and builds the View that maps between world units and drawable pixels.
 * Both point conversions go through GetView, so they share its centre and scale, and both take
 * depth from the same render matrix.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"

namespace eng {

Camera* Camera::Main(const World& world) {
    for (Object* object : world.FindAllWithTag(kMainTag)) {
        if (!object->ActiveInHierarchy()) continue;
        Camera* camera = object->GetComponent<Camera>();
        if (!camera) camera = object->GetComponentInChildren<Camera>();
        // A disabled camera on the tagged object hides those on its children; the search goes on
        // with the next tagged object.
        if (camera && camera->IsEnabled()) return camera;
    }
    return nullptr;
}

glm::ivec2 Camera::PixelSize() const {
    const Display* display = GetWorld().GetService<Display>();
    const Display fallback;
    const Display& d = display ? *display : fallback;
    // At least one pixel each way, so Aspect never divides by zero.
    return {d.pixelWidth > 0 ? d.pixelWidth : 1, d.pixelHeight > 0 ? d.pixelHeight : 1};
}

float Camera::Aspect() const {
    const glm::ivec2 size = PixelSize();
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

View Camera::GetView() const {
    const glm::ivec2 size = PixelSize();
    const glm::mat4 drawn = GetTransform().RenderMatrix();
    View view;
    view.center = {drawn[3][0], drawn[3][1]};
    view.pixelWidth = size.x;
    view.pixelHeight = size.y;
    // A size of zero or less has no picture; the smallest size keeps the numbers finite.
    constexpr float kSmallestSize = 1e-4f;
    // A height of 1080 pixels and a size of 5 show 10 units, at 108 pixels each.
    view.pixelsPerUnit = static_cast<float>(size.y) / (2.0f * std::max(orthographicSize, kSmallestSize));
    return view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 pixels = GetView().ToPixels({world.x, world.y});
    return {pixels, world.z - GetTransform().RenderMatrix()[3][2]};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 world = GetView().ToWorld({screen.x, screen.y});
    return {world, screen.z + GetTransform().RenderMatrix()[3][2]};
}

}  // namespace eng
