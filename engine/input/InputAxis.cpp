/*
 * Eases a key-driven axis toward its target by one bounded step per Update.
 */
#include "engine/input/InputAxis.h"

#include <algorithm>

namespace eng {
namespace {

float MoveTowards(float current, float target, float maxDelta) {
    if (current < target) return std::min(current + maxDelta, target);
    return std::max(current - maxDelta, target);
}

}  // namespace

void InputAxis::Update(float target, float deltaTime) {
    target = std::clamp(target, -1.0f, 1.0f);
    if (target == 0.0f) {
        m_value = MoveTowards(m_value, 0.0f, kGravity * deltaTime);
        return;
    }
    // From 0.6 with target -1 and 0.1 s, the value drops to 0 and ends at -0.3, not 0.3.
    if ((target > 0.0f) != (m_value > 0.0f) && m_value != 0.0f) m_value = 0.0f;
    m_value = std::clamp(MoveTowards(m_value, target, kSensitivity * deltaTime), -1.0f, 1.0f);
}

}  // namespace eng
