#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "fighters/Characters.h"
#include "fighters/ElementDame.h"

// What the enemy and boss state behaviours read of the object whose state machine runs them.

// The x of the owner's local scale: its sign is the facing (positive facing right).
inline float OwnerScaleX(const eng::Animator& animator) { return animator.GetObject().GetTransform().localScale.x; }

// The owner's component of type T (its fighter, its boss), or null.
template <typename T>
T* OwnerOf(const eng::Animator& animator) {
    return animator.GetObject().GetComponent<T>();
}

// Gives a projectile or hazard template the owner's damage, so the copies made from it hurt
// as hard as their thrower hits.
inline void WriteThrowerDamage(const eng::Animator& animator, eng::Object& original) {
    auto* element = original.GetComponent<ElementDame>();
    const Characters* fighter = OwnerOf<Characters>(animator);
    if (element && fighter) element->damage = fighter->damage;
}
