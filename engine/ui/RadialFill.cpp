#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTurn = 6.28318530718f;
constexpr int kStepsPerTurn = 96;  // outline samples, so rounded corners look round

// Where a ray from the centre in `direction` leaves the rectangle with rounded corners.
glm::vec2 EdgePoint(const UiRect& rect, glm::vec2 direction, float radius) {
    const glm::vec2 half = rect.size * 0.5f;
    float t = 1e30f;
    if (std::abs(direction.x) > 1e-6f) t = std::min(t, half.x / std::abs(direction.x));
    if (std::abs(direction.y) > 1e-6f) t = std::min(t, half.y / std::abs(direction.y));
    glm::vec2 hit = direction * t;
    const glm::vec2 inner = half - glm::vec2(radius);
    if (radius > 0.0f && std::abs(hit.x) > inner.x && std::abs(hit.y) > inner.y) {
        // In a corner: meet the corner's circle instead (the far root of |t d - k| = r).
        const glm::vec2 k(std::copysign(inner.x, hit.x), std::copysign(inner.y, hit.y));
        const float b = glm::dot(direction, k);
        const float c = glm::dot(k, k) - radius * radius;
        hit = direction * (b + std::sqrt(std::max(0.0f, b * b - c)));
    }
    return rect.Center() + hit;
}

}  // namespace

std::vector<glm::vec2> RadialFillFan(const UiRect& rect, float amount, int origin, bool clockwise,
                                     float cornerRadius) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return {};
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
    static const glm::vec2 kStarts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const glm::vec2 start = kStarts[((origin % 4) + 4) % 4];
    const float sense = clockwise ? 1.0f : -1.0f;  // on screen (y down) a positive angle turns clockwise
    auto direction = [&](float angle) {
        const float a = angle * sense;
        return glm::vec2(start.x * std::cos(a) - start.y * std::sin(a), start.x * std::sin(a) + start.y * std::cos(a));
    };
    auto sweptAngle = [&](glm::vec2 point) {
        const glm::vec2 d = point - rect.Center();
        float a = std::atan2(start.x * d.y - start.y * d.x, start.x * d.x + start.y * d.y) * sense;
        return a < 0.0f ? a + kTurn : a;
    };
    const float end = amount * kTurn;
    std::vector<float> angles;
    if (radius > 0.0f) {
        for (int step = 0; step * kTurn / kStepsPerTurn < end; ++step) angles.push_back(step * kTurn / kStepsPerTurn);
    } else {
        // Straight edges: the sweep's ends and the corners between them are enough.
        angles.push_back(0.0f);
        const glm::vec2 corners[4] = {rect.min, {rect.Max().x, rect.min.y}, rect.Max(), {rect.min.x, rect.Max().y}};
        for (const glm::vec2& corner : corners)
            if (const float a = sweptAngle(corner); a > 0.0f && a < end) angles.push_back(a);
        std::sort(angles.begin(), angles.end());
    }
    angles.push_back(end);

    std::vector<glm::vec2> fan{rect.Center()};
    for (float angle : angles) fan.push_back(EdgePoint(rect, direction(angle), radius));
    return fan;
}

}  // namespace eng
