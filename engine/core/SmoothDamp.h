#pragma once
#include <algorithm>

#include <glm/geometric.hpp>

namespace eng {

// Moves `current` toward `target` like a critically damped spring that settles in about
// `smoothTime` seconds, without overshooting. `rate` is the spring's running speed; keep it
// between calls. No speed cap. For glm vectors.
template <typename Vec>
Vec SmoothDamp(const Vec& current, const Vec& target, Vec& rate, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec change = current - target;
    const Vec temp = (rate + omega * change) * deltaTime;
    rate = (rate - omega * temp) * decay;
    Vec output = target + (change + temp) * decay;
    // Once past the target, stop on it.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        rate = Vec(0.0f);
    }
    return output;
}

}  // namespace eng
