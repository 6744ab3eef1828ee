/*
 * Mirrors this object once at start if its target's x scale is negative.
 */
#include "core/SameDirector.h"

#include "engine/core/Object.h"

void SameDirector::Start() {
    if (!target) return;
    if (target->GetTransform().localScale.x < 0.0f) GetTransform().localScale.x = -GetTransform().localScale.x;
}
