#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Handle.h"

namespace eng {

class Animatable;
class Object;

// One clip's curves resolved against one animator's object tree: each curve holds the
// handle of what it drives, so sampling looks nothing up by name. Made the first time the
// animator samples the clip; curves whose path, target or property cannot be found are
// reported once (per clip and object name) and dropped.
class ClipBinding {
public:
    ClipBinding(Object& root, const AnimationClip& clip);

    // Writes every curve's value at `time` seconds into the clip. A target destroyed since
    // the binding was made is skipped.
    void Apply(float time);

private:
    enum class Channel { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, Angle, Active, Animatable };
    struct Track {
        const ClipCurve* curve;
        Channel channel;
        Handle target;  // the object, or the Animatable component
        Animatable* animatable;
    };

    void Bind(Object& root, const ClipCurve& curve);
    void Warn(const ClipCurve& curve, std::string_view problem) const;

    const AnimationClip& m_clip;
    std::string m_rootName;
    std::vector<Track> m_tracks;
};

}  // namespace eng
