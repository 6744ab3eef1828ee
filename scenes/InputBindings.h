#pragma once

namespace eng {
class AppServices;
class World;
}  // namespace eng

// Hands the input system the keys and pad buttons of the game's actions: the packaged
// "Input/bindings.json", with the player's own "bindings.json" in the config folder
// replacing each action it names. A damaged player's file is set aside with one warning and
// the defaults play.
void InstallInputBindings(eng::World& world, eng::AppServices& services);
