/*
 * Builds the stage scene by passing one StageRefs through the builders in a fixed order, from the
 * HUD to the enemy templates.
 */
#include "scenes/MainScene.h"

#include "fighters/TriggerTrace.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/SceneCommon.h"
#include "scenes/StageParts.h"

void BuildMainScene(eng::World& world) {
    AddSceneCommon(world);
    InstallTriggerTrace();
    StageRefs refs;
    BuildStageHud(world, refs);
    BuildPlayerTemplates(world, refs);
    BuildProjectileTemplates(world, refs);
    BuildStage(world, refs);
    BuildEnemyTemplates(world, refs);
}
