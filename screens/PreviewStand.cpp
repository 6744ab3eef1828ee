/*
 * Converts a layout rectangle from screen pixels to a world position and scale for its own object.
 * It does so again on each LateUpdate, so the figure follows changes of layout, window size or
 * camera.
 */
#include "screens/PreviewStand.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void PreviewStand::LateUpdate() {
    const eng::Camera* camera = eng::Camera::Main(GetWorld());
    if (!stand || !camera || figureHeight <= 0.0f) return;
    const eng::UiRect rect = stand->ScreenRect();
    const float pixelsHigh = static_cast<float>(camera->PixelSize().y);
    if (rect.size.y <= 0.0f || pixelsHigh <= 0.0f) return;
    // Feet on the middle of the rectangle's bottom edge (screen y points down).
    const glm::vec3 feet = camera->ScreenToWorldPoint({rect.Center().x, rect.Max().y, 0.0f});
    eng::Transform& transform = GetTransform();
    transform.SetPosition({feet.x, feet.y, transform.Position().z});
    // orthographicSize is half the view's height. With size 5 and 1000 pixels, one pixel is 0.01
    // units, so a 300-pixel rectangle and a figure 2 units high give scale 1.5.
    const float unitsPerPixel = 2.0f * camera->orthographicSize / pixelsHigh;
    const float scale = rect.size.y * unitsPerPixel / figureHeight;
    // A mirrored figure stays mirrored.
    transform.localScale = {std::copysign(scale, transform.localScale.x), scale, 1.0f};
}
