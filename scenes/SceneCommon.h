#pragma once

namespace eng {
class World;
}

// What every scene carries: the record's data manager, the label language, the sound
// registry and the game-status holder (both on the object that survives scene loads; a
// later scene's copy of that object removes itself) and the scene's own scene changer.
void AddSceneCommon(eng::World& world);
