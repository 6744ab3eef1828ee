/*
 * Checks how colliders take part in the simulation: which body they join, how they follow moved,
 * mirrored and resized objects, and what disabling, copying and materials do to them. The tests
 * build a small scene with the fixture's helpers, advance it with Steps, and then read bounds,
 * positions or the fixture's logged contact lines. Contact counts add up over a whole test, so a
 * second entry is expected as a count of 2. Attaching to a body and switching a collider off are
 * checked before any further step, while new contacts are checked after one.
 */
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using eng::Object;
using physics_test::PhysicsFixture;

class PhysicsColliders : public PhysicsFixture {};

TEST_F(PhysicsColliders, AChildColliderFollowsItsParentTurningRound) {
    Object* fighter = Make("fighter", {0, 0});
    AddBody(fighter);
    AddBox(fighter, {0.5f, 2});
    Object* blade = Make("blade", {1, 0.5f}, fighter);
    auto* bladeBox = AddBox(blade, {1, 0.2f}, true);
    // The offset adds to the blade's place: 1 + 0.25 puts the centre at x = 1.25, so the 1 wide
    // box spans 0.75 to 1.75 and stays clear of the box at -1.25.
    bladeBox->SetOffset({0.25f, 0});
    Listen(blade);
    Object* behind = Make("behind", {-1.25f, 0.5f});
    AddBox(behind, {0.2f, 0.2f});

    Steps(2);
    EXPECT_NEAR(bladeBox->Bounds().Center().x, 1.25f, 1e-4f);
    EXPECT_EQ(Count("blade enter behind"), 0);
    EXPECT_EQ(bladeBox->GetAttachedRigidbody(), fighter->GetComponent<eng::Rigidbody2D>());

    // A negative scale on the parent mirrors both the child's position and the collider's offset:
    // -(1 + 0.25) = -1.25. The width must still come out as +1, since mirrored corners could
    // otherwise swap the minimum and maximum of the bounds.
    fighter->GetTransform().localScale.x = -1.0f;  // turns to face left
    Steps(2);
    EXPECT_NEAR(bladeBox->Bounds().Center().x, -1.25f, 1e-4f);
    EXPECT_NEAR(bladeBox->Bounds().Size().x, 1.0f, 1e-4f);
    EXPECT_EQ(Count("blade enter behind"), 1);

    // Turning back carries the blade away again, which must end the contact exactly once.
    fighter->GetTransform().localScale.x = 1.0f;
    Steps(2);
    EXPECT_EQ(Count("blade exit behind"), 1);
}

TEST_F(PhysicsColliders, AnAnimatedHitboxMovesWithoutRestartingItsContacts) {
    Object* fighter = Make("fighter", {0, 0});
    AddBody(fighter);
    Object* fist = Make("fist", {0.5f, 0}, fighter);
    auto* fistBox = AddBox(fist, {0.4f, 0.4f}, true);
    Listen(fist);
    Object* bag = Make("bag", {1, 0});
    AddBox(bag, {1, 1});

    // The fist's centre goes from 0.5 to 1.0 and its width from 0.4 to 0.5. At i = 0 it spans 0.3
    // to 0.7 and already overlaps the bag, which starts at 0.5, so the overlap holds through the
    // whole loop.
    for (int i = 0; i <= 10; ++i) {
        fist->GetTransform().localPosition.x = 0.5f + 0.05f * static_cast<float>(i);  // still inside the bag
        fistBox->SetSize(glm::vec2(0.4f + 0.01f * static_cast<float>(i)));
        Steps(1);
    }
    EXPECT_NEAR(fistBox->Bounds().Center().x, 1.0f, 1e-4f);
    // One enter and no exit show that a changed size or local position keeps the running contact.
    // Otherwise an animated attack would strike again on each step.
    EXPECT_EQ(Count("fist enter bag"), 1);
    EXPECT_EQ(Count("fist exit bag"), 0);
}

TEST_F(PhysicsColliders, CollidersJoinTheNearestBodyWhicheverWokeFirst) {
    // The collider is added first and starts on a static body of its own.
    Object* pickup = Make("pickup", {0, 3});
    auto* box = AddBox(pickup, {0.5f, 0.5f});
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    auto* body = AddBody(pickup, 1.0f);
    // The collider moves over to the new body as soon as the body is added, with no step in
    // between.
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    Steps(10);
    EXPECT_LT(pickup->GetTransform().Position().y, 3.0f) << "the shape falls with its body";

    // Without the body the collider stays in the world, on a static body again.
    world.Destroy(body);
    // Destroy takes effect at the end of a frame, so one step must pass before the body is gone.
    Steps(1);
    EXPECT_EQ(pickup->GetComponent<eng::Rigidbody2D>(), nullptr);
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    // The pickup has fallen from y = 3 by now, so the probe uses its current position and not the
    // one it was made with.
    const glm::vec2 at(pickup->GetTransform().Position());
    EXPECT_EQ(physics->OverlapCircle(at, 0.1f), box);
}

