#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTurn = 6.28318530718f;

// The point where a ray from the centre in `direction` leaves the rectangle.
glm::vec2 EdgePoint(const UiRect& rect, glm::vec2 direction) {
    const glm::vec2 half = rect.size * 0.5f;
    float t = 1e30f;
    if (std::abs(direction.x) > 1e-6f) t = std::min(t, half.x / std::abs(direction.x));
    if (std::abs(direction.y) > 1e-6f) t = std::min(t, half.y / std::abs(direction.y));
    return rect.Center() + direction * t;
}

}  // namespace

std::vector<glm::vec2> RadialFillFan(const UiRect& rect, float amount, int origin, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return {};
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
    std::vector<float> angles{0.0f};
    const glm::vec2 corners[4] = {rect.min, {rect.Max().x, rect.min.y}, rect.Max(), {rect.min.x, rect.Max().y}};
    for (const glm::vec2& corner : corners)
        if (const float a = sweptAngle(corner); a > 0.0f && a < end) angles.push_back(a);
    std::sort(angles.begin(), angles.end());
    angles.push_back(end);

    std::vector<glm::vec2> fan{rect.Center()};
    for (float angle : angles) fan.push_back(EdgePoint(rect, direction(angle)));
    return fan;
}

}  // namespace eng
