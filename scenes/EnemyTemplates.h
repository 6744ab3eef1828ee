#pragma once
#include <string>
#include <vector>

#include "enemies/RangeBoss.h"
#include "engine/platform/JsonReader.h"

class Characters;
struct StageRefs;

namespace eng {
class Object;
class World;
}  // namespace eng

// Enemy and boss templates, one file each: Fighters/<Name>.json becomes an object template
// called <Name>. The file's "class" picks the fighter component; the class adds it to the
// template's root and reads its own keys of the file, the loader everything every fighter
// has (body, probes, figure, hat, weapons, hitboxes, controller, stats).
//
// The templates that a stage builds are those of Fighters/roster.json.

// Adds the class's fighter component to `root` and reads the class's own keys of `file`.
using FighterClassBuilder = Characters* (*)(eng::World& world, eng::Object& root, const eng::JsonValue& file);
void RegisterFighterClass(const std::string& className, FighterClassBuilder builder);

// A range table: [{"distance": 2, "action": "attack"}, ...], rows in ascending distance.
std::vector<RangeBoss> ReadRangeTable(const eng::JsonValue& rows);

// The template of Fighters/<name>.json. The projectile and effect templates that its
// controller names must exist already. A fault in the file throws a JsonError.
eng::Object* BuildFighterTemplate(eng::World& world, const std::string& name, const StageRefs& refs);

// Every template of the roster.
void BuildEnemyTemplates(eng::World& world, StageRefs& refs);
