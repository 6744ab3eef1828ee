#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RestPose.h"

namespace eng {

class Object;

// One clip's curves resolved against one animator's object tree: each curve holds the
// handle of what it drives, so sampling looks nothing up by name. Made the first time the
// animator enters a state with the clip; every property found is registered in the
// animator's rest pose then. Curves whose path, target or property cannot be found are
// reported once (per clip and object name) and dropped.
class ClipBinding {
public:
    ClipBinding(Object& root, const AnimationClip& clip, RestPose& restPose);

    // Writes every curve's value at `time` seconds into the clip. A target destroyed since
    // the binding was made is skipped.
    void Apply(float time);
    // The rest-pose entries of the properties this clip drives.
    const std::vector<int>& Driven() const { return m_driven; }

private:
    struct Track {
        const ClipCurve* curve;
        AnimatedProperty property;
    };

    void Bind(Object& root, const ClipCurve& curve);
    void Warn(const ClipCurve& curve, std::string_view problem) const;

    const AnimationClip& m_clip;
    std::string m_rootName;
    std::vector<Track> m_tracks;
    std::vector<int> m_driven;
};

}  // namespace eng
