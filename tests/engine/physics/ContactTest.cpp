/*
 * Checks which contact messages arrive, on which objects, how often and when. The scenes are built
 * with the fixture's helpers, and the listeners attached by Listen write to one shared log that
 * the tests count or compare as a whole. Contacts begin during a step, while switching an object
 * off or changing a body's type is expected to report the end before the next one. Comparing the
 * total number of lines as well as single lines catches messages that went to an object that
 * should have heard nothing.
 */
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using eng::BodyType;
using eng::Object;
using physics_test::PhysicsFixture;

class PhysicsContacts : public PhysicsFixture {};

TEST_F(PhysicsContacts, TriggerEnterAndExitArriveOnceEachOnBothSides) {
    Object* zone = Make("zone", {0, 0});
    AddBox(zone, {2, 2}, true);
    Listen(zone);
    Object* mover = Make("mover", {-3, 0});
    // At 5 units a second the mover's front reaches the zone after 1.75 / 5 = 0.35 s and its back
    // leaves after 4.25 / 5 = 0.85 s. The 100 steps last 2 s, so both events lie well inside the
    // run.
    AddBody(mover)->SetVelocity({5, 0});
    AddBox(mover, {0.5f, 0.5f});
    Listen(mover);

    Steps(100);  // crosses the zone and leaves it well behind
    EXPECT_EQ(Count("zone enter mover"), 1);
    EXPECT_EQ(Count("mover enter zone"), 1);
    EXPECT_EQ(Count("zone exit mover"), 1);
    EXPECT_EQ(Count("mover exit zone"), 1);
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(PhysicsContacts, MessagesReachTheCollidersObjectAndItsBodysObject) {
    Object* fighter = Make("fighter", {0, 0});
    AddBody(fighter);
    Listen(fighter);
    // The hitbox has no body of its own and so belongs to the fighter's body. That makes two
    // receivers on this side: the object with the collider and the object with the body.
    Object* hitbox = Make("hitbox", {1, 0}, fighter);
    AddBox(hitbox, {0.5f, 0.5f}, true);
    Listen(hitbox);
    Object* target = Make("target", {1, 0});
    AddBox(target, {0.5f, 0.5f});
    Listen(target);

    Steps(2);
    EXPECT_EQ(Count("hitbox enter target"), 1);
    EXPECT_EQ(Count("fighter enter target"), 1);
    // The target is told about the collider's object, the hitbox, and not about the fighter. The
    // total of 3 rules out a second message naming the fighter.
    EXPECT_EQ(Count("target enter hitbox"), 1);
    EXPECT_EQ(lines.size(), 3u);

    // Switching the hitbox off ends the contact at once; its object is off, its body's is not.
    lines.clear();
    // No step follows, so the exits must be delivered from within SetActive. The hitbox is already
    // off and gets no line, which leaves two.
    hitbox->SetActive(false);
    EXPECT_EQ(Count("fighter exit target"), 1);
    EXPECT_EQ(Count("target exit hitbox"), 1);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(PhysicsContacts, CollisionEnterTellsEachSideItsOwnNormalAndRelativeVelocity) {
    Object* ground = Make("ground", {0, -0.5f});
    AddBox(ground, {10, 1});
    Listen(ground);
    Object* crate = Make("crate", {0, 2});
    AddBody(crate, 1.0f);
    AddBox(crate, {1, 1});
    Listen(crate);

    Steps(100);
    ASSERT_EQ(collisions.size(), 2u) << "once for each side, however long it rests";
    for (const eng::Collision2D& c : collisions) {
        // Both records land in one list, so the receiver is recognised by its own collider.
        const bool forCrate = &c.ownCollider->GetObject() == crate;
        EXPECT_NEAR(c.normal.y, forCrate ? 1.0f : -1.0f, 1e-4f) << "points from the other toward the receiver";
        // The crate falls 1.5 units before it lands, at about 5.4 units a second. The crate sees 0
        // - (-5.4) = +5.4 and the ground sees -5.4 - 0 = -5.4, so the sign is turned for the
        // ground.
        EXPECT_GT(forCrate ? c.relativeVelocity.y : -c.relativeVelocity.y, 1.0f) << "the other minus own";
        EXPECT_GE(c.pointCount, 1);
        // The record carries the other side's body. The ground has none, so the crate receives
        // null.
        EXPECT_EQ(c.rigidbody, forCrate ? nullptr : crate->GetComponent<eng::Rigidbody2D>());
    }
}

TEST_F(PhysicsContacts, IgnoringAPairThatTouchesEndsItAndRestoringBeginsItAgain) {
    const ZoneAndGuest pair = PlaceGuestInZone();
    Steps(2);
    ASSERT_EQ(Count("zone enter guest"), 1);
    physics->IgnoreCollision(*pair.zoneBox, *pair.guestBox, true);
    // The pair is set in one order and asked for in the other, here and when it is restored below,
    // because the order of the two colliders must not matter.
    EXPECT_TRUE(physics->IsIgnoringCollision(*pair.guestBox, *pair.zoneBox));
    Steps(2);
    EXPECT_EQ(Count("zone exit guest"), 1);
    physics->IgnoreCollision(*pair.guestBox, *pair.zoneBox, false);
    // The two never moved apart, so the second enter comes from the restored pair alone and not
    // from new movement.
    Steps(3);
    EXPECT_EQ(Count("zone enter guest"), 2);
    EXPECT_EQ(Count("zone exit guest"), 1);
}

TEST_F(PhysicsContacts, AnIgnoredPairOfSolidsPassesThroughEachOther) {
    Object* floor = Make("floor", {0, -0.5f});
    auto* floorBox = AddBox(floor, {10, 1});
    Object* crate = Make("crate", {0, 0.5f});
    AddBody(crate, 1.0f);
    auto* crateBox = AddBox(crate, {1, 1});
    Steps(30);
    // Resting first proves that the floor holds the crate, without which the fall below would show
    // nothing.
    ASSERT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f) << "rests on the floor";
    physics->IgnoreCollision(*crateBox, *floorBox);
    Steps(30);
    // Thirty steps are 0.6 s, a free fall of about 1.77 from 0.5 to roughly -1.27. The crate may
    // be asleep after its rest, so ignoring the pair must also let it start moving.
    EXPECT_LT(crate->GetTransform().Position().y, -1.0f);
}

// Layers 3 and 4 are kept apart; every other pair meets.
struct LayerCase {
    int zoneLayer;
    int guestLayer;
    bool meet;
};

class PhysicsLayers : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayers, TheMatrixDecidesWhichLayersMeet) {
    // Set as (3, 4) and read back as (4, 3): one call has to cover both orders.
    physics->SetLayerCollision(3, 4, false);
    EXPECT_FALSE(physics->LayersCollide(4, 3));
    const LayerCase c = GetParam();
    Object* zone = Make("zone", {0, 0});
    // The layers are given before the boxes are added, so this covers shapes created on their
    // final layer. Changing the layer of an existing shape has its own test below.
    zone->SetLayer(c.zoneLayer);
    AddBox(zone, {2, 2}, true);
    Listen(zone);
    Object* guest = Make("guest", {0, 0});
    guest->SetLayer(c.guestLayer);
    AddBody(guest);
    AddBox(guest, {1, 1});
    Steps(3);
    EXPECT_EQ(Count("zone enter guest"), c.meet ? 1 : 0);
}

