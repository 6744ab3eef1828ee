#pragma once
#include "engine/core/Component.h"

// Fits the main camera to a fixed visible width of 35 world units whatever the aspect ratio,
// again whenever the window changes shape.
class ScreenScale : public eng::Cloneable<ScreenScale> {
public:
    static constexpr float kVisibleWidth = 35.0f;

    static float OrthographicSize(float screenWidth, float screenHeight);

    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
    float m_fittedAspect = 0.0f;
};
