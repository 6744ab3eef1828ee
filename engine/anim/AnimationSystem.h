#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {

class Animator;

// The animation layer's part of the frame. Animators join when they wake and leave when
// they are destroyed; each frame every enabled animator on an active object takes one
// step, in creation order. Animators spawned during the pass (by a behaviour) take their
// first step next frame.
class AnimationSystem : public WorldSystem {
public:
    // Runs after the frame's Update and routines; see Animator::Step for one animator.
    void Animate(World& world, float deltaTime) override;

    // Called by Animator::Awake and Animator::OnDestroy only.
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::size_t AnimatorCount() const { return m_animators.size(); }

private:
    std::vector<Animator*> m_animators;  // by creation order
};

}  // namespace eng
