#pragma once
#include <string>

// Progress and inventory of the player record. Field order is the save file's
// member order; all integers are 32-bit.
struct MyData {
    int gold = 0;
    int view = 0;            // view coins, read as 0 to 10
    int diamond = 0;         // kept in the file; nothing reads or changes it
    int hat = 0;             // equipped hat index
    int weapon = 0;          // equipped sword index
    int weaponspear = 0;     // equipped spear index
    int glow = 0;            // equipped gloves index
    int hatAva = 1;          // hats owned, one bit per index
    int hatAvaNew = 0;       // kept in the file; nothing reads or changes it
    int weaponAva = 1;       // swords owned, one bit per index
    int weaponSpearAva = 1;  // spears owned, one bit per index
    int glowAva = 1;         // gloves owned, one bit per index
    int level = 1;           // fighter level, 0 to 99
    int levelMap = 0;        // map levels cleared, 0 to 99
    int levelStr = 0;        // stat points won from scrolls, 0 to 99 each
    int levelAgi = 0;
    int levelVit = 0;
    int levelEng = 0;
    int highScore = 0;
    int HPPotion = 1;        // health potions each stage starts with
    int countGold = 0;       // daily counter
    int character = 0;       // 0 swordsman, 1 spearman
    int characterAva = 0;    // unlocked fighters as bit values (2 = spearman)
    std::string LastChestOpen;  // time stamp text of the last lucky-spin chest opening
    std::string timeView;       // time stamp text of the last view-coin gift
    int colorSelect = 0;        // chosen colour theme
    std::string version;        // application version that last wrote the record

    bool operator==(const MyData&) const = default;
};
