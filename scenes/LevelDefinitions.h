#pragma once
#include <string>
#include <vector>

#include "data/CreateLevelMap.h"
#include "scenes/LevelCheck.h"

namespace eng {
class ResourceStore;
}

// The list that numbers the map levels: "Levels/order.json", an array of level file names
// under "Levels/". A level's place in it is its number on the map and in the save file, so a
// level is added at the end and never taken out of the middle.
inline constexpr const char* kLevelOrderFile = "Levels/order.json";

// The packaged map levels, one per entry of the order list. A level that cannot be played (a
// listed file that is missing or broken, or one that fails CheckLevel) is logged with one line
// and kept in its place with `unavailable` set, so every other level keeps its number and the
// game goes on. A broken order list throws a JsonError naming the place.
std::vector<CreateLevelMap> LoadLevelDefinitions(const eng::ResourceStore& resources,
                                                 const TemplateExists& templateExists);

// The enemy and boss templates a level may name: those the stage builds, as the roster
// "Fighters/roster.json" lists them. A broken roster throws a JsonError naming the place.
inline constexpr const char* kRosterFile = "Fighters/roster.json";
TemplateExists PackagedFighterTemplates(const eng::ResourceStore& resources);
