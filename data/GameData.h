#pragma once
#include <vector>

#include "data/AchimentData.h"
#include "data/ColorData.h"
#include "data/LevelData.h"
#include "data/ShopItem.h"

// The read-only tuning tables of the game data document.
struct GameData {
    std::vector<LevelData> LevelUps;
    std::vector<ShopItem> ShopItems;             // loaded for completeness; nothing prices from it
    std::vector<AchimentData> AchiementDatas;    // in display order
    std::vector<ColorData> ColorDatas;           // in theme index order
};
