/*
 * Counts `timer` down by frame time and destroys its object once none is left.
 */
#include "fighters/DestroySelf.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

void DestroySelf::Update() {
    timer -= GetWorld().GetTime().DeltaTime();
    if (timer <= 0.0f) GetWorld().Destroy(&GetObject());
}
