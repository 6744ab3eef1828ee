#pragma once
#include <string>

#include "engine/platform/JsonReader.h"

class BarScript;
class Characters;
class GameManagerUI;
class GameMasterUI;
struct OverheadBarLook;
struct StageRefs;

namespace eng {
class Object;
class World;
}  // namespace eng

// The pieces of the stage's HUD, each placed from the HUD layout document (UI/hud.json).

// The map screen controller on a canvas of its own above everything: overlay, left panel,
// dialog, map level panel and the two more-game buttons (UI/master.json). Every scene
// that talks to the player carries one. `homeButton`: the map level panel leads back to the
// main menu (the stage's, which cannot be closed).
GameMasterUI* BuildMasterUI(eng::World& world, bool homeButton = false);

// Health and mana bars, score, gold and kill counters, the pause button, the next-wave and
// door buttons, the combo display and the banner strip.
void BuildHudTop(eng::World& world, eng::Object& canvas, const eng::JsonValue& layout, GameManagerUI& hud,
                 StageRefs& refs);
// A fill bar with a trailing fill and its numbers, as the player's health and mana show.
BarScript* BuildBar(eng::World& world, eng::Object& canvas, const std::string& name, const eng::JsonValue& look);
// The boss's health bar, top centre, shown while a boss lives (refs.bossBar).
void BuildBossBar(eng::World& world, eng::Object& canvas, const eng::JsonValue& look, StageRefs& refs);
// The look of the small bar over an enemy ("bars"/"enemy" of the HUD layout).
OverheadBarLook ReadOverheadBarLook(const eng::JsonValue& look);
// Gives an enemy template its overhead health bar, shown for a while after each hit; a boss
// template is bound to the HUD's boss bar instead. Without a HUD (a bare scene) neither.
void AddHealthBar(eng::World& world, eng::Object& root, Characters& fighter, const StageRefs& refs);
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
