/*
 * Loads the full stage into a fresh StageTestWorld for each case and checks it from outside: first
 * how the scene objects are wired, then how the stage behaves as simulated time passes. A typical
 * test calls LoadMain, advances the world with Frames or Seconds, presses keys or moves objects
 * through their transforms, and reads back positions, collision layers, player values or trace
 * events. GameManagerCore and Player are reached through their Instance calls, so they are looked
 * up after the stage is loaded. Tests that need the player also run some frames first, because
 * PlayerBorn creates it from its prefab.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CameraFollow.h"
#include "core/GameManagerCore.h"
#include "core/ParallaxBackground.h"
#include "core/ParallaxCamera.h"
#include "core/ParallaxLayer.h"
#include "core/PlayerBorn.h"
#include "core/ScreenScale.h"
#include "enemies/EnemyBornV2.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "fighters/Collider_Ground.h"
#include "fighters/DoorOpen.h"
#include "fighters/Player.h"
#include "tests/game/StageTestWorld.h"

namespace {

TEST(StageSceneTest, TheStageHasItsCameraBackgroundGateAndRunKeeper) {
    stage_test::StageTestWorld stage;
    stage.LoadMain();
    eng::Object* camera = stage.world.FindWithTag(eng::Camera::kMainTag);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<CameraFollow>(), nullptr);
    EXPECT_NE(camera->GetComponent<ScreenScale>(), nullptr);
    EXPECT_NE(camera->GetComponent<ParallaxCamera>(), nullptr);
    EXPECT_FLOAT_EQ(camera->GetComponentInChildren<eng::Camera>()->orthographicSize, 9.84375f);

    auto* background = stage.world.FindComponent<ParallaxBackground>();
    ASSERT_NE(background, nullptr);
    EXPECT_GE(background->parallaxLayers.size(), 3u);

    GameManagerCore* core = GameManagerCore::Instance();
    ASSERT_NE(core, nullptr);
    // Four entries match the theme numbers 0 to 3 that the snow test passes to LoadMain.
    for (const auto* table : {&core->colorCamera, &core->colorBG, &core->colorGrass, &core->colorGround})
        EXPECT_EQ(table->size(), 4u);
    EXPECT_TRUE(core->prefabsCoin && core->prefabsHP && core->prefabsMP && core->prefabsIncrease);
    // A fatal assertion, because the two checks that follow go through the gate.
    ASSERT_TRUE(core->gate);
    EXPECT_FALSE(core->gate->ActiveSelf()) << "hidden until the boss is beaten";
    EXPECT_NE(core->gate->GetComponentInChildren<DoorOpen>(true), nullptr);
    EXPECT_GE(stage.world.FindComponents<Collider_Ground>().size(), 2u);
    EXPECT_NE(stage.world.FindComponent<PlayerBorn>(), nullptr);
    // The spawner is optional here: a stage without one passes, but one that exists must have at
    // least two spots.
    if (EnemyBornV2* spawner = EnemyBornV2::Instance()) { EXPECT_GE(spawner->enemySpot.size(), 2u) << "spawn points wired"; }
}

TEST(StageSceneTest, SnowFallsOnlyInTheWinterTheme) {
    // Every pass builds its own stage, so the theme comes from LoadMain and nothing carries over
    // from the previous one. Themes 0, 2 and 3 must still own the snow object, only switched off.
    for (int theme = 0; theme < 4; ++theme) {
        stage_test::StageTestWorld stage;
        stage.LoadMain(theme);
        ASSERT_TRUE(GameManagerCore::Instance()->effectSnow);
        EXPECT_EQ(GameManagerCore::Instance()->effectSnow->ActiveSelf(), theme == 1) << theme;
    }
}

TEST(StageSceneTest, OnlyThePairsTheLayerTableListsMeet) {
    stage_test::StageTestWorld stage;
    stage.LoadMain();
    // These numbers have to agree with the layer numbering of the loaded stage, so renumbering
    // layers there means changing them here too.
    const int ground = 8, platform = 9, player = 10, enemy = 11, dead = 14;
    EXPECT_TRUE(stage.physics->LayersCollide(player, ground));
    EXPECT_TRUE(stage.physics->LayersCollide(platform, enemy));
    // A dead body keeps resting on the ground (14 with 8) but no longer blocks the player (14 with
    // 10, below).
    EXPECT_TRUE(stage.physics->LayersCollide(dead, ground));
    EXPECT_FALSE(stage.physics->LayersCollide(player, enemy));
    EXPECT_FALSE(stage.physics->LayersCollide(dead, player));
}

TEST(StageSceneTest, ThePlayerIsBornOnTheStageAndStandsOnTheGround) {
    stage_test::StageTestWorld stage;
    stage.LoadMain();
    PlayerBorn* born = stage.world.FindComponent<PlayerBorn>();
    ASSERT_TRUE(born->playerPrefab) << "the fighter templates are built with the stage";
    // Two seconds leave time for the birth and the fall, so the height read below belongs to a
    // player at rest.
    stage.Seconds(2.0f);
    eng::Object* player = stage.world.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->CompareTag("Player"));
    const float y = player->GetTransform().Position().y;
    // The height is held to a band. A player who dropped through the ground would be below it, and
    // one standing on the platform over the spawn would be above it, as that platform lies more
    // than 3 units higher than the ground.
    EXPECT_GT(y, -2.0f);
    EXPECT_LT(y, 0.5f);
}

}  // namespace

namespace {

TEST(StageSceneTest, ThePlayerJumpsUpThroughThePlatformAboveTheSpawnAndLandsOnIt) {
    stage_test::StageTestWorld stage;
    stage.LoadMain();
    ASSERT_TRUE(stage.world.FindComponent<PlayerBorn>()->playerPrefab);
    stage.Seconds(1.0f);
    eng::Object* player = stage.world.Find("Player");
    ASSERT_NE(player, nullptr);
    // The height on the ground is measured, not written as a number, so the test still holds if
    // the ground is moved.
    const float standing = player->GetTransform().Position().y;
    stage.PressKey(SDL_SCANCODE_SPACE);
    // Two seconds cover the rise and the way down. A jump that did not end on the platform would
    // bring y back to about the standing height, well short of the 3 units asked for.
    stage.Seconds(2.0f);
    const float landed = player->GetTransform().Position().y;
    EXPECT_GT(landed, standing + 3.0f) << "stands on the first platform, not on the ground";
    // The second reading tells standing from passing by: a body still falling at the first one
    // would be off by more than 0.01 a second later.
    stage.Seconds(1.0f);
    EXPECT_NEAR(player->GetTransform().Position().y, landed, 0.01f) << "and stays there";
}

}  // namespace

namespace {

// Flung over a wall by a leap or a knock-back, a fighter falls into the pit under the stage
// wherever it comes down and is put back at the origin.
TEST(StageSceneTest, AFighterFallingFarBeyondTheWallsComesBackAtTheOrigin) {
    struct Case {
        const char* fighter;  // "Player" or an enemy template
        float x;
    };
    // The x values lie on both sides and very far out, so a pit only as wide as the walled stage
    // would fail. The last case sends an enemy the same way, since the rescue is not meant for the
    // player alone.
    for (const Case& c : {Case{"Player", 200.0f}, Case{"Player", -200.0f}, Case{"Player", 3000.0f},
                          Case{"EnemyStick", 200.0f}}) {
        SCOPED_TRACE(std::string(c.fighter) + " at x " + std::to_string(c.x));
        stage_test::StageTestWorld stage;
        stage.LoadMain();
        stage.Seconds(0.5f);
        eng::Object* fighter = stage.world.Find("Player");
        // The player is already in the world, while an enemy has to be spawned from its template.
        // Both then share the placement below.
        if (std::string(c.fighter) != "Player") {
            const eng::Object* original = stage.world.FindTemplate(c.fighter);
            ASSERT_NE(original, nullptr);
            fighter = stage.world.Spawn(*original, {c.x, -8.0f, 0.0f});
        }
        ASSERT_NE(fighter, nullptr);
        fighter->GetTransform().SetPosition({c.x, -8.0f, 0.0f});
        // Speed gathered before the move is dropped, so each fall begins at rest from y -8.
        fighter->GetComponent<eng::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
        bool back = false;
        // The position is checked after every frame because a fighter put back at the origin
        // starts moving again at once, and one look after 120 frames could miss it. Within 0.5 of
        // the origin in x and y counts as back; the vec2 leaves z out.
        for (int frame = 0; frame < 120 && !back; ++frame) {
            stage.Frames(1);
            back = glm::length(glm::vec2(fighter->GetTransform().Position())) < 0.5f;
        }
        EXPECT_TRUE(back) << "at " << fighter->GetTransform().Position().x << ", " << fighter->GetTransform().Position().y;
    }
}

}  // namespace

namespace {

TEST(StageSceneTest, PotionsGiveTheBornPlayerFortyHealthWithATextAndFortyMana) {
    stage_test::StageTestWorld stage;
    stage.LoadMain();
    ASSERT_TRUE(stage.world.FindComponent<PlayerBorn>()->playerPrefab);
    stage.Frames(2);
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    // Both values start low enough for the potions to fit under the maximum, so the sums are
    // exact: 100 + 40 = 140 and 10 + 40 = 50.
    player->UpdateHP(100.0f);
    player->UpdateMP(10.0f);
    // Counted after the setters and just before the potions, so a rise in the count belongs to the
    // potions.
    const std::size_t objects = stage.world.ObjectCount();
    GameManagerCore::Instance()->HPPoision();
    GameManagerCore::Instance()->MPPoision();
    EXPECT_FLOAT_EQ(player->health, 140.0f);
    EXPECT_FLOAT_EQ(player->mana, 50.0f);
    EXPECT_GT(stage.world.ObjectCount(), objects) << "the +40 HP text rises over the player";
    // Starting 10 below full, a potion of 40 would overshoot by 30, which shows that the gain is
    // capped.
    player->UpdateHP(player->maxHealth - 10.0f);
    GameManagerCore::Instance()->HPPoision();
    EXPECT_FLOAT_EQ(player->health, player->maxHealth) << "no more than full";
}

}  // namespace

namespace {

TEST(StageSceneTest, DebugKeyYHitsThePlayerOnlyInADebugRun) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "--debug" : "a player's run");
        stage_test::StageTestWorld stage;
        // Set before LoadMain, so the stage is built with the flag already in place.
        stage.Services().SetDebug(debug);
        stage.LoadMain();
        stage.Frames(2);
        Player* player = Player::Instance();
        ASSERT_NE(player, nullptr);
        const float before = player->health;
        stage.PressKey(SDL_SCANCODE_Y);
        stage.Frames(2);
        // The same key and the same two frames are used in both runs, so the debug flag is the
        // only difference. Outside debug the health must be exactly unchanged.
        if (debug) EXPECT_LT(player->health, before);
        else EXPECT_EQ(player->health, before);
    }
}

}  // namespace

namespace {

// The one-way platform right above the spawn point: sliding under it is not an attack to
// evade, so no "EVASION" text appears.
TEST(StageScenePlatforms, SlidingUnderAPlatformEvadesNothing) {
    stage_test::StageTestWorld stage;
    stage.LoadMain();
    stage.Seconds(1.0f);  // born and landed
    eng::Object* player = stage.world.FindWithTag("Player");
    eng::Object* platform = stage.world.Find("Platforms/Platform0");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(platform, nullptr);
    // Just left of the pass zone, facing it: the slide carries the fighter in.
    const float platformLeft = platform->GetTransform().Position().x -
                               platform->GetComponent<eng::BoxCollider2D>()->Size().x * 0.5f;
    player->GetTransform().SetPosition({platformLeft - 1.5f, 0.05f, 0.0f});
    // Two frames let the move take effect before the slide starts.
    stage.Frames(2);
    // Cleared after the setup, so the loop at the end sees only texts that appeared from the key
    // press on.
    stage.trace.clear();
    stage.PressKey(SDL_SCANCODE_Z);
    stage.Seconds(0.6f);
    // Other floating texts are allowed, and so is none at all.
    for (const auto& text : stage.Events("floating_text")) EXPECT_NE(text["text"], "EVASION");
}

// The background follows the camera by each layer's share of its movement, so the far art
// still fills the view at the stage's right end (the layers once never heard of the camera:
// its lens sits on a child of the object that moves).
TEST(StageSceneTest, TheBackgroundLayersFollowTheCameraByTheirFactor) {
    stage_test::StageTestWorld stage;
    stage.LoadMain();
    stage.Seconds(0.5f);
    eng::Object* camera = stage.world.FindWithTag(eng::Camera::kMainTag);
    ASSERT_NE(camera, nullptr);
    const ParallaxBackground* background = stage.world.FindComponent<ParallaxBackground>();
    ASSERT_NE(background, nullptr);
    ASSERT_FALSE(background->parallaxLayers.empty());
    // Kept in the order of parallaxLayers, so index i means the same layer before and after the
    // move.
    std::vector<float> before;
    for (const auto& layer : background->parallaxLayers) before.push_back(layer->GetTransform().Position().x);
    const float from = camera->GetTransform().Position().x;
    // Switched off before the move; otherwise the follow script could pull the camera back during
    // the next frame and spoil the 10 unit shift.
    camera->GetComponent<CameraFollow>()->SetEnabled(false);
    camera->GetTransform().SetPosition(camera->GetTransform().Position() + glm::vec3(10.0f, 0.0f, 0.0f));
    stage.Frames(1);
    // Read back after the frame instead of taken as 10, so the layers are compared with what the
    // camera really did.
    const float moved = camera->GetTransform().Position().x - from;
    ASSERT_NEAR(moved, 10.0f, 1e-3f);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const ParallaxLayer& layer = *background->parallaxLayers[i];
        // With the camera moved by 10, a layer of factor 0.5 must have shifted by 5 and one of
        // factor 0 by nothing.
        EXPECT_NEAR(layer.GetTransform().Position().x - before[i], layer.parallaxFactor * moved, 1e-3f)
            << layer.GetObject().Name();
    }
}

}  // namespace