// The cases cover the separated pair in both orders, a layer with itself, a pair with one of the
// two separated layers, and 31, the highest bit of a 32-bit mask.
INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsLayers,
                         ::testing::Values(LayerCase{3, 4, false}, LayerCase{4, 3, false}, LayerCase{3, 3, true},
                                           LayerCase{0, 4, true}, LayerCase{31, 3, true}));

TEST_F(PhysicsContacts, MovingAnObjectToAnotherLayerChangesWhatItMeets) {
    physics->SetLayerCollision(15, 8, false);
    const ZoneAndGuest pair = PlaceGuestInZone();
    pair.zone->SetLayer(8);
    Steps(2);
    ASSERT_EQ(Count("zone enter guest"), 1);

    // The guest overlaps the zone throughout, so the layer change alone must end the contact, and
    // going back to layer 0 must begin a new one.
    pair.guest->SetLayer(15);
    Steps(2);
    EXPECT_EQ(Count("zone exit guest"), 1);
    pair.guest->SetLayer(0);
    Steps(3);
    EXPECT_EQ(Count("zone enter guest"), 2);
}

// Removes what touches it and spawns a falling replacement, from inside the message.
class Replacer : public eng::Cloneable<Replacer> {
public:
    // Must be set before the first contact, since the handler dereferences it without a check.
    const Object* replacement = nullptr;
    Object* spawned = nullptr;
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        // The removal waits for the end of the frame, so the other object still exists while this
        // message is being handled. The replacement appears at (5, 5), outside the 2x2 trap, and
        // so does not set it off again.
        GetWorld().Destroy(&other.GetObject());
        spawned = GetWorld().Spawn(*replacement, glm::vec3(5, 5, 0));
    }
};

