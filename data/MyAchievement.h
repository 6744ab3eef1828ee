#pragma once
#include <vector>

// Achievement counters of the player record, in the save file's member order.
struct MyAchievement {
    std::vector<int> completed;  // ids of the achievements whose reward has been taken
    int gold = 0;                // coins picked up
    int diamond = 0;             // counter with no source
    int dead = 0;                // deaths of the player
    int hp = 0;                  // health potions picked up
    int mp = 0;                  // mana potions picked up
    int inc = 0;                 // stat scrolls picked up
    int enemy1 = 0;              // kills of enemy kinds 0 to 8
    int enemy2 = 0;
    int enemy3 = 0;
    int enemy4 = 0;
    int enemy5 = 0;
    int enemy6 = 0;
    int enemy7 = 0;
    int enemy8 = 0;
    int enemy9 = 0;
    int boss1 = 0;               // kills of boss kinds 10 to 18
    int boss2 = 0;
    int boss3 = 0;
    int boss4 = 0;
    int boss5 = 0;
    int boss6 = 0;
    int boss7 = 0;
    int boss8 = 0;
    int boss9 = 0;

    bool operator==(const MyAchievement&) const = default;
};
