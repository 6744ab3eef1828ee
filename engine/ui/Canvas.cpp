#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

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
    // Without a main camera nothing of the world is shown, and neither is this canvas.
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return {glm::vec2(0.0f), glm::vec2(0.0f)};
    const View view = camera->GetView();
    const glm::mat4 placed = GetTransform().RenderMatrix();
    const glm::vec2 scale(glm::length(glm::vec3(placed[0])), glm::length(glm::vec3(placed[1])));
    return {view.ToPixels(glm::vec2(placed[3])), scale * view.pixelsPerUnit};
}

void Canvas::OnEnable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace eng
