#include "scenes/MainScene.h"

#include "scenes/SceneCommon.h"
#include "scenes/StageParts.h"

void BuildMainScene(eng::World& world) {
    AddSceneCommon(world);
    StageRefs refs;
    BuildStageHud(world, refs);
    BuildPlayerTemplates(world, refs);
    BuildStage(world, refs);
}