TEST_F(PhysicsContacts, RemovingAndSpawningInsideAContactMessageIsSafe) {
    Object* shard = world.CreateTemplate("shard");
    shard->AddComponent<eng::Rigidbody2D>();
    shard->AddComponent<eng::CircleCollider2D>()->SetRadius(0.25f);

    Object* trap = Make("trap", {0, 0});
    AddBox(trap, {2, 2}, true);
    auto* replacer = trap->AddComponent<Replacer>();
    replacer->replacement = shard;
    Object* victim = Make("victim", {0, 0});
    AddBody(victim);
    AddBox(victim, {1, 1});
    // The reference turns false once its object is gone, which the plain pointer could not show.
    eng::Ref<Object> victimRef = victim;

    // One step is enough for both halves: the contact message arrives in it, and the frame's end
    // removes the victim.
    Steps(1);
    ASSERT_NE(replacer->spawned, nullptr);
    EXPECT_FALSE(victimRef) << "removed at the end of the frame";
    Object* spawned = replacer->spawned;
    const float startY = spawned->GetTransform().Position().y;
    Steps(10);
    EXPECT_LT(spawned->GetTransform().Position().y, startY) << "the spawned body simulates";
    // The trap still lies here, but queries skip triggers, so null means that the victim's solid
    // box has gone.
    EXPECT_EQ(physics->OverlapCircle({0, 0}, 0.3f), nullptr) << "the victim's collider left with it";
}

TEST_F(PhysicsContacts, ARemovedObjectGivesItsPartnersAnExitAndHearsNothingItself) {
    const ZoneAndGuest pair = PlaceGuestInZone();
    Steps(2);
    lines.clear();

    world.Destroy(pair.guest);
    Steps(1);
    // Comparing the whole log also proves that the removed guest was sent no line of its own.
    const std::vector<std::string> expected{"zone exit guest"};
    EXPECT_EQ(lines, expected);
}

TEST_F(PhysicsContacts, ALoadedSceneEndsTheOldContactsWithoutMessages) {
    world.RegisterScene("Stage", [this](eng::World&) { PlaceGuestInZone(); });
    world.RegisterScene("Empty", [](eng::World&) {});
    world.LoadSceneNow("Stage");
    Steps(2);
    ASSERT_EQ(lines.size(), 2u);
    // The two lines so far are one enter for each side. They must stay two, because unloading a
    // scene reports no exits, unlike destroying a single object.
    world.LoadScene("Empty");
    Steps(2);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(physics->OverlapCircle({0, 0}, 1.0f), nullptr);
}

TEST_F(PhysicsContacts, RetypingABodyEndsItsContactsAtOnce) {
    const ZoneAndGuest pair = PlaceGuestInZone();
    Steps(2);
    ASSERT_EQ(Count("zone enter guest"), 1);
    pair.guestBody->SetBodyType(BodyType::Kinematic);
    EXPECT_EQ(Count("zone exit guest"), 1) << "delivered without waiting for a step";
    // Both objects are still active, so both hear the exit, unlike the removed guest above.
    EXPECT_EQ(Count("guest exit zone"), 1);
}

}  // namespace
