/*
 * Checks how dropped pick-ups behave, from the fall and the landing to the player's touch, and
 * what becomes of objects that drop off the stage. The stage class spawns copies of the run
 * keeper's own templates. Some tests then call the pick-up's trigger handler directly, far from
 * everything else, to test one contact alone; others let physics bring the contact about. Results
 * are read from the stage's event log, the saved data and the counters, so values that change are
 * noted before the touch.
 */
#include <gtest/gtest.h>

#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "enemies/Items.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "fighters/Arrow.h"
#include "scenes/StageParts.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace {

using fighter_test::FighterTestStage;

// The stage with a pick-up of each kind to hand, as the run keeper drops them.
class PickupStage : public FighterTestStage {
public:
    // `type` must be 0 to 3, and the order of the array must match the type numbers the pick-ups
    // report. The result is the template itself, so a change to it reaches copies spawned later.
    eng::Object& Template(int type) {
        GameManagerCore& core = *GameManagerCore::Instance();
        const eng::Ref<eng::Object>* kinds[] = {&core.prefabsCoin, &core.prefabsHP, &core.prefabsMP, &core.prefabsIncrease};
        return **kinds[type];
    }
    // The reference is good only while the pick-up exists; tests that outlive it hold an eng::Ref
    // instead.
    Items& Drop(int type, glm::vec2 at) {
        eng::Object* copy = world.Spawn(Template(type), glm::vec3(at, 0.0f));
        return *copy->GetComponent<Items>();
    }
    // Far from the player, high above the ground.
    static constexpr glm::vec2 kAside{20.0f, 14.0f};

    // These are the live counters, so a test copies the old number into an int before it compares.
    MyAchievement& Counters() { return GameManagerData::Instance()->GetAchivement(); }
    int Spawned(const std::string& name) const {
        int count = 0;
        // Counting log lines instead of objects in the scene also finds a burst that has already
        // gone.
        for (const auto& line : Events("spawned")) count += line["template"] == name;
        return count;
    }
};

TEST(PickupTest, ATwinPushesOffOnceAndAnyOtherColliderIsIgnoredFromThenOn) {
    PickupStage stage;
    Items& coin = stage.Drop(0, PickupStage::kAside);
    Items& twin = stage.Drop(0, PickupStage::kAside + glm::vec2(5.0f, 0.0f));
    Items& potion = stage.Drop(1, PickupStage::kAside + glm::vec2(10.0f, 0.0f));
    stage.Frames(1);
    ASSERT_TRUE(coin.oneshot);
    // A fixed speed removes whatever the fall added in the frame above, so the push can be checked
    // exactly: -4 + 2 = -2. Its sideways part may go either way, hence the absolute value.
    coin.myrb()->SetVelocity({0.0f, -4.0f});
    coin.OnTriggerEnter2D(*twin.isCollider);
    EXPECT_EQ(std::abs(coin.myrb()->Velocity().x), 3.0f);
    EXPECT_EQ(coin.myrb()->Velocity().y, -2.0f) << "two up from where it was falling";
    EXPECT_FALSE(coin.oneshot);
    coin.myrb()->SetVelocity({0.0f, -4.0f});
    coin.OnTriggerEnter2D(*twin.isTrigger);
    EXPECT_EQ(coin.myrb()->Velocity(), glm::vec2(0.0f, -4.0f)) << "only once in its life";

    auto& physics = *stage.physics;
    EXPECT_FALSE(physics.IsIgnoringCollision(*coin.isCollider, *potion.isCollider));
    // The push is spent by now, and the potion is of another kind: the handler switches off
    // collisions between the two solid colliders, which the check before shows were still on.
    coin.OnTriggerEnter2D(*potion.isCollider);
    EXPECT_TRUE(physics.IsIgnoringCollision(*coin.isCollider, *potion.isCollider));
    EXPECT_FALSE(physics.IsIgnoringCollision(*coin.isCollider, *twin.isCollider)) << "a twin it still rests on";
}

