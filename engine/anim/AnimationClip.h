#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/WarnOnce.h"

namespace eng {

class JsonValue;

// A curve and the property it drives. `path` names an object below the animator's own
// ("" is the animator's object, "Body/ArmL" a grandchild); `target` is "Transform",
// "Object" or the AnimatableType() of a component on that object.
struct ClipCurve {
    std::string path;
    std::string target;
    std::string property;
    AnimationCurve curve;
};

// Keyframe data for one animation state: shared, read-only, bound per animator.
class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<ClipCurve> curves;

    // Reads {"length": s, "loop": b, "curves": [{"path", "target", "property", "keys",
    // "interpolation"}]}. A missing length is the time of the last key. A fault throws a
    // JsonError naming the file and the JSON path.
    static AnimationClip FromJson(const JsonValue& data, std::string name);

    // Bad bindings of this clip are reported once, whichever animator finds them.
    WarnOnce& Warnings() const { return m_warnings; }

private:
    mutable WarnOnce m_warnings;
};

}  // namespace eng
