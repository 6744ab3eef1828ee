/*
 * Builds a clip from JSON, reading each curve's binding and keys from the same entry and deriving
 * the clip's length along the way.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/platform/JsonReader.h"

namespace eng {

AnimationClip AnimationClip::FromJson(const JsonValue& data, std::string name) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.loop = data.Optional("loop", false);
    if (const auto curves = data.Optional("curves")) {
        for (const JsonValue& entry : curves->Elements()) {
            ClipCurve curve;
            curve.path = entry.Optional("path", std::string());
            curve.target = entry.Required<std::string>("target");
            curve.property = entry.Required<std::string>("property");
            curve.curve = AnimationCurve::FromJson(entry);
            // Curves ending at 0.5 and 0.8 seconds make the clip 0.8 long.
            clip.length = std::max(clip.length, curve.curve.Duration());
            clip.curves.push_back(std::move(curve));
        }
    }
    // A stated length replaces the derived one even when it is shorter, and 0 is accepted.
    if (const auto length = data.Optional("length")) {
        clip.length = length->As<float>();
        if (clip.length < 0.0f) length->Fail("expected a number of seconds, 0 or more");
    }
    return clip;
}

}  // namespace eng
