#include <algorithm>

#include "core/CameraFollow.h"
#include "core/GameManagerCore.h"
#include "core/ParallaxCamera.h"
#include "core/PlayerBorn.h"
#include "core/ScreenScale.h"
#include "enemies/EnemyBornV2.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "scenes/StageBuild.h"
#include "scenes/StageParts.h"

namespace {
eng::Object* BuildCamera(eng::World& world, const nlohmann::json& view, glm::vec2 start) {
    eng::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag(eng::Camera::kMainTag);
    camera->GetTransform().localPosition = {start, view.value("z", -10.0f)};
    camera->AddComponent<eng::Camera>();
    auto* follow = camera->AddComponent<CameraFollow>();
    follow->xMin = view.value("xMin", 0.0f);
    follow->xMax = view.value("xMax", 0.0f);
    follow->yMin = view.value("yMin", 0.0f);
    follow->yMax = view.value("yMax", 0.0f);
    follow->time = view.value("glideRate", 1.0f);
    camera->AddComponent<ScreenScale>();
    // After the follower, so the background moves in the frame the camera does.
    camera->AddComponent<ParallaxCamera>()->tilt = view.value("tilt", 0.0f);
    return camera;
}

// Falls around the view wherever the camera goes; the flakes themselves stay in the world.
eng::Object* BuildSnow(eng::World& world, const nlohmann::json& snow, eng::Object& camera) {
    eng::Object* effect = world.CreateObject("Snow", &camera);
    effect->GetTransform().localPosition = {0.0f, snow.value("offsetY", 12.0f), -camera.GetTransform().localPosition.z};
    effect->AddComponent<eng::ParticleSystem>()->LoadPreset(snow.value("preset", ""));
    return effect;
}

void BuildRunKeeper(eng::World& world, const nlohmann::json& themes, const StageGeometry& geometry,
                    const StageBackdrop& backdrop, eng::Object* snow, const std::vector<eng::Object*>& pickups) {
    auto* core = world.CreateObject("GameManagerCore")->AddComponent<GameManagerCore>();
    eng::Ref<eng::Object>* slots[] = {&core->prefabsCoin, &core->prefabsHP, &core->prefabsMP, &core->prefabsIncrease};
    for (std::size_t i = 0; i < pickups.size() && i < 4; ++i) *slots[i] = pickups[i];
    core->colorCamera = StageColors(themes, "colorCamera");
    core->colorBG = StageColors(themes, "colorBG");
    core->colorGrass = StageColors(themes, "colorGrass");
    core->colorGround = StageColors(themes, "colorGround");
    core->effectSnow = snow;
    for (eng::Object* picture : backdrop.pictures) core->oBG.emplace_back(picture);
    core->oGrass = backdrop.grass;
    for (eng::Object* ground : geometry.grounds) core->oGround.emplace_back(ground);
    core->gate = geometry.gate;
}

void BuildPlayerBorn(eng::World& world, glm::vec2 spawn, const StageRefs& refs) {
    eng::Object* spawner = world.CreateObject("PlayerBorn");
    spawner->GetTransform().localPosition = {spawn, 0.0f};
    auto* born = spawner->AddComponent<PlayerBorn>();
    born->playerPrefab = refs.swordsmanTemplate;
    born->characterPrefabs = {refs.swordsmanTemplate, refs.spearmanTemplate};
    born->GameMenu = refs.gameOverPanel;
}
}  // namespace

void BuildStage(eng::World& world, StageRefs& refs) {
    const nlohmann::json layout = LoadStageJson(world, "Stage/stage.json");
    const nlohmann::json themes = LoadStageJson(world, "Stage/themes.json");
    // Back to front: background layers, the stage, fighters, effects.
    const std::vector<std::string> drawOrder{"Background", "Stage", "Default", "Foreground"};
    if (auto* render = world.GetSystem<eng::RenderSystem>())
        render->SetSortingLayers(layout.value("sortingLayers", drawOrder));
    const std::map<std::string, int> layers = ApplyPhysicsLayers(world);

    const nlohmann::json view = layout.value("camera", nlohmann::json::object());
    const glm::vec2 spawn = StageVec2(layout, "playerSpawn", {0.0f, 0.0f});
    const glm::vec2 cameraStart{std::clamp(spawn.x, view.value("xMin", 0.0f), view.value("xMax", 0.0f)),
                                view.value("yMin", 0.0f)};

    eng::Object* camera = BuildCamera(world, view, cameraStart);
    refs.mainCamera = camera;
    const StageBackdrop backdrop = BuildStageBackground(world, layout, cameraStart);
    const StageGeometry geometry = BuildStageGeometry(world, layout, layers);
    refs.enemySpots = geometry.enemySpots;
    if (auto* spawner = world.FindComponent<EnemyBornV2>(); spawner && spawner->enemySpot.empty())
        for (eng::Object* spot : geometry.enemySpots) spawner->enemySpot.emplace_back(spot);

    eng::Object* snow = BuildSnow(world, layout.value("snow", nlohmann::json::object()), *camera);
    BuildRunKeeper(world, themes, geometry, backdrop, snow, BuildPickupTemplates(world, layout, layers));
    BuildPlayerBorn(world, spawn, refs);
}
