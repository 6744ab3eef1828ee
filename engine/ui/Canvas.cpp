/*
 * Works out where a canvas lands on the screen and how many pixels one of its units takes.
 * Screen-space canvases go from the display's safe area through ScaleFactor to Mapping, while
 * world-space ones take position and scale from their transform and the main camera. Enabling and
 * disabling adds the canvas to the UI system and takes it out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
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

UiRect SafeScreenArea(const Display& display) {
    const Display::Insets& in = display.safeArea;
    const glm::vec2 size(static_cast<float>(display.pixelWidth), static_cast<float>(display.pixelHeight));
    // Negative insets count as zero, and oversized ones still leave a pixel: 100 wide with left 80
    // and right 40 gives min 80, max(60, 81) = 81, so a width of 1.
    const glm::vec2 min(std::clamp(in.left, 0.0f, size.x - 1.0f), std::clamp(in.top, 0.0f, size.y - 1.0f));
    const glm::vec2 max(std::max(size.x - std::max(in.right, 0.0f), min.x + 1.0f),
                        std::max(size.y - std::max(in.bottom, 0.0f), min.y + 1.0f));
    return {min, max - min};
}

UiRect Canvas::ScreenArea() const {
    if (const Display* display = GetWorld().GetService<Display>()) return SafeScreenArea(*display);
    return {glm::vec2(0.0f), referenceResolution};
}

glm::vec2 Canvas::ScreenSize() const { return ScreenArea().size; }

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return constantScaleFactor;
    const glm::vec2 screen = ScreenSize();
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms makes doubling one axis and halving the other cancel out at 0.5. For
    // 2560x720 against 1280x720 the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

CanvasMapping Canvas::Mapping() const {
    if (renderMode == RenderMode::ScreenSpace) {
        return {ScreenArea().Center(), glm::vec2(ScaleFactor())};
    }
    // Without a main camera nothing of the world is shown, and neither is this canvas.
    const Camera* camera = Camera::Main(GetWorld());
    // A zero scale collapses the canvas to a point and makes Invertible() false; ToCanvas would
    // divide by zero with this mapping.
    if (!camera) return {glm::vec2(0.0f), glm::vec2(0.0f)};
    const View view = camera->GetView();
    const glm::mat4 placed = GetTransform().RenderMatrix();
    // Column lengths give the scale without rotation or sign, so a turned or mirrored object still
    // has an upright, unmirrored canvas.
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
