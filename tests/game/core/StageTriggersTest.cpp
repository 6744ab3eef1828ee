/*
 * Builds very small worlds by hand, holding just the bodies and zones that one behaviour needs,
 * and tests the stage's trigger components apart from the real scene. Each test creates its
 * objects inside the callback given to Load, then sets a velocity or lets gravity act, steps time,
 * and reads where the body ended or what the component changed. The pointers filled in by the
 * callback are valid only after Load has run it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/Collider_Ground.h"
#include "fighters/DestroySelf.h"
#include "fighters/DoorOpen.h"
#include "fighters/IgnoreCollider.h"
#include "fighters/MoveInToMap.h"
#include "screens/GameManagerUI.h"
#include "tests/game/StageTestWorld.h"

namespace {

// Creates a moving box whose position is its centre, so a height of 2 at y 0 reaches from -1 to 1.
// Rotation is frozen to keep the box upright, which the height checks rely on, and sleep is off so
// that a resting body stays simulated.
eng::Object* Body(eng::World& world, const std::string& name, glm::vec2 at, glm::vec2 size) {
    eng::Object* object = world.CreateObject(name);
    object->GetTransform().localPosition = {at, 0.0f};
    auto* body = object->AddComponent<eng::Rigidbody2D>();
    body->SetConstraints(eng::Constraints2D::kFreezeRotation);
    body->SetSleepingAllowed(false);
    object->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return object;
}

// Adds a new collider on each call, so one object can carry several, as the platform does. The
// offset is measured from the object's position.
eng::BoxCollider2D* Box(eng::Object& object, glm::vec2 size, glm::vec2 offset, bool trigger) {
    auto* box = object.AddComponent<eng::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetTrigger(trigger);
    return box;
}

// A platform of the stage's kind: a thin solid and a zone under its top.
eng::Object* Platform(eng::World& world) {
    eng::Object* platform = world.CreateObject("Platform");
    platform->GetTransform().localPosition = {0.0f, 4.0f, 0.0f};
    auto* oneWay = platform->AddComponent<Collider_Ground>();
    // Centred at y 4 and 0.5 thick, the solid spans 3.75 to 4.25.
    oneWay->platformCollider = Box(*platform, {6.0f, 0.5f}, {0.0f, 0.0f}, false);
    // The offset is half the zone's height, so the zone spans y 1.35 to 4, and it sticks out 0.3
    // beyond the solid on each side. A body rising from below is therefore inside the zone well
    // before it reaches the solid.
    oneWay->platformTrigger = Box(*platform, {6.6f, 2.65f}, {0.0f, -1.325f}, true);
    return platform;
}

TEST(OneWayPlatformTest, ThePlayerJumpsUpThroughAndLandsOnTop) {
    stage_test::StageTestWorld stage;
    eng::Object* player = nullptr;
    stage.Load([&](eng::World& w) {
        player = Body(w, "Player", {0.0f, 0.0f}, {0.8f, 2.0f});
        Platform(w);
    });
    // One frame passes before the push, so the components are already running when the body starts
    // to rise.
    stage.Frames(1);
    player->GetComponent<eng::Rigidbody2D>()->SetVelocity({0.0f, 12.0f});
    stage.Seconds(3.0f);
    // The centre rests half the body's height, 1, above the top at 4.25, which gives 5.25.
    EXPECT_NEAR(player->GetTransform().Position().y, 4.25f + 1.0f, 0.05f) << "standing on the platform's top";
}

TEST(OneWayPlatformTest, AnotherBodyIsStoppedByTheUnderside) {
    stage_test::StageTestWorld stage;
    eng::Object* crate = nullptr;
    stage.Load([&](eng::World& w) {
        crate = Body(w, "Crate", {0.0f, 0.0f}, {0.8f, 2.0f});
        // Without gravity, a speed of 8 would bring the crate to y 8 within the second, so a low
        // final height can only come from the solid. Its box equals the player's in the test
        // above.
        crate->GetComponent<eng::Rigidbody2D>()->SetGravityScale(0.0f);
        Platform(w);
    });
    stage.Frames(1);
    crate->GetComponent<eng::Rigidbody2D>()->SetVelocity({0.0f, 8.0f});
    stage.Seconds(1.0f);
    EXPECT_LT(crate->GetTransform().Position().y, 3.75f);
}

TEST(IgnoreColliderTest, KeepsLookingUntilTheTaggedObjectExists) {
    stage_test::StageTestWorld stage;
    eng::Object* self = nullptr;
    stage.Load([&](eng::World& w) {
        self = w.CreateObject("Arrow");
        Box(*self, {1.0f, 1.0f}, {0.0f, 0.0f}, false);
        self->AddComponent<IgnoreCollider>()->name = "Boss";
    });
    // There is no Boss during this half second, so the component has to get through repeated
    // failed searches.
    stage.Seconds(0.5f);
    auto* filter = self->GetComponent<IgnoreCollider>();
    EXPECT_FALSE(filter->Target);
    eng::Object* boss = stage.world.CreateObject("Boss");
    boss->SetTag("Boss");
    auto* bossBox = Box(*boss, {1.0f, 1.0f}, {0.0f, 0.0f}, false);
    stage.Frames(1);
    EXPECT_EQ(filter->Target.Get(), boss);
    // Finding the target is not enough: the pair of colliders must also be registered with the
    // physics world.
    EXPECT_TRUE(stage.physics->IsIgnoringCollision(*self->GetComponent<eng::BoxCollider2D>(), *bossBox));
}

// A HUD that only records the door button.
class DoorHud : public eng::Cloneable<DoorHud, GameManagerUI> {
public:
    // Start and Update are emptied so that the base HUD's own work does not run in this bare
    // world.
    void Start() override {}
    void Update() override {}
    void ButtonDoor(bool state) override { shown = state; }
    bool shown = false;
};

TEST(DoorOpenTest, WalkingIntoTheDoorZoneOffersTheButtonAndWalkingOutTakesItAway) {
    stage_test::StageTestWorld stage;
    eng::Object* player = nullptr;
    DoorHud* hud = nullptr;
    stage.Load([&](eng::World& w) {
        hud = w.CreateObject("Hud")->AddComponent<DoorHud>();
        eng::Object* door = w.CreateObject("Door");
        door->GetTransform().localPosition = {5.0f, 0.0f, 0.0f};
        Box(*door, {2.0f, 3.0f}, {0.0f, 0.0f}, true);
        door->AddComponent<DoorOpen>();
        player = Body(w, "Player", {0.0f, 0.0f}, {0.8f, 2.0f});
        player->SetTag("Player");
        player->GetComponent<eng::Rigidbody2D>()->SetGravityScale(0.0f);
    });
    auto* body = player->GetComponent<eng::Rigidbody2D>();
    // At speed 5 the player's centre is at x 5 after one second, in the middle of the zone from 4
    // to 6, and at x 10 after two, clear of it.
    body->SetVelocity({5.0f, 0.0f});
    stage.Seconds(1.0f);
    EXPECT_TRUE(hud->shown);
    stage.Seconds(1.0f);
    EXPECT_FALSE(hud->shown);
}

TEST(MoveInToMapTest, AnEnemyFallingOutOfTheMapComesBackAtTheOrigin) {
    stage_test::StageTestWorld stage;
    eng::Object* enemy = nullptr;
    stage.Load([&](eng::World& w) {
        eng::Object* pit = w.CreateObject("OutOfMap");
        pit->GetTransform().localPosition = {0.0f, -15.0f, 0.0f};
        // The pit spans y -17 to -13. A body of height 2 touches it when its centre passes -12,
        // which is the depth checked at the end.
        Box(*pit, {100.0f, 4.0f}, {0.0f, 0.0f}, true);
        pit->AddComponent<MoveInToMap>();
        enemy = Body(w, "Enemy", {12.0f, -8.0f}, {0.8f, 2.0f});
    });
    float lowest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        stage.Frames(1);
        lowest = std::min(lowest, enemy->GetTransform().Position().y);
        // The enemy starts at x 12 and falls straight down, so an x of exactly 0 can only mean
        // that it was put back. Stopping at once keeps y close to the origin.
        if (enemy->GetTransform().Position().x == 0.0f) break;
    }
    EXPECT_LT(lowest, -12.0f);
    EXPECT_EQ(enemy->GetTransform().Position().x, 0.0f);
    EXPECT_GT(enemy->GetTransform().Position().y, -1.0f);
}

TEST(DestroySelfTest, LeftAtItsDefaultItRemovesItsObjectTwoSecondsAfterItsFirstFrame) {
    stage_test::StageTestWorld stage;
    // A Ref is used because it turns false once its object is destroyed, where a plain pointer
    // would dangle.
    eng::Ref<eng::Object> effect;
    stage.Load([&](eng::World& w) { effect = w.CreateObject("Spark"); });
    stage.Frames(1);
    effect->AddComponent<DestroySelf>();
    // The two waits add up to 1.95 and 2.05 seconds, one on each side of the two second limit.
    stage.Seconds(1.95f);
    EXPECT_TRUE(effect);
    stage.Seconds(0.1f);
    EXPECT_FALSE(effect);
}

}  // namespace
