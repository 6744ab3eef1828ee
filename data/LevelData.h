#pragma once
#include <vector>

// One row of the level-up table: the base stats of a fighter at `Level`.
// Stats: 0 strength, 1 agility, 2 vitality, 3 energy.
struct LevelData {
    int Level = 0;
    std::vector<float> Stats;
};
