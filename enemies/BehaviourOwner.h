#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

// What the enemy and boss state behaviours read of the object whose state machine runs them.

// The x of the owner's local scale: its sign is the facing (positive facing right).
inline float OwnerScaleX(const eng::Animator& animator) { return animator.GetObject().GetTransform().localScale.x; }

// The owner's component of type T (its fighter, its boss), or null.
template <typename T>
T* OwnerOf(const eng::Animator& animator) {
    return animator.GetObject().GetComponent<T>();
}
