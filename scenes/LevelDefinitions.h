#pragma once
#include <vector>

#include "data/CreateLevelMap.h"

namespace eng {
class ResourceStore;
}

// The packaged map levels, one definition per file under "Levels/", in file-name order (the
// order is the map's level numbering). A file that cannot be read is left out with a warning.
std::vector<CreateLevelMap> LoadLevelDefinitions(const eng::ResourceStore& resources);
