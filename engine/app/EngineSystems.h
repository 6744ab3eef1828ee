#pragma once

namespace eng {

class ResourceStore;
class World;

// Adds the engine's layers to a world in frame order: input, physics, animation, render,
// UI. Headless runs get the same systems; drawing is skipped unless a picture is wanted.
void InstallEngineSystems(World& world, const ResourceStore& resources);

}  // namespace eng
