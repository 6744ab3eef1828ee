/*
 * Checks how bodies move and how they stay in line with their objects' transforms: constraints,
 * body types, teleports, parenting, sleeping, mass, gravity and drawing between steps. Data runs
 * both ways: a step writes a body's movement to its object, and a transform changed by game code
 * is taken over by the body. The tests play the part of game code by setting velocities or
 * transforms between calls to Steps, then compare both sides. Expected distances rest on the fixed
 * step of 0.02 s, so 50 steps are one second. Two tests run frames of 1/60 s to see what is drawn
 * between two steps.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using eng::BodyType;
using eng::Constraints2D;
using eng::Object;
using physics_test::PhysicsFixture;

class PhysicsBodies : public PhysicsFixture {
protected:
    // The position in the world without its depth, which the physics does not use.
    glm::vec2 At(const Object* object) const { return glm::vec2(object->GetTransform().Position()); }
};

struct FreezeCase {
    const char* what;
    unsigned constraints;
    bool xMoves;
    bool yMoves;
};

TEST_F(PhysicsBodies, FrozenAxesHoldTheirCoordinateWhileTheOthersMove) {
    const FreezeCase cases[] = {
        {"y frozen", Constraints2D::kFreezePositionY, true, false},
        {"x frozen", Constraints2D::kFreezePositionX, false, true},
        {"both frozen", Constraints2D::kFreezePosition, false, false},
        {"rotation only", Constraints2D::kFreezeRotation, true, true},
    };
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Object* fighter = Make(c.what, {0, 5});
        auto* body = AddBody(fighter, 1.0f);
        AddBox(fighter, {1, 2});
        // Five steps give the body some falling speed, so freezing has to stop a movement and not
        // just prevent one.
        Steps(5);  // falling already when frozen
        const glm::vec2 frozenAt = At(fighter);
        body->SetConstraints(c.constraints);
        for (int i = 0; i < 50; ++i) {
            // The sideways speed is renewed while the falling speed is kept. In the 50 steps a
            // free x moves about 3 units and a free y falls more than 4, both far past the limit
            // of 1 used below.
            body->SetVelocity({3, body->Velocity().y});
            body->SetConstraints(c.constraints);  // set every step, as a slide does
            Steps(1);
        }
        const glm::vec2 moved = At(fighter) - frozenAt;
        EXPECT_EQ(std::abs(moved.x) > 1.0f, c.xMoves) << moved.x;
        EXPECT_EQ(std::abs(moved.y) > 1.0f, c.yMoves) << moved.y;
        if (!c.xMoves) { EXPECT_NEAR(moved.x, 0.0f, 1e-3f); }
        if (!c.yMoves) { EXPECT_NEAR(moved.y, 0.0f, 1e-3f); }
        // The cases start at the same spot, so the old fighter must be gone before the next one is
        // made.
        world.Destroy(fighter);
        Steps(1);
    }
}

TEST_F(PhysicsBodies, UnfreezingLetsTheBodyFallAndATeleportMovesTheHeldLine) {
    Object* spike = Make("spike", {0, 5});
    auto* body = AddBody(spike, 1.0f);
    AddBox(spike, {0.5f, 1});
    // The constraints are bits joined with |. Setting them replaces the earlier set, so passing
    // the rotation bit alone further down releases y.
    body->SetConstraints(Constraints2D::kFreezePositionY | Constraints2D::kFreezeRotation);
    Steps(20);
    EXPECT_NEAR(At(spike).y, 5.0f, 1e-3f);
    spike->GetTransform().localPosition = glm::vec3(2, 8, 0);  // game code moves it
    Steps(20);
    // The held height is the one the object was last put at, not the one it had when the
    // constraint was set.
    EXPECT_NEAR(At(spike).y, 8.0f, 1e-3f) << "held where it was put, not pulled back";
    body->SetConstraints(Constraints2D::kFreezeRotation);
    Steps(20);
    // Twenty steps are 0.4 s, a fall of about 0.8 from 8, which is clearly below 7.5.
    EXPECT_LT(At(spike).y, 7.5f);
}

TEST_F(PhysicsBodies, AKinematicBodyIgnoresGravityAndPushesWithoutBeingPushed) {
    Object* platform = Make("platform", {0, 0});
    auto* body = AddBody(platform, 1.0f);
    AddBox(platform, {4, 0.5f});
    Object* crate = Make("crate", {0, 1});
    AddBody(crate, 1.0f);
    AddBox(crate, {1, 1});
    Steps(10);
    ASSERT_LT(At(platform).y, -0.05f) << "dynamic at first: it falls";

    body->SetBodyType(BodyType::Kinematic);
    EXPECT_TRUE(body->IsKinematic());
    // The platform was falling when it changed type. Gravity no longer acts on it, but a remaining
    // velocity would still carry it on.
    body->SetVelocity({0, 0});
    const float heldAt = At(platform).y;
    Steps(50);
    // The crate starts above the platform and lands during these 50 steps, so the check covers the
    // impact as well as the rest.
    EXPECT_NEAR(At(platform).y, heldAt, 1e-5f) << "the crate landing on it does not move it";
    EXPECT_GT(At(crate).y, heldAt) << "the crate rests on top";

    body->SetVelocity({0, 1});
    Steps(50);
    // Velocity 1 for 50 steps of 0.02 s raises it by exactly 1, with the crate's weight making no
    // difference.
    EXPECT_NEAR(At(platform).y, heldAt + 1.0f, 1e-3f);
    EXPECT_GT(At(crate).y, heldAt + 1.0f) << "carried up";

    body->SetKinematic(false);
    Steps(25);
    // It may start with the upward velocity of 1, but half a second of gravity takes away about
    // 4.9.
    EXPECT_LT(body->Velocity().y, 0.0f) << "dynamic again: gravity acts";
}

TEST_F(PhysicsBodies, MovePositionReachesTheTargetInOneStepAndStopsThere) {
    Object* door = Make("door", {0, 0});
    auto* body = AddBody(door);
    body->SetBodyType(BodyType::Kinematic);
    AddBox(door, {1, 2});
    body->MovePosition({1.5f, -0.5f});
    Steps(1);
    EXPECT_NEAR(At(door).x, 1.5f, 1e-4f);
    EXPECT_NEAR(At(door).y, -0.5f, 1e-4f);
    // Covering 1.5 units in one step of 0.02 s equals 75 units a second. If any of that remained,
    // the door would fly far past its target in the five steps that follow.
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-6f);
    Steps(5);
    EXPECT_NEAR(At(door).x, 1.5f, 1e-4f);
}

TEST_F(PhysicsBodies, GameCodeMovingTheTransformTeleportsTheBody) {
    Object* boss = Make("boss", {0, 0});
    auto* body = AddBody(boss);
    AddBox(boss, {1, 2});
    body->SetVelocity({1, 0});
    Steps(10);
    // The new place must win over the one the body had reached. The step then moves on from there:
    // -7 + 1 * 0.02.
    boss->GetTransform().localPosition = glm::vec3(-7, 3, 0.5f);
    Steps(1);
    EXPECT_NEAR(At(boss).x, -7.0f + 0.02f, 1e-4f) << "moved on from the new place at its velocity";
    EXPECT_NEAR(At(boss).y, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(boss->GetTransform().Position().z, 0.5f) << "depth is the game's, never touched";
    // The shape has to arrive with the object, not just the transform.
    EXPECT_EQ(physics->OverlapCircle({-7, 3}, 0.1f), boss->GetComponent<eng::Collider2D>());
}

TEST_F(PhysicsBodies, AStillBodyParentedToAMovingOneRidesAlongWithIt) {
    Object* fighter = Make("fighter", {0, 0});
    auto* fighterBody = AddBody(fighter);
    AddBox(fighter, {1, 2});
    Object* arrow = Make("arrow", {5, 0.5f});
    auto* arrowBody = AddBody(arrow);
    AddBox(arrow, {0.6f, 0.1f}, true);
    Steps(1);

    // Stuck: it stops, turns kinematic and is attached to what it hit.
    arrowBody->SetVelocity({0, 0});
    // The arrow has its own body, so after the parenting its transform depends on the fighter
    // while its body has to be brought along.
    arrowBody->SetBodyType(BodyType::Kinematic);
    arrow->SetParent(fighter);
    arrow->GetTransform().localPosition = glm::vec3(0.4f, 0.5f, 0);
    fighterBody->SetVelocity({2, 0});
    Steps(25);
    EXPECT_NEAR(At(fighter).x, 1.0f, 1e-3f);
    EXPECT_NEAR(arrow->GetTransform().localPosition.x, 0.4f, 1e-5f) << "keeps its place on the fighter";
    // The fighter moves 2 * 0.02 = 0.04 in a step, so the tolerance of 0.05 allows the arrow's
    // body to be one step late and no more.
    EXPECT_NEAR(arrowBody->Position().x, 1.4f, 0.05f) << "its body follows, a step behind at most";
}

// A shot that stuck and left the physics: it stays where it hit on a still fighter, drawn
// there (not where its body was a step before), and rides along once the fighter moves.
TEST_F(PhysicsBodies, ABodySwitchedOffWhereItStuckStaysOnWhatItHit) {
    Object* fighter = Make("fighter", {0, 0});
    auto* fighterBody = AddBody(fighter);
    AddBox(fighter, {1, 2});
    Object* arrow = Make("arrow", {-3, 0.5f});
    auto* arrowBody = AddBody(arrow);
    arrowBody->SetVelocity({9, 0});
    AddBox(arrow, {0.6f, 0.1f}, true);
    Steps(1);

    // The body leaves the simulation before the place is read, so no later step can move the arrow
    // away from it.
    arrowBody->SetSimulated(false);
    const glm::vec3 hit = arrow->GetTransform().Position();
    arrow->SetParent(fighter);
    // Parenting changes what the local position is measured from, so the hit is set again as a
    // place in the world.
    arrow->GetTransform().SetPosition(hit);
    // A frame of 1/60 s is shorter than a step, so some frames run no step. There a drawing offset
    // left from the flight would show the arrow behind the place it hit.
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 10; ++i) world.Frame(frame);
    EXPECT_NEAR(glm::distance(arrow->GetTransform().Position(), hit), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(arrow->GetTransform().renderOffset), 0.0f, 1e-6f) << "drawn where it sits";

    fighterBody->SetVelocity({2, 0});
    Steps(25);
    // The fighter started at x = 0, so the distance between the two must still equal the x of the
    // hit.
    EXPECT_NEAR(arrow->GetTransform().Position().x - At(fighter).x, hit.x, 1e-4f) << "rides along";
}

// Game code pointing a shot along its flight each step turns its shape; the step makes the
// turn of a trigger (no teleport), a solid body is teleported. Either way it flies the path
// of an unturned twin, whichever way round the angle wraps.
TEST_F(PhysicsBodies, ATurnSetByGameCodeTurnsTheShapeAndLeavesThePathAlone) {
    // The last two members are filled by the loop below: one shot that is turned before each step
    // and a twin that is left alone.
    struct Case {
        const char* what;
        bool trigger;
        glm::vec2 velocity;
        Object* turned = nullptr;
        Object* twin = nullptr;
    };
    Case cases[] = {
        {"a trigger flying right", true, {8, 5}},
        {"a trigger flying left, past 180 degrees", true, {-8, 5}},
        {"a solid body", false, {8, 5}},
    };
    // The shots start 30 apart and fly for 0.8 s, about 6.4 units sideways, so no two of them can
    // meet and disturb the comparison.
    constexpr float kApart = 30.0f;
    float y = 0.0f;
    for (Case& c : cases) {
        c.turned = Make("turned", {0, y});
        c.twin = Make("twin", {0, y + kApart});
        y += 2.0f * kApart;
        for (Object* shot : {c.turned, c.twin}) {
            auto* body = AddBody(shot, 1.0f);
            // With rotation frozen the simulation adds no spin, so a change of angle comes from
            // the test alone.
            body->SetConstraints(Constraints2D::kFreezeRotation);
            body->SetVelocity(c.velocity);
            AddBox(shot, {1.0f, 0.2f}, c.trigger)->SetOffset({0.3f, 0.0f});  // turns off its centre
        }
        // The same shape again on a child, as a second layer's collider of a shot.
        AddBox(Make("child", {0, 0}, c.turned), {1.0f, 0.2f}, c.trigger)->SetOffset({0.3f, 0.0f});
    }
    for (int i = 0; i < 40; ++i) {
        for (Case& c : cases) {
            const glm::vec2 v = c.turned->GetComponent<eng::Rigidbody2D>()->Velocity();
            // The shot points along its current velocity. For (-8, 5) that begins at 148 degrees,
            // passes 180 as the shot starts to fall and goes on from -180, which is the wrap this
            // test is after.
            c.turned->GetTransform().SetAngle(glm::degrees(std::atan2(v.y, v.x)));
        }
        Steps(1);
        for (Case& c : cases) {
            SCOPED_TRACE(c.what);
            const float set = c.turned->GetTransform().Angle();
            const float body = c.turned->GetComponent<eng::Rigidbody2D>()->Rotation();
            // The remainder takes out whole turns: a difference of 359.9995 becomes -0.0005.
            // Comparing plain angles would fail at the wrap although both point the same way.
            ASSERT_NEAR(std::remainder(body - set, 360.0f), 0.0f, 1e-3f) << "the shape points the object's way, step " << i;
            const eng::Bounds2D own = c.turned->GetComponent<eng::Collider2D>()->Bounds();
            const eng::Bounds2D child = c.turned->Children()[0]->GetComponent<eng::Collider2D>()->Bounds();
            // The child sits at the parent's origin with the same size and offset, so both boxes
            // must have equal bounds. A child's shape that missed the turn would show at once.
            ASSERT_NEAR(glm::distance(own.min, child.min) + glm::distance(own.max, child.max), 0.0f, 1e-4f)
                << "the child's shape turns with the body, step " << i;
        }
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 v = c.turned->GetComponent<eng::Rigidbody2D>()->Velocity();
        EXPECT_NEAR(At(c.turned).x, At(c.twin).x, 1e-4f);
        // The twin started 30 higher, so that distance is taken off before the paths are compared.
        EXPECT_NEAR(At(c.turned).y, At(c.twin).y - kApart, 1e-4f);
        EXPECT_NEAR(glm::distance(v, c.twin->GetComponent<eng::Rigidbody2D>()->Velocity()), 0.0f, 1e-4f);

        // A look rotation out of the screen plane is the game's: the step turns only the shape.
        const glm::quat look = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 1.0f, 0.4f)));
        c.turned->GetTransform().SetRotation(look);
        Steps(1);
        // Compared exactly: writing back a rotation rebuilt from the flat angle would lose the
        // tilt.
        EXPECT_EQ(c.turned->GetTransform().Rotation(), look);
    }
}

TEST_F(PhysicsBodies, ASwitchedOffBodyTakesNoPartAndComesBackWhereItsObjectWasPut) {
    Object* enemy = Make("enemy", {0, 0});
    auto* body = AddBody(enemy);
    auto* box = AddBox(enemy, {1, 1});
    enemy->SetActive(false);
    EXPECT_EQ(physics->OverlapCircle({0, 0}, 0.1f), nullptr);
    // Moved while it is off, so the body cannot follow by a step and has to take the new place
    // when it is switched on.
    enemy->GetTransform().localPosition = glm::vec3(4, 2, 0);
    Steps(3);
    enemy->SetActive(true);
    EXPECT_EQ(physics->OverlapCircle({4, 2}, 0.1f), box) << "found at once, before any step";
    EXPECT_NEAR(body->Position().x, 4.0f, 1e-5f);

    body->SetSimulated(false);
    // Switching off only the body hides its collider too, although the object is still active.
    EXPECT_EQ(physics->OverlapCircle({4, 2}, 0.1f), nullptr);
    body->SetSimulated(true);
    EXPECT_EQ(physics->OverlapCircle({4, 2}, 0.1f), box);

    // A collider on a child that moved while the body was off is found where it now is.
    Object* shield = Make("shield", {1, 0}, enemy);
    auto* shieldBox = AddBox(shield, {0.2f, 0.2f});
    body->SetSimulated(false);
    // The enemy stands at (4, 2), so the shield moves from x = 5 to x = 2. Both places are checked
    // below, since a shape left at the old one would answer there.
    shield->GetTransform().localPosition = glm::vec3(-2, 0, 0);
    Steps(2);
    body->SetSimulated(true);
    EXPECT_EQ(physics->OverlapCircle({2, 2}, 0.05f), shieldBox) << "found at once, before any step";
    EXPECT_EQ(physics->OverlapCircle({5, 2}, 0.05f), nullptr);
}

// A pick-up at rest sleeps with its collection area, and still hears what comes to it.
TEST_F(PhysicsBodies, RestingBodiesSleepAndStillHearWhatMovesThroughTheirTriggers) {
    Object* floor = Make("floor", {0, -0.5f});
    AddBox(floor, {20, 1});
    Object* crate = Make("crate", {-4, 0.5f});
    auto* crateBody = AddBody(crate, 1.0f);
    AddBox(crate, {1, 1});
    Object* pickup = Make("pickup", {0, 0.25f});
    auto* pickupBody = AddBody(pickup, 1.0f);
    AddBox(pickup, {0.5f, 0.5f});
    // The area belongs to the pickup's body, so its messages reach the listener on the pickup.
    AddBox(Make("area", {0, 0.75f}, pickup), {1, 2}, true);  // reaches y 0 to 2
    Listen(pickup);
    Object* stubborn = Make("stubborn", {5, 0.5f});
    auto* stubbornBody = AddBody(stubborn, 1.0f);
    // A comparison for the two others: it rests in the same way but must stay awake.
    stubbornBody->SetSleepingAllowed(false);
    AddBox(stubborn, {1, 1});

    Steps(150);  // Box2D puts resting bodies to sleep after half a second
    EXPECT_FALSE(crateBody->IsAwake());
    EXPECT_FALSE(pickupBody->IsAwake());
    EXPECT_TRUE(stubbornBody->IsAwake());

    // The walker spans y 1.25 to 1.75, above the pickup's solid top at 0.5 and inside the area. In
    // 3 s it goes from x = -3 to 6, so it enters and leaves during the run.
    Object* walker = Make("walker", {-3, 1.5f});  // passes over the pick-up, through its area
    AddBody(walker)->SetVelocity({3, 0});
    AddBox(walker, {0.5f, 0.5f});
    Steps(150);
    EXPECT_EQ(Count("pickup enter walker"), 1);
    EXPECT_EQ(Count("pickup exit walker"), 1);
    EXPECT_FALSE(pickupBody->IsAwake()) << "a trigger's messages wake nothing";

    // A zone the game moves onto it: the zone is static, so the sleeper must be woken.
    Object* blast = Make("blast", {10, 5});
    // It starts far from the pickup and listens there first, so the one enter at the end comes
    // from the move.
    AddBox(blast, {2, 2}, true);
    Listen(blast);
    Steps(2);
    blast->GetTransform().localPosition = glm::vec3(0, 0.25f, 0);
    Steps(2);
    EXPECT_EQ(Count("blast enter pickup"), 1);
}

TEST_F(PhysicsBodies, MassDefaultsToOneAndOverridesTheShapesArea) {
    Object* big = Make("big", {0, 0});
    auto* body = AddBody(big);
    AddBox(big, {3, 3});
    // A 3x3 box has an area of 9, so a mass worked out from the shape would not be 1.
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    body->AddForce({0, 2}, eng::ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().y, 2.0f, 1e-5f) << "impulse 2 on mass 1";
    body->SetMass(4.0f);
    body->AddForce({0, 4}, eng::ForceMode2D::Impulse);
    // No step runs here, so the impulses act at once: 2 / 1 gives 2, then 4 / 4 adds 1 and makes
    // 3. The new mass leaves the speed already gained alone.
    EXPECT_NEAR(body->Velocity().y, 3.0f, 1e-5f);
}

TEST_F(PhysicsBodies, GravityScaleAndTheWorldsGravityDriveTheFall) {
    EXPECT_FLOAT_EQ(physics->Gravity().y, -9.81f);
    Object* feather = Make("feather", {0, 0});
    auto* body = AddBody(feather, 0.5f);
    AddBox(feather, {1, 1});
    Steps(50);
    // Half of 9.81 over one second gives a speed of about 4.9.
    EXPECT_NEAR(body->Velocity().y, -0.5f * 9.81f, 0.05f);
    physics->SetGravity({0, 0});
    const glm::vec2 before = body->Velocity();
    Steps(10);
    // Without gravity the body keeps the speed it had, so the change reaches bodies that already
    // exist.
    EXPECT_NEAR(body->Velocity().y, before.y, 1e-4f);
}

TEST_F(PhysicsBodies, BodiesAreDrawnBetweenTheirLastTwoPoses) {
    Object* runner = Make("runner", {0, 0});
    auto* body = AddBody(runner);
    AddBox(runner, {1, 1});
    body->SetVelocity({6, 0});
    // One step first, so that there is an earlier and a later pose to draw between.
    Steps(1);
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 30; ++i) {
        world.Frame(frame);
        // The share of a step that the frame time has run past the last one. At 0.25 the drawing
        // lags by 0.75 * 0.12 = 0.09 behind the position.
        const float alpha = world.GetTime().Interpolation();
        const eng::Transform& t = runner->GetTransform();
        // The last step moved it 6 * 0.02; the drawing sits alpha of the way along it.
        const float drawn = t.Position().x + t.renderOffset.x;
        EXPECT_NEAR(drawn, t.Position().x - (1.0f - alpha) * 6.0f * 0.02f, 1e-4f) << i;
    }

    runner->GetTransform().localPosition = glm::vec3(-20, 0, 0);
    world.Frame(frame);
    // The runner was near x = 3, so drawing between the old and the new place could miss by many
    // units. The limit of 0.2 leaves room for one normal step of 0.12.
    EXPECT_LT(std::abs(runner->GetTransform().Position().x + runner->GetTransform().renderOffset.x + 20.0f), 0.2f)
        << "a teleport is not smeared from the old place";
}

}  // namespace
