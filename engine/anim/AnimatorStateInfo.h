#pragma once
#include <string_view>

namespace eng {

// What an animator's current state looks like this frame. The name points into the
// controller, which the animator keeps alive; do not keep the info past a controller swap.
struct AnimatorStateInfo {
    std::string_view name;
    // 0 on entry, 1 after one length of the clip; keeps growing while a looping state runs.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds
    float speed = 1.0f;   // the state's speed with its multiplier parameter
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace eng
