#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

FrameClock::Frame FrameClock::Advance(float realFrameTime, float timeScale) {
    const float unscaled = std::clamp(realFrameTime, 0.0f, Time::kMaxFrameTime);
    const float scaled = unscaled * timeScale;
    m_accumulator += scaled;
    int steps = 0;
    // A step is taken when the accumulator holds it up to rounding (0.02 s in float is not
    // exact), so 60 frames of 1/60 s give exactly 50 steps.
    constexpr double kStep = Time::kFixedDeltaTime;
    while (m_accumulator + 1e-7 >= kStep) {
        m_accumulator -= kStep;
        ++steps;
    }
    if (m_accumulator < 0.0) m_accumulator = 0.0;
    return Frame{scaled, unscaled, steps, static_cast<float>(m_accumulator / kStep)};
}

}  // namespace eng
