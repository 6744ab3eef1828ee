#pragma once
#include <functional>
#include <string>

#include "data/CreateLevelMap.h"

// Whether an object template of that name can be spawned in this game.
using TemplateExists = std::function<bool(const std::string& name)>;

// What would keep a level from being played to its end, as one line in the form of the JSON
// reader's messages ("Levels/level03.json: /Wave2/2: ..."), or empty when nothing does:
// - a wave that is empty or ends with a count of 0 never ends (the spawner recognises the end
//   of a wave on a spawn of its last kind);
// - a wave longer than typeEnemy, or a negative count, names kinds or numbers there are not;
// - an enemy kind or boss whose template does not exist could never be spawned.
std::string CheckLevel(const CreateLevelMap& level, const std::string& file, const TemplateExists& templateExists);
