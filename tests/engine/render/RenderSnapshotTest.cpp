/*
 * Builds a whole stage out of sprites, posed figures and effects, draws it once from afar and once
 * close up, and saves both pictures for a person to judge. The helpers create an object, place it
 * and set up one component, and AddEffect also runs the effect ahead. That matters because the
 * frames drawn here last 0 s, so nothing would have time to emit or spread. The automatic checks
 * are few: the pictures are saved, one pixel on the player is dark, and enough quads were drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/BoneFollower.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using eng::Color;
using eng::Object;
using render_test::RenderRig;

eng::SpriteRenderer* AddSprite(RenderRig& rig, const std::string& art, glm::vec2 at, float width, Color tint,
                               const std::string& layer = "Default", int order = 0) {
    Object* object = rig.world->CreateObject(art);
    object->GetTransform().localPosition = {at, 0.0f};
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = art;
    sprite->size = {width, 0.0f};
    sprite->color = tint;
    sprite->sortingLayer = layer;
    sprite->orderInLayer = order;
    return sprite;
}

// Facing left is a negative x scale, so the pose and the attachments are mirrored along with the
// body and bone angles are given the same way for both directions.
eng::Stickman* AddFighter(RenderRig& rig, glm::vec2 at, float scale, bool facingLeft, Color body) {
    Object* object = rig.world->CreateObject("fighter");
    object->GetTransform().localPosition = {at, 0.0f};
    object->GetTransform().localScale = {facingLeft ? -scale : scale, scale, 1.0f};
    auto* figure = object->AddComponent<eng::Stickman>();
    figure->color = body;
    figure->orderInLayer = 10;
    return figure;
}

// The position is relative to the parent when there is one. The function must return void because
// ASSERT_NO_THROW returns from it on failure, which leaves this helper but not the test that
// called it.
void AddEffect(RenderRig& rig, const std::string& preset, glm::vec2 at, float seconds, Object* parent = nullptr) {
    Object* object = rig.world->CreateObject(preset, parent);
    object->GetTransform().localPosition = {at, 0.0f};
    auto* effect = object->AddComponent<eng::ParticleSystem>();
    ASSERT_NO_THROW(effect->LoadPreset(preset));
    effect->Play();
    effect->Simulate(seconds);
}

// A stage with fighters, pick-ups and effects, written as a PNG beside the build to be
// looked at; it also checks that the figures came out in ink.
TEST(RenderSnapshot, StageSceneIsWrittenAndShowsInkFigures) {
    // At 16:9 this size is 9.84375, which shows 35 units across. With the camera at y = 4.09 the
    // view spans roughly -5.75 to 13.93.
    RenderRig rig(1280, 720, 35.0f / (2.0f * 16.0f / 9.0f));
    rig.camera->GetTransform().localPosition = {0.0f, 4.09f, -10.0f};
    rig.camera->backgroundColor = {0.78f, 0.88f, 0.96f, 1.0f};

    AddSprite(rig, "Art/Background/mountains.svg", {0.0f, 6.0f}, 40.0f, {0.66f, 0.76f, 0.86f, 1.0f}, "Background", 0);
    AddSprite(rig, "Art/Background/hills.svg", {0.0f, 3.2f}, 40.0f, {0.56f, 0.70f, 0.62f, 1.0f}, "Background", 1);
    AddSprite(rig, "Art/Background/grass.svg", {0.0f, 0.55f}, 40.0f, {0.45f, 0.62f, 0.42f, 1.0f}, "Background", 2);
    // Four tiles 10 wide, centred 10 apart, run from -20 to 20 without overlap and cover the
    // visible -17.5 to 17.5.
    for (float x : {-15.0f, -5.0f, 5.0f, 15.0f})
        AddSprite(rig, "Art/ground.svg", {x, -3.0f}, 10.0f, Color::White(), "Default", 0);
    AddSprite(rig, "Art/platform.svg", {-8.0f, 5.0f}, 5.0f, Color::White());
    AddSprite(rig, "Art/platform.svg", {7.0f, 6.5f}, 5.0f, Color::White());
    AddSprite(rig, "Art/door.svg", {15.0f, 1.6f}, 2.0f, Color::White());
    AddSprite(rig, "Art/gate.svg", {12.5f, 1.6f}, 2.4f, Color::White(), "Default", 1);
    AddSprite(rig, "Art/coin.svg", {-3.0f, 0.5f}, 0.6f, Color::White(), "Default", 5);
    AddSprite(rig, "Art/coin.svg", {-2.2f, 0.5f}, 0.6f, Color::White(), "Default", 5);
    AddSprite(rig, "Art/potion_hp.svg", {-8.5f, 6.0f}, 0.6f, Color::White(), "Default", 5);
    AddSprite(rig, "Art/potion_mp.svg", {-7.5f, 6.0f}, 0.6f, Color::White(), "Default", 5);
    AddSprite(rig, "Art/scroll.svg", {7.0f, 7.3f}, 0.8f, Color::White(), "Default", 5);

    eng::Stickman* player = AddFighter(rig, {-6.0f, 0.0f}, 1.0f, false, eng::Stickman::kInk);
    player->SetAttachment("head", "Art/Equipment/hat_straw.svg", {0.42f, 0.0f}, -90.0f, 1.0f);
    player->SetAttachment("handFront", "Art/Equipment/sword_basic.svg", {0.02f, 0.0f}, -80.0f, 0.9f);
    // The attachment has to be set first, since the pivot is changed on the one that GetAttachment
    // finds for that bone.
    player->GetAttachment("handFront")->pivot = {0.15f, 0.5f};
    player->SetBoneAngle(player->BoneIndex("upperArmFront"), 260.0f);
    player->SetBoneAngle(player->BoneIndex("lowerArmFront"), 20.0f);

    eng::Stickman* runner = AddFighter(rig, {-1.0f, 0.0f}, 1.0f, true, {0.25f, 0.62f, 0.25f, 1.0f});
    runner->SetBoneAngle(runner->BoneIndex("thighFront"), 220.0f);
    runner->SetBoneAngle(runner->BoneIndex("shinFront"), -70.0f);
    runner->SetBoneAngle(runner->BoneIndex("thighBack"), 150.0f);
    runner->SetBoneAngle(runner->BoneIndex("spine"), -12.0f);

    eng::Stickman* boss = AddFighter(rig, {4.5f, 0.0f}, 2.0f, true, {0.75f, 0.18f, 0.16f, 1.0f});
    boss->SetAttachment("handFront", "Art/Equipment/spear_basic.svg", {0.0f, 0.0f}, -20.0f, 1.0f);
    boss->GetAttachment("handFront")->pivot = {0.35f, 0.5f};
    boss->SetAttachment("head", "Art/Equipment/horns.svg", {0.3f, 0.0f}, -90.0f, 0.8f);

    // The alpha of 0.45 shows how a half-transparent figure looks where its limbs and its crown
    // overlap.
    eng::Stickman* fading = AddFighter(rig, {9.0f, 0.0f}, 1.0f, false, {0.2f, 0.3f, 0.8f, 0.45f});
    fading->SetBoneAngle(fading->BoneIndex("spine"), 25.0f);
    fading->SetAttachment("head", "Art/Equipment/crown_ice.svg", {0.44f, 0.0f}, -90.0f, 0.5f);

    AddEffect(rig, "Particles/hitSpark.json", {-0.3f, 1.5f}, 0.06f);
    AddEffect(rig, "Particles/critSpark.json", {3.0f, 2.6f}, 0.08f);
    AddEffect(rig, "Particles/dust.json", {-1.0f, 0.05f}, 0.15f);
    AddEffect(rig, "Particles/pickupBurst.json", {-2.2f, 0.8f}, 0.12f);
    // Placed at y = 15, above the top of the view, so the flakes come in from outside the picture.
    // With 0 s to simulate, it shows what Play itself has produced.
    AddEffect(rig, "Particles/snow.json", {0.0f, 15.0f}, 0.0f);
    // The glove effect rides on the weapon's effect point, which follows the hand.
    Object* weapon = rig.world->CreateObject("weapon", &player->GetObject());
    // The weapon is a child of the player. Follow is called by hand so that it is already at the
    // hand when the effect starts, otherwise the half second simulated next would run at the
    // weapon's starting place.
    weapon->AddComponent<eng::BoneFollower>()->bone = "handFront";
    weapon->GetComponent<eng::BoneFollower>()->Follow();
    AddEffect(rig, "Particles/gloveAura.json", {0.0f, 0.0f}, 0.5f, weapon);

    // A frame of no length draws the effects at the ages they were simulated to.
    rig.Frame(0.0f);
    const std::string file = std::string(INKBLADE_BINARY_DIR) + "/render-snapshot.png";
    // Saving returns 0 on success. A failure is recorded but does not stop the test, so the pixel
    // checks still run.
    EXPECT_EQ(IMG_SavePNG(rig.Surface(), file.c_str()), 0) << IMG_GetError();
    EXPECT_TRUE(render_test::IsDark(rig.PixelAt(-6.0f, 1.3f))) << "the player's spine is ink";
    EXPECT_GT(rig.system->LastFrame().quads, 100);

    // Close up, the same art is rasterised again for the new size and stays crisp.
    rig.camera->orthographicSize = 1.6f;
    // With a half height of 1.6 the view spans about -7.84 to -2.16 in x, which takes in the
    // player and leaves the runner out.
    rig.camera->GetTransform().localPosition = {-5.0f, 1.2f, -10.0f};
    rig.Frame(0.0f);
    const std::string closeUp = std::string(INKBLADE_BINARY_DIR) + "/render-snapshot-close.png";
    EXPECT_EQ(IMG_SavePNG(rig.Surface(), closeUp.c_str()), 0) << IMG_GetError();
}

}  // namespace
