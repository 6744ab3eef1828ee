/*
 * Fills a world with the engine's systems in the order the frame needs, so moving a line changes
 * when that layer runs.
 */
#include "engine/app/EngineSystems.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/app/ColliderOverlay.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void InstallEngineSystems(World& world, const ResourceStore& resources) {
    world.AddSystem(std::make_unique<Input>());
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.AddSystem(std::make_unique<AnimationSystem>());
    world.AddSystem(std::make_unique<RenderSystem>(resources));
    world.AddSystem(std::make_unique<UiSystem>(world, resources.Root()));
    // Keeps a reference to the world and looks physics up only when shapes are collected, not
    // here.
    world.AddSystem(std::make_unique<ColliderOverlay>(world));
}

}  // namespace eng
