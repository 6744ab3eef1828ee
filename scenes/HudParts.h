#pragma once
#include "engine/platform/JsonReader.h"

class GameManagerUI;
class GameMasterUI;
struct StageRefs;

namespace eng {
class Object;
class World;
}  // namespace eng

// The pieces of the stage's HUD, each placed from the HUD layout document (UI/hud.json).

// The map screen controller on a canvas of its own above everything: overlay, left panel,
// dialog, map level panel and the two more-game buttons (UI/master.json). Every scene
// that talks to the player carries one.
GameMasterUI* BuildMasterUI(eng::World& world);

// Health and mana bars, score, gold and kill counters, the pause button, the next-wave and
// door buttons, the combo display and the banner strip.
void BuildHudTop(eng::World& world, eng::Object& canvas, const eng::JsonValue& layout, GameManagerUI& hud,
                 StageRefs& refs);
// The stick bottom-left and the five action buttons bottom-right.
void BuildHudControls(eng::World& world, eng::Object& canvas, const eng::JsonValue& layout, GameManagerUI& hud,
                      StageRefs& refs);
// The stats panel shown while paused, and the result screen.
// Arrows at the screen's edges toward the enemies out of view (screens/EnemyMarkers).
void BuildEnemyMarkers(eng::World& world, eng::Object& canvas, const eng::JsonValue& layout);
void BuildStatPanel(eng::World& world, eng::Object& canvas, const eng::JsonValue& layout, GameManagerUI& hud);
void BuildGameOverPanel(eng::World& world, eng::Object& canvas, const eng::JsonValue& layout, GameManagerUI& hud,
                        StageRefs& refs);
// The wave banner and floating text templates.
void BuildHudTemplates(eng::World& world, const eng::JsonValue& layout, GameManagerUI& hud);
