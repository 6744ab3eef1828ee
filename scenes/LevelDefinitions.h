#pragma once
#include <vector>

#include "data/CreateLevelMap.h"

namespace eng {
class ResourceStore;
}

// The packaged map levels, one definition per file under "Levels/", in file-name order (the
// order is the map's level numbering). Level files are our own: a broken file, a value of
// the wrong type or an unknown key throws a JsonError naming the file and the JSON path.
std::vector<CreateLevelMap> LoadLevelDefinitions(const eng::ResourceStore& resources);
