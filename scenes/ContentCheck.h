#pragma once
#include <string>
#include <vector>

#include "scenes/LevelCheck.h"

namespace eng {
class ResourceStore;
}

// A parameter that game code sets on a fighter's animator by a fixed name.
struct CodeParameter {
    // "Characters" (every fighter), a fighter class ("Player", "Enemy", "Boss"; "EnemyAsBoss"
    // for a plain enemy marked as boss, which also runs the Enemy code), or a state
    // behaviour's type (the controllers whose states carry it)
    const char* fighterClass;
    const char* name;
    const char* type;  // "trigger", "bool", "float" or "int", as controller files write them
};

// Every parameter the fighters' code sets by a fixed name. A test reads the sources and fails
// on a name set there that this table lacks, so it cannot fall behind the code.
const std::vector<CodeParameter>& CodeParameters();

// The behaviour fields that name a sound of the registry: (behaviour type, field).
const std::vector<std::pair<std::string, std::string>>& SoundFields();

// A sound the game's code plays (pauses, asks about) by a fixed name.
struct CodeSound {
    const char* name;
    const char* user;  // who plays it, for the fault line
};

// Every sound name the code hands to the sound player, including the defaults of fields that
// hold one. A test reads the sources and fails on a name there that this table lacks.
const std::vector<CodeSound>& CodeSounds();

// The keys of a template file (Fighters/*.json, Fighters/Projectiles/*.json) that name a sound.
const std::vector<std::string>& TemplateSoundKeys();

// Checks the packaged fighters (Fighters/*.json that name a controller) against their
// controllers (anim/<name>.json) and the sound list (Sounds/sounds.json):
// - every parameter the code sets on that class of fighter, and every range-table action, is a
//   parameter of the controller, of the type the code sets;
// - every range-table action of a boss leads, on every path, to a state carrying BeResetBool
//   (or the boss never starts its next action), and every state on the way can be left;
// - a state carrying BeWellCome always ends (or the game stays in Watching);
// - every sound a behaviour field (of any controller under anim/, named by a template or
//   not), a template file or the code names is in the list and is the sound a request for it
//   plays (the registry plays the first sound whose name contains the request);
// - every template a behaviour field names exists.
// Returns one line per fault, each naming the file and the JSON pointer; empty when clean.
// A controller or template file that cannot be read is one such line too.
std::vector<std::string> CheckContent(const eng::ResourceStore& resources, const TemplateExists& templateExists);
