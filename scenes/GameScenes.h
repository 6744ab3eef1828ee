#pragma once

#include <string>

namespace eng {
class ResourceStore;
class World;
}

// Registers the game's scenes ("Menu", "MenuSelect", "Main") and returns the one that opens
// first, as the packaged "Scenes/scenes.json" names it.
std::string RegisterGameScenes(eng::World& world, const eng::ResourceStore& resources);
