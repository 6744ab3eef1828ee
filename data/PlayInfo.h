#pragma once
#include "data/MyAchievement.h"
#include "data/MyData.h"

// The player record, the root of the save file.
struct PlayInfo {
    ::MyData MyData;
    ::MyAchievement MyAchi;

    bool operator==(const PlayInfo&) const = default;
};
