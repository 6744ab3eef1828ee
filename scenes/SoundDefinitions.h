#pragma once
#include <vector>

#include "data/Sound.h"

namespace eng {
class ResourceStore;
}

// The sound registry's list, from the packaged "Sounds/sounds.json", in registry order.
// A broken list logs one error and gives no sounds: the game plays on silently.
std::vector<Sound> LoadSoundDefinitions(const eng::ResourceStore& resources);
