#include "engine/app/EngineSystems.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/core/World.h"

namespace eng {

void InstallEngineSystems(World& world) {
    world.AddSystem(std::make_unique<Input>());
    world.AddSystem(std::make_unique<AnimationSystem>());
}

}  // namespace eng
