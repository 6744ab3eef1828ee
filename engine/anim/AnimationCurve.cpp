#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

constexpr float kStep = std::numeric_limits<float>::infinity();

float Slope(const Keyframe& from, const Keyframe& to) {
    const float span = to.time - from.time;
    return span > 0.0f ? (to.value - from.value) / span : 0.0f;
}

std::optional<Keyframe> ReadKey(const nlohmann::json& key) {
    if (!key.is_array() || key.size() < 2 || key.size() > 4) return std::nullopt;
    for (const auto& number : key)
        if (!number.is_number()) return std::nullopt;
    Keyframe frame{key[0].get<float>(), key[1].get<float>()};
    if (key.size() > 2) frame.inTangent = key[2].get<float>();
    if (key.size() > 3) frame.outTangent = key[3].get<float>();
    return frame;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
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
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The first key after `time`; the segment is [next - 1, next].
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& data, std::string* error) {
    const nlohmann::json* keys = &data;
    std::string interpolation = "hermite";
    if (data.is_object()) {
        if (!data.contains("keys")) {
            if (error) *error = "a curve needs \"keys\"";
            return std::nullopt;
        }
        keys = &data["keys"];
        if (data.contains("interpolation")) {
            if (!data["interpolation"].is_string()) {
                if (error) *error = "\"interpolation\" must be a string";
                return std::nullopt;
            }
            interpolation = data["interpolation"].get<std::string>();
        }
    }
    if (interpolation != "hermite" && interpolation != "linear" && interpolation != "step") {
        if (error) *error = "unknown interpolation \"" + interpolation + "\" (hermite, linear or step)";
        return std::nullopt;
    }
    if (!keys->is_array()) {
        if (error) *error = "\"keys\" must be an array of [time, value, inTangent, outTangent]";
        return std::nullopt;
    }
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const auto frame = ReadKey((*keys)[i]);
        if (!frame) {
            if (error) *error = "key " + std::to_string(i) + " must be [time, value] with up to two tangents";
            return std::nullopt;
        }
        frames.push_back(*frame);
    }
    AnimationCurve curve(std::move(frames));
    auto& sorted = curve.m_keys;
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        if (interpolation == "linear") {
            sorted[i].outTangent = sorted[i + 1].inTangent = Slope(sorted[i], sorted[i + 1]);
        } else if (interpolation == "step") {
            sorted[i].outTangent = sorted[i + 1].inTangent = kStep;
        }
    }
    return curve;
}

}  // namespace eng
