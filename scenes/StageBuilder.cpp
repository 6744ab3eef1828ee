/*
 * Assembles the playable stage from its layout and theme files. BuildStage sets up the sorting and
 * physics layers first, since the pieces built later refer to them, then makes the camera, the
 * backdrop and the geometry, and passes the resulting objects on to the snow, the GameManagerCore
 * and the player spawner. Both files are checked for unread keys only after the last builder has
 * taken its section.
 */
#include <algorithm>

#include "core/CameraFollow.h"
#include "core/GameManagerCore.h"
#include "core/ParallaxCamera.h"
#include "core/PlayerBorn.h"
#include "core/ScreenScale.h"
#include "core/ScreenShakeSetting.h"
#include "enemies/EnemyBornV2.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BehaviourRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "scenes/StageBuild.h"
#include "scenes/StageParts.h"

namespace {
// The follower moves the camera object itself after the animators have run, so the shake
// moves the view through a child that looks out from it.
eng::Object* BuildCamera(eng::World& world, const eng::JsonValue& view, glm::vec2 start) {
    eng::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag(eng::Camera::kMainTag);
    camera->GetTransform().localPosition = {start, view.Optional("z", -10.0f)};
    world.CreateObject("View", camera)->AddComponent<eng::Camera>();
    eng::BehaviourRegistry::Register<ScreenShakeSetting>("ScreenShakeSetting");
    // Read outside the test below, so the key stays required and counts as read even in a world
    // without an AnimationLibrary.
    const std::string shake = view.Required<std::string>("controller");
    if (auto* library = world.GetService<eng::AnimationLibrary>())
        camera->AddComponent<eng::Animator>()->SetController(library->Controller(shake));
    auto* follow = camera->AddComponent<CameraFollow>();
    follow->xMin = view.Required<float>("xMin");
    follow->xMax = view.Required<float>("xMax");
    follow->yMin = view.Required<float>("yMin");
    follow->yMax = view.Required<float>("yMax");
    follow->time = view.Optional("glideRate", 1.0f);
    camera->AddComponent<ScreenScale>();
    // After the follower, so the background moves in the frame the camera does.
    camera->AddComponent<ParallaxCamera>()->tilt = view.Optional("tilt", 0.0f);
    return camera;
}

// Falls around the view wherever the camera goes; the flakes themselves stay in the world.
eng::Object* BuildSnow(eng::World& world, const eng::JsonValue& snow, eng::Object& camera) {
    eng::Object* effect = world.CreateObject("Snow", &camera);
    // The negated camera depth cancels the parent's: with the camera at z -10 the snow gets a
    // local z of 10 and lies at world z 0, the plane of the stage.
    effect->GetTransform().localPosition = {0.0f, snow.Optional("offsetY", 12.0f), -camera.GetTransform().localPosition.z};
    effect->AddComponent<eng::ParticleSystem>()->LoadPreset(snow.Required<std::string>("preset"));
    return effect;
}

// Gives GameManagerCore the objects that the theme colours apply to, along with the snow, the gate
// and the pick-up templates.
void BuildRunKeeper(eng::World& world, const eng::JsonValue& themes, const StageGeometry& geometry,
                    const StageBackdrop& backdrop, eng::Object* snow, const std::vector<eng::Object*>& pickups) {
    auto* core = world.CreateObject("GameManagerCore")->AddComponent<GameManagerCore>();
    eng::Ref<eng::Object>* slots[] = {&core->prefabsCoin, &core->prefabsHP, &core->prefabsMP, &core->prefabsIncrease};
    // The slots follow the order of BuildPickupTemplates: coin, health, mana, stat scroll. A
    // shorter list leaves the remaining slots as they were, and entries past the fourth are
    // ignored.
    for (std::size_t i = 0; i < pickups.size() && i < 4; ++i) *slots[i] = pickups[i];
    core->colorCamera = themes.Required<std::vector<eng::Color>>("colorCamera");
    core->colorBG = themes.Required<std::vector<eng::Color>>("colorBG");
    core->colorGrass = themes.Required<std::vector<eng::Color>>("colorGrass");
    core->colorGround = themes.Required<std::vector<eng::Color>>("colorGround");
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
    // Swordsman at index 0, spearman at index 1; code that picks a character by index depends on
    // this order.
    born->characterPrefabs = {refs.swordsmanTemplate, refs.spearmanTemplate};
    born->GameMenu = refs.gameOverPanel;
}
}  // namespace

// refs works both ways: the fighter templates and the game over panel must be filled in before the
// call, while mainCamera and enemySpots are written here.
void BuildStage(eng::World& world, StageRefs& refs) {
    const eng::JsonDocument layoutFile = LoadStageJson(world, "Stage/stage.json");
    const eng::JsonDocument themesFile = LoadStageJson(world, "Stage/themes.json");
    const eng::JsonValue layout = layoutFile.Root();
    // Back to front: background layers, the stage, fighters, effects.
    const std::vector<std::string> drawOrder{"Background", "Stage", "Default", "Foreground"};
    // A list in the layout replaces the default as a whole, so it has to keep "Background" and
    // "Stage", which the stage's sprites name.
    const std::vector<std::string> sortingLayers = layout.Optional("sortingLayers", drawOrder);
    if (auto* render = world.GetSystem<eng::RenderSystem>()) render->SetSortingLayers(sortingLayers);
    const LayerNumbers layers = ApplyPhysicsLayers(world);

    const eng::JsonValue view = layout.Required("camera");
    const glm::vec2 spawn = layout.Required<glm::vec2>("playerSpawn");
    // Starts the view inside the follower's limits: a spawn at x -35 with limits -28 to 28 gives
    // -28. The height is yMin whatever the spawn's, and BuildStageBackground measures from that
    // same height, so the layers begin with no vertical shift.
    const glm::vec2 cameraStart{std::clamp(spawn.x, view.Required<float>("xMin"), view.Required<float>("xMax")),
                                view.Required<float>("yMin")};

    eng::Object* camera = BuildCamera(world, view, cameraStart);
    refs.mainCamera = camera;
    const StageBackdrop backdrop = BuildStageBackground(world, layout, cameraStart);
    const StageGeometry geometry = BuildStageGeometry(world, layout, layers);
    refs.enemySpots = geometry.enemySpots;
    const glm::vec2 bossSpawn = layout.Required<glm::vec2>("bossSpawn");
    // The spawner is optional here, but one that is meant to be used must already be in the world.
    if (auto* spawner = world.FindComponent<EnemyBornV2>()) {
        // The boss comes in where the spawner itself stands.
        spawner->GetTransform().localPosition = {bossSpawn, 0.0f};
        // Spots the spawner already has are kept; the layout's fill only an empty list.
        if (spawner->enemySpot.empty())
            for (eng::Object* spot : geometry.enemySpots) spawner->enemySpot.emplace_back(spot);
    }

    eng::Object* snow = BuildSnow(world, layout.Required("snow"), *camera);
    BuildRunKeeper(world, themesFile.Root(), geometry, backdrop, snow, BuildPickupTemplates(world, layout, layers));
    BuildPlayerBorn(world, spawn, refs);
    // Every section has been read by now, so a key still unread is one that no builder knows.
    layoutFile.CheckAllRead();
    themesFile.CheckAllRead();
}
