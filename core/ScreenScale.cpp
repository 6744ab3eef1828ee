/*
 * Sets the camera's half-height from its pixel size at Awake, and again from LateUpdate when the
 * main camera's aspect differs from the one last fitted.
 */
#include "core/ScreenScale.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

float ScreenScale::OrthographicSize(float screenWidth, float screenHeight) {
    // Half the view height that gives the fixed width: 1920 by 1080 gives 35 / 3.556, about 9.84.
    return kVisibleWidth / (2.0f * screenWidth / screenHeight);
}

void ScreenScale::Awake() { Fit(); }

// A desktop window can be resized at any time; the visible width must stay the same.
void ScreenScale::LateUpdate() {
    eng::Camera* camera = eng::Camera::Main(GetWorld());
    if (camera && camera->Aspect() != m_fittedAspect) Fit();
}

void ScreenScale::Fit() {
    eng::Camera* camera = eng::Camera::Main(GetWorld());
    if (!camera) camera = GetObject().GetComponentInChildren<eng::Camera>();
    if (!camera) return;
    const glm::ivec2 pixels = camera->PixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) return;
    camera->orthographicSize = OrthographicSize(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    // Stored only after a fit; the early returns keep the old value, so LateUpdate can retry.
    m_fittedAspect = camera->Aspect();
}
