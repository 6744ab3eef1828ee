#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

class BarScript;

// The small health bar over an enemy, in world units.
struct OverheadBarLook {
    bool used = false;  // false where no HUD was built: the enemies go without
    glm::vec2 size{1.2f, 0.16f};
    float ink = 0.035f;      // the ink frame around the fill
    float above = 0.35f;     // from the top of the figure to the bar's centre
    float showFor = 3.0f;    // seconds after each hit
    eng::Color back = eng::Color::Black();
    eng::Color fill = eng::Color::White();
    eng::Color trail = eng::Color::White();
    eng::Color low = eng::Color::White();
};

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
    BarScript* bossBar = nullptr;          // the boss's health bar, top centre
    OverheadBarLook enemyBar;              // the bar over a hit enemy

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
