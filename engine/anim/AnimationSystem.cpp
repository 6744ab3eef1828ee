/*
 * Steps the registered animators once per frame, choosing the scaled or unscaled time for each.
 * The list holds plain pointers kept in creation order, so an animator must be removed before it
 * is freed.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

void AnimationSystem::Animate(World& world, float deltaTime) {
    const float unscaled = world.GetTime().UnscaledDeltaTime();
    // Removal only happens at the end of the frame, so indices hold; spawns append.
    const std::size_t count = m_animators.size();
    // Indexing afresh each turn matters: a Step that spawns an animator can make the vector
    // reallocate, which would invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Animator& animator = *m_animators[i];
        if (!animator.IsActiveAndEnabled() || animator.GetObject().IsDestroyed()) continue;
        animator.Step(animator.useUnscaledTime ? unscaled : deltaTime);
    }
}

void AnimationSystem::Add(Animator& animator) {
    // Finds the place by creation order, so an animator that joins late still steps before those
    // created after it.
    const auto at = std::upper_bound(m_animators.begin(), m_animators.end(), &animator,
                                     [](const Animator* a, const Animator* b) {
                                         return a->CreationOrder() < b->CreationOrder();
                                     });
    m_animators.insert(at, &animator);
}

void AnimationSystem::Remove(Animator& animator) {
    m_animators.erase(std::remove(m_animators.begin(), m_animators.end(), &animator), m_animators.end());
}

}  // namespace eng
