/*
 * Builds float curves from keys and evaluates them. Keys pass through the constructor, which sorts
 * them by time, and the binary search in Evaluate relies on that order. FromJson expresses linear
 * and stepped modes purely as tangents, so evaluation needs no mode: one test for infinite
 * tangents and one Hermite formula cover them all.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/JsonReader.h"

namespace eng {
namespace {

constexpr float kStep = std::numeric_limits<float>::infinity();

float Slope(const Keyframe& from, const Keyframe& to) {
    const float span = to.time - from.time;
    // Two keys at the same time get a flat slope instead of a division by zero.
    return span > 0.0f ? (to.value - from.value) / span : 0.0f;
}

Keyframe ReadKey(const JsonValue& key) {
    const nlohmann::json& numbers = key.Raw();
    // Two to four numbers are accepted: [0.5, 3, 1] sets the in tangent to 1 and leaves the out
    // tangent flat.
    bool fits = numbers.is_array() && numbers.size() >= 2 && numbers.size() <= 4;
    for (std::size_t i = 0; fits && i < numbers.size(); ++i) fits = numbers[i].is_number();
    if (!fits) key.Fail("expected [time, value] with up to two tangents");
    Keyframe frame{numbers[0].get<float>(), numbers[1].get<float>()};
    if (numbers.size() > 2) frame.inTangent = numbers[2].get<float>();
    if (numbers.size() > 3) frame.outTangent = numbers[3].get<float>();
    return frame;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // The stable sort keeps keys of equal time in their given order, so a jump written as two such
    // keys goes from the first value to the second.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float time0, float time1, float value) {
    return AnimationCurve({{time0, value}, {time1, value}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve({{time0, value0}, {time1, value1}});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // These two clamps also guarantee that the search below finds a key with another before it, so
    // both `next - 1` and `next` are valid.
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The first key after `time`; the segment is [next - 1, next].
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // An infinite tangent on either side makes the segment a step; it must be caught here because
    // the formula below would not give a finite value.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Never zero: a.time is at or before `time`, and b.time is after it.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor `span`. Easing from 0 to
    // 10 over 2 seconds, time 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const JsonValue& data) {
    enum { kHermite, kLinear, kHeld };
    const JsonValue keys = data.IsObject() ? data.Required("keys") : data;
    const int interpolation = data.IsObject() ? data.OptionalChoice("interpolation", {"hermite", "linear", "step"}, kHermite)
                                              : kHermite;
    std::vector<Keyframe> frames;
    for (const JsonValue& key : keys.Elements()) frames.push_back(ReadKey(key));
    AnimationCurve curve(std::move(frames));
    auto& sorted = curve.m_keys;
    // Works on the sorted keys, so neighbours here are the ones Evaluate will pair. The first
    // key's in tangent and the last key's out tangent stay as read, as no segment uses them.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        if (interpolation == kLinear) {
            sorted[i].outTangent = sorted[i + 1].inTangent = Slope(sorted[i], sorted[i + 1]);
        } else if (interpolation == kHeld) {
            sorted[i].outTangent = sorted[i + 1].inTangent = kStep;
        }
    }
    return curve;
}

}  // namespace eng
