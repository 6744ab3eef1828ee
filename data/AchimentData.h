#pragma once
#include <string>

// One achievement definition. `id` is what the player record stores once the reward is
// claimed, and the achievement screen relies on it equalling the row's position.
struct AchimentData {
    int id = 0;
    int level = 0;     // tier 0..2: shown in the title, picks the icon tint
    std::string type;  // "ITEM" or "KILL"
    int kind = 0;      // what is counted, read together with `type`
    int target = 0;    // the count that completes it; never 0 in packaged data
    int gold = 0;      // the reward
};
