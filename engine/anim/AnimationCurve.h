#pragma once
#include <optional>
#include <string>
#include <vector>


namespace eng {

class JsonValue;

// One key of a curve. Tangents are slopes (value per second) leaving the key towards the
// next one (out) and arriving from the previous one (in). An infinite tangent holds the
// previous key's value until the next key: a stepped segment, as on/off flags want.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A float function of time made of cubic Hermite segments between keys, clamped to the
// first and last key outside them. Used by clips and evaluated directly by game code
// (easing of a spin, a fade).
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    static AnimationCurve Constant(float time0, float time1, float value);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    float Duration() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    // Reads {"keys": [[time, value, inTangent, outTangent], ...], "interpolation": ...}, or
    // the bare array of keys. Tangents may be left out (flat). "interpolation" is "hermite"
    // (the default: the keys' tangents), "linear" (straight lines between keys) or "step"
    // (each key's value holds until the next key). Anything else throws a JsonError naming
    // the file and the JSON path.
    static AnimationCurve FromJson(const JsonValue& data);

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace eng