TEST_F(PhysicsColliders, ASpawnedCopyCarriesTheTemplatesSettings) {
    // The settings are made on the template alone; the spawned copies must carry them without
    // being set up again.
    Object* arrowTemplate = world.CreateTemplate("arrow");
    auto* templateBody = arrowTemplate->AddComponent<eng::Rigidbody2D>();
    templateBody->SetGravityScale(0.0f);
    templateBody->SetVelocity({10, 0});
    auto* templateBox = arrowTemplate->AddComponent<eng::BoxCollider2D>();
    templateBox->SetSize({1, 0.1f});
    templateBox->SetTrigger(true);
    arrowTemplate->SetLayer(5);

    Object* first = world.Spawn(*arrowTemplate, glm::vec3(0, 2, 0));
    Object* second = world.Spawn(*arrowTemplate, glm::vec3(0, 4, 0));
    Steps(10);
    for (Object* arrow : {first, second}) {
        // Ten steps of 0.02 s at velocity 10 give x = 2.0, which shows that the velocity was
        // copied too.
        EXPECT_NEAR(arrow->GetTransform().Position().x, 2.0f, 1e-3f);
        auto* box = arrow->GetComponent<eng::BoxCollider2D>();
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_NEAR(box->Bounds().Size().x, 1.0f, 1e-4f);
    }
    EXPECT_FALSE(templateBox->IsInPhysicsWorld()) << "the template itself takes no part";
}

TEST_F(PhysicsColliders, MaterialsDecideWhetherAFighterSticksToAWallAndWhetherABallBounces) {
    Object* wall = Make("wall", {1, 0});
    AddBox(wall, {1, 20});
    struct Climber {
        float friction;
        eng::Rigidbody2D* body;
    };
    std::vector<Climber> climbers;
    // Friction 0 uses the wall made above at x = 1, and friction 1 is placed at x = 100 with a
    // wall at 101. The 1 wide fighter's right side and the wall's left side both lie at +0.5, so
    // they touch from the start.
    for (float friction : {0.0f, 1.0f}) {
        // Each presses against its own copy of the wall, far apart.
        Object* fighter = Make("fighter", {100.0f * friction, 0});
        auto* box = AddBox(fighter, {1, 1});
        box->SetMaterial({friction, 0.0f});
        climbers.push_back({friction, AddBody(fighter, 1.0f)});
        if (friction > 0.0f) AddBox(Make("wall", {100.0f * friction + 1, 0}), {1, 20});
    }
    for (int i = 0; i < 25; ++i) {
        // The push toward the wall is renewed before each step because the contact stops it. The
        // vertical velocity is passed through unchanged, so gravity and friction alone decide the
        // fall.
        for (const Climber& c : climbers) c.body->SetVelocity({5, c.body->Velocity().y});
        Steps(1);
    }
    EXPECT_LT(climbers[0].body->Position().y, -1.2f) << "no friction: falls freely, 1.23 in half a second";
    EXPECT_GT(climbers[1].body->Position().y, -0.5f) << "friction holds it against the wall";

    Object* floor = Make("floor", {0, -20.5f});
    AddBox(floor, {10, 1});
    Object* ball = Make("ball", {0, -15});
    auto* ballShape = ball->AddComponent<eng::CircleCollider2D>();
    ballShape->SetMaterial({0.4f, 1.0f});
    auto* ballBody = AddBody(ball, 1.0f);
    float highestAfterBounce = -20.0f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // Once set, the flag stays set. Without it the ball's starting height of -15 would count
        // as a bounce height and the last check would pass for a ball that never came back up.
        bounced = bounced || ballBody->Velocity().y > 0.0f;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, ballBody->Position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highestAfterBounce, -16.0f) << "bounciness 1 brings it back near where it fell from";
}

TEST_F(PhysicsColliders, ADisabledColliderTakesNoPartUntilEnabledAgain) {
    const ZoneAndGuest pair = PlaceGuestInZone();
    Steps(2);
    pair.zoneBox->SetEnabled(false);
    EXPECT_EQ(Count("zone exit guest"), 1) << "at once";
    EXPECT_FALSE(pair.zoneBox->IsInPhysicsWorld());
    pair.zoneBox->SetEnabled(true);
    // Leaving is reported by the call that disables the collider, but entering again is found by a
    // step. The first entry is still in the log, hence the 2 below.
    Steps(2);
    EXPECT_EQ(Count("zone enter guest"), 2);
}

}  // namespace
