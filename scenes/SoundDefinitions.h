#pragma once
#include <vector>

#include "data/Sound.h"

namespace eng {
class ResourceStore;
}

// The sound registry's list, from the packaged "Sounds/sounds.json", in registry order.
// Each entry needs a "name" (once in the list) and a "file" under Sounds/; "volume" (0.7),
// "pitch" (1), "loop" and "playOnAwake" (false) may be left out. A broken list, a wrong
// type, an unknown key or a missing sound file throws a JsonError naming the place.
std::vector<Sound> LoadSoundDefinitions(const eng::ResourceStore& resources);
