#pragma once
#include <string>
#include <vector>

#include "data/EnemyStatus.h"

// One map level: its enemy kinds, its boss and the three waves.
struct CreateLevelMap {
    std::string name = "New Map";
    std::vector<EnemyStatus> typeEnemy;
    EnemyStatus typeBoss;
    float timeBorn = 0.0f;  // seconds between two spawns of a wave
    // Entry i of a wave is the number of enemies of kind i (of typeEnemy) in that wave.
    // A wave must be non-empty and end with a count of at least 1, or it never ends.
    std::vector<int> Wave1;
    std::vector<int> Wave2;
    std::vector<int> Wave3;

    // Not read from a level file: why this level cannot be played (one line naming the file
    // and the field), empty when it can. Such a level keeps its place and number on the map
    // but cannot be started.
    std::string unavailable;
};
