#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/ui/WorldView.h"

namespace eng {

bool Canvas::IsRoot() const {
    for (const Object* up = GetObject().Parent(); up; up = up->Parent())
        if (up->GetComponent<Canvas>()) return false;
    return true;
}

glm::vec2 Canvas::ScreenSize() const {
    if (const Display* display = GetWorld().GetService<Display>())
        return {static_cast<float>(display->pixelWidth), static_cast<float>(display->pixelHeight)};
    return referenceResolution;
}

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return constantScaleFactor;
    const glm::vec2 screen = ScreenSize();
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

CanvasMapping Canvas::Mapping() const {
    if (renderMode == RenderMode::ScreenSpace) {
        const float scale = ScaleFactor();
        return {ScreenSize() * 0.5f, glm::vec2(scale)};
    }
    WorldView view;
    if (const WorldView* shared = GetWorld().GetService<WorldView>()) view = *shared;
    const glm::mat4 placed = GetTransform().RenderMatrix();
    const glm::vec2 position(placed[3]);
    const glm::vec2 scale(glm::length(glm::vec3(placed[0])), glm::length(glm::vec3(placed[1])));
    const glm::vec2 origin = ScreenSize() * 0.5f +
                             glm::vec2(position.x - view.center.x, view.center.y - position.y) * view.pixelsPerUnit;
    return {origin, scale * view.pixelsPerUnit};
}

}  // namespace eng
