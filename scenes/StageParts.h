#pragma once
#include <map>
#include <string>
#include <vector>

class BarScript;

namespace eng {
class Object;
class World;
}  // namespace eng

// What the parts of the stage scene hand each other while the scene is assembled. Each
// builder fills its own section; later builders read what earlier ones made.
// Order: BuildStageHud, BuildPlayerTemplates, BuildProjectileTemplates, BuildStage.
struct StageRefs {
    // ---- filled by BuildStageHud (scenes/StageHud.cpp)
    eng::Object* hudCanvas = nullptr;
    eng::Object* gameOverPanel = nullptr;  // shown once the player is dead
    eng::Object* joystick = nullptr;       // the on-screen stick's base, carrying the Joystick
    BarScript* hpBar = nullptr;            // the player's health bar, top left
    BarScript* mpBar = nullptr;            // the player's mana bar, under it

    // ---- filled by BuildPlayerTemplates (scenes/PlayerTemplates.cpp)
    eng::Object* swordsmanTemplate = nullptr;
    eng::Object* spearmanTemplate = nullptr;
    eng::Object* hitEffectTemplate = nullptr;      // sparks on a fighter that survives a hit
    eng::Object* bossHitEffectTemplate = nullptr;  // the larger, orange sparks on a boss

    // ---- filled by BuildProjectileTemplates (scenes/ProjectileTemplates.cpp)
    // What enemies and bosses throw, by template name (Fighters/Projectiles/index.json).
    std::map<std::string, eng::Object*> projectiles;

    // ---- filled by BuildStage (scenes/StageBuilder.cpp)
    eng::Object* mainCamera = nullptr;
    std::vector<eng::Object*> enemySpots;  // where the wave spawner brings enemies in
};

// The stage's HUD canvas: counters, bars, the stick and buttons, banners, pause and
// game-over panels, the map level panel.
void BuildStageHud(eng::World& world, StageRefs& refs);
// The two fighters' object templates.
void BuildPlayerTemplates(eng::World& world, StageRefs& refs);
// The projectile and hazard templates.
void BuildProjectileTemplates(eng::World& world, StageRefs& refs);
// Ground, walls, platforms, gate and door, background themes, camera, the run keeper and
// the player spawner.
void BuildStage(eng::World& world, StageRefs& refs);
