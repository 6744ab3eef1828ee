#pragma once
#include <string>

// One row of an enemy's or a boss's range table: the attack trigger to set once the player is
// within `distance` (horizontal world units).
struct RangeBoss {
    float distance = 0.0f;
    std::string action;
};
