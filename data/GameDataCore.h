#pragma once
#include "data/GameData.h"

// The root of the game data document. A document may also carry a "playInfo" player
// record; the player's progress lives in the save file only, so the reader skips that key.
struct GameDataCore {
    GameData gameData;
};
