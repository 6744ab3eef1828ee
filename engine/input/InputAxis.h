#pragma once
#include <cmath>

namespace eng {

// Of two readings of one axis from different sources, the one pushed further from rest
// (the first on a tie): how keys, sticks and several pads share an axis.
inline float FurthestFromZero(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// A key-driven axis that eases instead of jumping: it moves toward the keys' target at
// kSensitivity units per second, falls back to 0 at kGravity units per second when no key
// is held, and on a reversal jumps to 0 first so turning round is immediate. The value
// stays within -1..1.
class InputAxis {
public:
    static constexpr float kSensitivity = 3.0f;
    static constexpr float kGravity = 3.0f;

    // `target` is -1, 0 or 1 from the keys; `deltaTime` is the frame's unscaled time, so the
    // axis still eases while the game is paused or in slow motion.
    void Update(float target, float deltaTime);
    float Value() const { return m_value; }

private:
    float m_value = 0.0f;
};

}  // namespace eng