TEST(PickupTest, ThePlayerCollectsAPickUpWithItsEffectTextSoundAndCounter) {
    struct Case {
        const char* name;
        int type;
        double draw;  // the scroll's stat draw, or -1
        const char* text;
        const char* sound;
        int MyAchievement::*counter;
    };
    const Case cases[] = {
        {"coin", 0, -1, "+1 Gold", "CoinHit", &MyAchievement::gold},
        {"health potion at full health", 1, -1, "+40 HP", "DrinkPotion", &MyAchievement::hp},
        {"mana potion", 2, -1, "+40 MP", "DrinkPotion", &MyAchievement::mp},
        {"scroll with strength at 99", 3, 0.8, "+1 Strength", "ScrollHit", &MyAchievement::inc},
        {"scroll drawing energy", 3, 0.1, "+1 Energy", "ScrollHit", &MyAchievement::inc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickupStage stage;
        GameManagerData& data = *GameManagerData::Instance();
        Player& player = *stage.player;
        data.SetLevel(0, 99);
        const int gold = data.GetGold();
        const int counted = stage.Counters().*c.counter;
        const float health = player.health;
        // Taking 50 leaves room for the potion's full 40. Health stays full on purpose, so the
        // text "+40 HP" appears although health does not change.
        player.UpdateMP(player.mana - 50.0f);
        const float mana = player.mana;
        Items& item = stage.Drop(c.type, PickupStage::kAside);
        stage.Frames(1);
        // Scripted after the frame, so nothing in that frame can use the value up: 0.8 picks
        // strength and 0.1 picks energy. A draw of -1 leaves the generator alone.
        if (c.draw >= 0.0) stage.world.GetRandom().Script({c.draw});
        item.OnTriggerEnter2D(*player.GetObject().GetComponent<eng::Collider2D>());
        const auto collected = stage.Events("pickup_collected");
        ASSERT_EQ(collected.size(), 1u);
        EXPECT_EQ(collected[0]["text"], c.text);
        EXPECT_EQ(collected[0]["type"], c.type);
        EXPECT_EQ(stage.Events("sound_played").back()["name"], c.sound);
        EXPECT_EQ(stage.Counters().*c.counter, counted + 1);
        EXPECT_EQ(stage.Spawned("PickupBurst"), 1);
        EXPECT_EQ(data.GetGold(), gold + (c.type == 0 ? 1 : 0));
        EXPECT_EQ(GameManagerCore::Instance()->countGold, c.type == 0 ? 1 : 0);
        EXPECT_EQ(player.health, health) << "full health stays full";
        EXPECT_EQ(player.mana, mana + (c.type == 2 ? 40.0f : 0.0f));
        EXPECT_EQ(data.GetLevel(0), 99) << "a stat at 99 stays there";
        // The handler leaves the object alive until the next frame, so the Ref is taken first;
        // after that frame `item` must not be used.
        eng::Ref<eng::Object> gone = &item.GetObject();
        stage.Frames(1);
        EXPECT_FALSE(gone);
    }
}

TEST(PickupTest, APickUpTouchedInTheAirGoesAtOnceAndWithoutABurstTemplateLeavesNone) {
    for (bool burst : {true, false}) {
        PickupStage stage;
        stage.Teleport(stage.Position() + glm::vec2(0.0f, 6.0f));
        eng::Object& potion = stage.Template(2);
        // Cleared on the template before the spawn, so the copy has no burst either; the pick-up
        // must still be collected.
        if (!burst) potion.GetComponent<Items>()->prefabsItemPickUp = nullptr;
        eng::Ref<eng::Object> copy = stage.world.Spawn(potion, glm::vec3(stage.Position() + glm::vec2(0.0f, 1.0f), 0.0f));
        stage.Frames(3);
        EXPECT_FALSE(copy) << "collected in the air, burst " << burst;
        EXPECT_FALSE(stage.player->onGround);
        EXPECT_EQ(stage.Spawned("PickupBurst"), burst ? 1 : 0);
    }
}

TEST(PickupTest, APickUpFallsTellsItsStateMachineItIsDownAndStays) {
    PickupStage stage;
    Items& coin = stage.Drop(0, {10.0f, 4.0f});
    eng::Ref<eng::Object> alive = &coin.GetObject();
    stage.Seconds(2.0f);
    EXPECT_TRUE(coin.anim()->GetCurrentAnimatorStateInfo().IsName("Rest"));
    // The ground's top is at y = -1 and the coin's centre rests 0.45 of its scale above it: -0.55
    // at scale 1.
    EXPECT_NEAR(coin.GetTransform().Position().y, -1.0f + 0.45f * coin.GetTransform().localScale.y, 0.1f) << "resting on the ground";
    stage.Seconds(30.0f);
    EXPECT_TRUE(alive) << "nothing but the player takes it";
    const auto drops = stage.Events("drop");
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]["type"], 0);
}

TEST(PickupTest, ShotsFallingOffTheStageAreRemovedWhileFightersAndPickUpsComeBack) {
    PickupStage stage;
    StageRefs refs;
    BuildProjectileTemplates(stage.world, refs);
    eng::Object& arrow = *refs.projectiles["Arrow"];
    // A straight downward shot leaves the stage well within the 1.5 s below.
    arrow.GetComponent<Arrow>()->forceAngle = {0.0f, -20.0f};
    eng::Ref<eng::Object> shot = stage.world.Spawn(arrow, {60.0f, -8.0f, 0.0f});
    eng::Ref<eng::Object> bomb = stage.world.Spawn(*refs.projectiles["Bomb"], {-60.0f, -8.0f, 0.0f});
    Items& coin = stage.Drop(0, {55.0f, -8.0f});
    stage.Seconds(1.5f);
    EXPECT_FALSE(shot);
    EXPECT_FALSE(bomb);
    EXPECT_TRUE(&coin.GetObject());
    // It started over 55 units away, so a distance under 3 can only mean it was brought back.
    EXPECT_LT(glm::length(glm::vec2(coin.GetTransform().Position())), 3.0f) << "back at the origin";

    // A player with an arrow stuck in it is a fighter, not a shot: it comes back, arrow and all.
    arrow.GetComponent<Arrow>()->forceAngle = {20.0f, 0.0f};
    // At a speed of 20 the arrow crosses the 3 units to the player in about 0.15 s, half of the
    // time given.
    eng::Ref<eng::Object> stuck = stage.world.Spawn(arrow, glm::vec3(stage.Position() + glm::vec2(-3.0f, 1.0f), 0.0f));
    stage.Seconds(0.3f);
    ASSERT_TRUE(stuck);
    // Without this parent link the rest would prove nothing: the player must carry an Arrow among
    // its children when it falls.
    ASSERT_EQ(stuck->Parent(), &stage.player->GetObject());
    eng::Ref<eng::Object> player = &stage.player->GetObject();
    stage.Teleport({60.0f, -8.0f});
    stage.Seconds(0.6f);
    EXPECT_TRUE(player);
    EXPECT_LT(glm::length(stage.Position()), 3.0f);
}

}  // namespace
