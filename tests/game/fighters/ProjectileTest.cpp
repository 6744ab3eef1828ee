/*
 * Throws the packaged projectiles around the stage and follows each from launch to removal.
 * ProjectileStage builds the templates; a test sets speed, damage or target on a template, spawns
 * a copy and lets time run, then checks the copy's motion and tag and the logged effects and
 * sounds. Copies remove themselves, so tests hold them through eng::Ref, which turns false once
 * the object is gone, and use raw component pointers only while it is true. Hand-made bosses with
 * tiny state machines show whether a boomerang wakes its thrower.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/JsonReader.h"
#include "fighters/Boomerang.h"
#include "fighters/Element.h"
#include "fighters/ElementDame.h"
#include "fighters/ElementRiseDown.h"
#include "fighters/ElementRiseUp.h"
#include "fighters/Explosie_Move.h"
#include "fighters/SoulFindTarget.h"
#include "scenes/StageParts.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace {

using fighter_test::FighterTestStage;

// The stage with the packaged projectile templates built beside it.
class ProjectileStage : public FighterTestStage {
public:
    // The base class has already loaded the stage and refs is constructed before this body runs,
    // so both are ready to be filled.
    ProjectileStage() { BuildProjectileTemplates(world, refs); }

    // Hands out the template itself and not a copy, so what a test sets on it is what later spawns
    // start with.
    eng::Object& Template(const std::string& name) {
        eng::Object* found = refs.projectiles[name];
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // A shot of `name` leaving `from` at `velocity`, as a thrower launches it.
    eng::Object* Shoot(const std::string& name, glm::vec2 from, glm::vec2 velocity) {
        eng::Object& shot = Template(name);
        // Set on the template before the spawn, so the copy has its speed from its first run. It
        // stays there for later copies too, which is why it is set anew for each shot.
        shot.GetComponent<Arrow>()->forceAngle = velocity;
        return world.Spawn(shot, glm::vec3(from, 0.0f));
    }
    // A trigger box of `tag` on `layer` at `at`.
    eng::Object* Box(const std::string& tag, int layer, glm::vec2 at, glm::vec2 size = {0.6f, 3.0f}) {
        eng::Object* box = Hazard(tag, at);
        // Hazard puts its box on the enemies' weapon layer, which is replaced here because the
        // layer decides what the box can touch.
        box->SetLayer(layer);
        box->GetComponent<eng::BoxCollider2D>()->SetSize(size);
        return box;
    }
    int Spawned(const std::string& name) const {
        int count = 0;
        // Adds 1 for a match and 0 otherwise. Counting log lines also covers effects that have
        // already disappeared.
        for (const auto& line : Events("spawned")) count += line["template"] == name;
        return count;
    }
    int Played(const std::string& name) const {
        int count = 0;
        for (const auto& line : Events("sound_played")) count += line["name"] == name;
        return count;
    }
    // The player's position lies at its soles, so shots meant for the body are aimed one or two
    // units higher.
    glm::vec2 Feet() const { return Position(); }

    StageRefs refs;
};

constexpr int kPlayerLayer = 10;
constexpr int kPlayerWeaponLayer = 12;

TEST(ProjectileTest, ArrowsStickInWhatTheyMeetExceptEnemiesAndASlidingPlayer) {
    enum class Target { Enemy, Ground, Blade, SlidingPlayer };
    struct Case {
        const char* name;
        const char* shot;
        Target target;
        bool sticks;     // stops and stays where it hit
        bool gone;       // removed right away (knocked off by the blade)
        // Separate from sticking: an arrow that passes a sliding player flies on but has lost its
        // tag, while one that passes an enemy keeps it and can still hurt.
        bool spent;      // can no longer hurt ("Untagged")
    };
    const Case cases[] = {
        {"arrow through an enemy", "Arrow", Target::Enemy, false, false, false},
        {"arrow into the ground", "Arrow", Target::Ground, true, false, true},
        {"arrow on the player's blade", "Arrow", Target::Blade, true, true, false},
        {"arrow past a sliding player", "Arrow", Target::SlidingPlayer, false, false, true},
        {"knife into a sliding player", "Knife", Target::SlidingPlayer, true, false, true},
        {"knife into the ground", "Knife", Target::Ground, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileStage stage;
        const glm::vec2 feet = stage.Feet();
        const float health = stage.player->health;
        eng::Object* shot = nullptr;
        switch (c.target) {
            case Target::Enemy:
                // The box is tagged as an enemy but lies on the player's layer, which shots do
                // meet, so it must be the tag that lets the arrow through.
                stage.Box("Enemy", kPlayerLayer, feet + glm::vec2(4.0f, 2.0f));
                shot = stage.Shoot(c.shot, feet + glm::vec2(2.0f, 2.0f), {20.0f, 0.0f});
                break;
            case Target::Ground:
                // Two units of height at 12 a second take about 0.17 s, well inside the 24 frames
                // (0.4 s) given below.
                shot = stage.Shoot(c.shot, feet + glm::vec2(6.0f, 2.0f), {0.0f, -12.0f});
                break;
            case Target::Blade:
                stage.Box("Weapon", kPlayerWeaponLayer, feet + glm::vec2(4.0f, 2.0f));
                shot = stage.Shoot(c.shot, feet + glm::vec2(2.0f, 2.0f), {20.0f, 0.0f});
                break;
            case Target::SlidingPlayer:
                stage.PressKey(SDL_SCANCODE_Z);
                // The slide moves to the right, so the shot comes from behind and has to be faster
                // than it to catch up.
                shot = stage.Shoot(c.shot, stage.Feet() + glm::vec2(-2.5f, 1.0f), {25.0f, 0.0f});
                break;
        }
        eng::Ref<eng::Object> alive = shot;
        auto* arrow = shot->GetComponent<Arrow>();
        eng::Rigidbody2D* body = shot->GetComponent<eng::Rigidbody2D>();
        int frames = 0;
        // The Ref is tested before arrow is read, because a shot knocked off by the blade is
        // destroyed and arrow then points to nothing. For the same reason the gone case leaves the
        // loop before arrow and body are used again.
        for (; frames < 24 && alive && !arrow->stick; ++frames) stage.Frames(1);
        // Fills up to 24 frames whatever the moment of the hit, so the cases are compared after
        // the same time.
        stage.Frames(24 - frames);
        ASSERT_EQ(!alive, c.gone);
        EXPECT_EQ(stage.Spawned(std::string(c.shot) + "Impact"), c.sticks ? 1 : 0);
        // Wrapping the literal in a std::string compares the text; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(stage.Played(c.shot == std::string("Arrow") ? "ArrowHit" : "KnifeHit"), c.sticks ? 1 : 0);
        EXPECT_EQ(stage.player->health, health) << "nothing here hurts the player";
        if (c.gone) continue;
        EXPECT_EQ(arrow->stick, c.sticks);
        EXPECT_EQ(body->IsKinematic(), c.sticks);
        EXPECT_EQ(shot->Tag(), c.spent ? "Untagged" : "Element");
        // The player is the parent so that the knife moves with the body it stuck in.
        if (c.target == Target::SlidingPlayer && c.sticks) { EXPECT_EQ(shot->Parent(), &stage.player->GetObject()); }
        if (!c.sticks) continue;
        // The frames since the hit have already used up part of the stay. If it stuck after 10
        // frames, 14 have passed, about 0.23 s, so the wait ends 0.1 s before removal is due and
        // the next 0.2 s goes just past it.
        stage.Seconds(arrow->timeDestroy - 0.1f - (24 - frames) * FighterTestStage::kFrame);
        EXPECT_TRUE(alive) << "a stuck shot stays for its timeDestroy";
        stage.Seconds(0.2f);
        EXPECT_FALSE(alive);
    }
}

TEST(ProjectileTest, AnArrowStuckInThePlayerHurtsOnceAndRidesAlong) {
    ProjectileStage stage;
    const float health = stage.player->health;
    eng::Object* shot = stage.Shoot("Arrow", stage.Feet() + glm::vec2(-3.0f, 1.0f), {20.0f, 0.0f});
    // At 20 a second the three units to the player take 0.15 s, so the hit lies well within this
    // time.
    stage.Seconds(0.3f);
    EXPECT_LT(stage.player->health, health);
    EXPECT_EQ(shot->Parent(), &stage.player->GetObject());
    const float hurt = stage.player->health;
    const glm::vec2 offset = glm::vec2(shot->GetTransform().Position()) - stage.Feet();
    // A sudden move of the player tells riding along from merely lying at the same spot: the
    // offset survives only if the arrow is carried. Health must not drop again while it is
    // carried.
    stage.Teleport(stage.Feet() + glm::vec2(3.0f, 0.0f));
    stage.Seconds(0.3f);
    EXPECT_EQ(stage.player->health, hurt);
    EXPECT_NEAR(glm::distance(glm::vec2(shot->GetTransform().Position()) - stage.Feet(), offset), 0.0f, 0.05f);
}

TEST(ProjectileTest, TheBombsLaunchSpeedIsAlwaysARealNumber) {
    struct Case {
        const char* name;
        float angle, d, y0, speed;
    };
    // 9.81 × 100 / 10 is 98.1, its root 9.904, and divided by cos 45° = 0.7071 that gives 14.007.
    const float level = std::sqrt(9.81f * 100.0f / 10.0f) / std::cos(0.7853982f);
    // At 45° no speed reaches a target that is as high as it is far, here ten up at ten away or
    // higher. There the plain formula would divide by zero or take the root of a negative number,
    // so the level speed is expected instead. With no distance to cover the expected speed is 0.
    const Case cases[] = {
        {"level, ten away", 45.0f, 10.0f, 0.0f, level},                      // ≈ 14.0
        {"target too high: aimed as if level", 45.0f, 10.0f, -30.0f, level},
        {"target exactly at the limit", 45.0f, 10.0f, -10.0f, level},
        {"straight above or below: dropped", 45.0f, 0.0f, 0.0f, 0.0f},
        {"straight below: dropped", 45.0f, 0.0f, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float v = Explosie_Move::LaunchSpeed(9.81f, c.angle, c.d, c.y0);
        EXPECT_NEAR(v, c.speed, 1e-3f) << c.name;
    }
    EXPECT_NEAR(level, 14.007f, 1e-3f);
}

TEST(ProjectileTest, ABombIsLobbedAtThePlayerAndItsBlastHurtsWithTheThrowersDamage) {
    ProjectileStage stage;
    // Earth's plain 9.81 replaces the stage's gravity so that the launch matches the worked speed
    // of the test before.
    stage.physics->SetGravity({0.0f, -9.81f});
    eng::Object& bomb = stage.Template("Bomb");
    // Angle and damage go on the template before the spawn, so the bomb and the blast it leaves
    // work with these values.
    bomb.GetComponent<Explosie_Move>()->initialAngle = 45.0f;
    bomb.GetComponent<ElementDame>()->damage = 33.0f;
    // Level with the player, ten to its left, both in the air.
    const glm::vec2 air = stage.Feet() + glm::vec2(0.0f, 3.0f);
    stage.Teleport(air);
    eng::Object* lob = stage.world.Spawn(bomb, glm::vec3(air + glm::vec2(-10.0f, 0.0f), 0.0f));
    stage.Frames(1);
    const auto launched = stage.Events("projectile_launched").back();
    EXPECT_EQ(launched["template"], "Bomb");
    // The speed of 14.007 splits at 45° into 14.007 × 0.7071 ≈ 9.9 along both axes.
    EXPECT_NEAR(launched["velocity"][0].get<float>(), 9.9f, 0.05f);
    EXPECT_NEAR(launched["velocity"][1].get<float>(), 9.9f, 0.05f);
    // Taken away before it can burst, otherwise its blast would be counted with the second bomb's
    // and could hurt the player. The second that follows lets the player fall back to the ground.
    stage.world.Destroy(lob);
    stage.Seconds(1.0f);

    // Straight above the player there is nowhere to aim: it drops, and bursts on the player.
    const float health = stage.player->health;
    // Queued before the spawn, so the rolls are fixed by the time the blast strikes and the damage
    // can be stated exactly.
    stage.world.GetRandom().Script({0.5, 0.0, 0.0, 0.0, 1.0});  // a plain hit of damage + 0
    stage.world.Spawn(bomb, glm::vec3(stage.Feet() + glm::vec2(0.0f, 5.0f), 0.0f));
    stage.Seconds(1.0f);
    EXPECT_EQ(stage.Spawned("BombBlast"), 1);
    EXPECT_EQ(stage.Played("Explosion"), 1);
    // Defence comes off the thrower's 33, but a hit takes at least 5 however high the defence is.
    EXPECT_FLOAT_EQ(health - stage.player->health, std::max(33.0f - stage.player->defense, 5.0f));
    bool shook = false;
    // The whole log is searched because the camera may have finished shaking by now.
    for (const auto& line : stage.Events("anim_state")) shook |= line["object"] == "Main Camera" && line["state"] == "Shake";
    EXPECT_TRUE(shook);
}

TEST(ProjectileTest, ABombThrownAtATargetOutOfReachStaysFinite) {
    ProjectileStage stage;
    const glm::vec2 feet = stage.Feet();
    // From far below, from straight above and from the player's own spot: the first asks for more
    // height than the throw has, and the other two leave no horizontal distance to divide by.
    for (glm::vec2 from : {feet + glm::vec2(-3.0f, -20.0f), feet + glm::vec2(0.0f, 6.0f), feet}) {
        eng::Object* copy = stage.world.Spawn(stage.Template("Bomb"), glm::vec3(from, 0.0f));
        stage.Frames(1);
        const glm::vec2 v = copy->GetComponent<eng::Rigidbody2D>()->Velocity();
        // Infinity or NaN in the velocity would pass into the position at the next step, and the
        // bomb could then not be found or hit by anything.
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << from.x << "," << from.y;
        stage.world.Destroy(copy);
        stage.Frames(1);
    }
}

TEST(ProjectileTest, TheSoulsLookRotationIsLeftHanded) {
    // Worked out by hand: the forward axis (z) goes along the direction, right = up × forward.
    struct Case {
        glm::vec3 direction, forward, right, up;
    };
    const float h = std::sqrt(0.5f);
    // For a direction along x, up × forward is (0, 1, 0) × (1, 0, 0) = (0, 0, -1). The last row is
    // longer than 1 and tilted: its forward comes out normalised, and its up leans back to stay at
    // a right angle to it.
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{3, 3, 0}, {h, h, 0}, {0, 0, -1}, {-h, h, 0}},
    };
    for (const Case& c : cases) {
        const glm::quat q = SoulFindTarget::LookRotation(c.direction);
        // Turning the three unit axes and comparing where they end avoids comparing quaternions,
        // where q and -q mean the same rotation.
        for (auto [axis, expected] : {std::pair{glm::vec3(0, 0, 1), c.forward}, std::pair{glm::vec3(1, 0, 0), c.right},
                                      std::pair{glm::vec3(0, 1, 0), c.up}})
            EXPECT_NEAR(glm::distance(q * axis, expected), 0.0f, 1e-5f) << c.direction.x << "," << c.direction.y;
    }
}

TEST(ProjectileTest, ASoulHoversAimsForASecondThenShootsOffAndGoes) {
    ProjectileStage stage;
    eng::Object& soul = stage.Template("Soul");
    auto* finder = soul.GetComponent<SoulFindTarget>();
    finder->Target = glm::vec3(0.0f);  // hover where it appears
    finder->direct = 1.0f;
    const glm::vec2 from = stage.Feet() + glm::vec2(-6.0f, 0.0f);
    eng::Object* copy = stage.world.Spawn(soul, glm::vec3(from, 0.0f));
    eng::Ref<eng::Object> alive = copy;
    auto* flying = copy->GetComponent<SoulFindTarget>();
    // The checks fall at 0.9, 1.1, 1.9 and 2.1 s, on both sides of the two changes: type goes from
    // 0 to 1 after one second of hovering and to 3 after another second of aiming.
    stage.Seconds(0.9f);
    EXPECT_EQ(flying->type, 0);
    stage.Seconds(0.2f);
    EXPECT_EQ(flying->type, 1);
    stage.Seconds(0.8f);
    EXPECT_EQ(flying->type, 1);
    stage.Seconds(0.2f);
    ASSERT_EQ(flying->type, 3);
    // A level turn toward the player on the right: after a second of turning at 3 × frame
    // time the soul has turned 90° × (1 − 0.95^60) ≈ 85.9° about the vertical, so its right
    // axis keeps cos 85.9° ≈ 0.072 of the screen's x: it leaves at about 30 × 0.072 ≈ 2.2.
    const glm::vec2 v = copy->GetComponent<eng::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(v.x, 2.2f, 0.3f);
    EXPECT_NEAR(v.y, 0.0f, 0.05f);
    // The launch came about 2 s after the spawn. At 4.5 s the soul is still there and at 4.7 s it
    // is gone, which closes in on the 2.5 s from both sides.
    stage.Seconds(2.4f);
    EXPECT_TRUE(alive);
    stage.Seconds(0.2f);
    EXPECT_FALSE(alive) << "gone 2.5 s after its launch";
}

// Catch can be entered only through the throwback trigger, so finding the boss there proves that
// the boomerang set it.
std::shared_ptr<const eng::AnimatorController> CatchController() {
    const eng::JsonDocument data = eng::JsonDocument::FromData(
        nlohmann::json::parse(R"({"parameters": [{"name": "throwback", "type": "trigger"}],
            "states": [{"name": "Throw", "transitions": [{"to": "Catch", "conditions": [["throwback", "If"]]}]},
                       {"name": "Catch"}]})"),
        "boss.json");
    return eng::AnimatorController::FromJson(data.Root(), "boss", nullptr);
}

TEST(ProjectileTest, ABoomerangFromABossFacingLeftFliesLeftAndComesBackToBeCaught) {
    ProjectileStage stage;
    eng::Object* boss = stage.world.CreateObject("Boss");
    boss->SetTag("Boss");
    boss->GetTransform().localPosition = {5.0f, 12.0f, 0.0f};
    // A mirrored scale is how the boss faces left, and the boomerang has to turn its outward path
    // round to match.
    boss->GetTransform().localScale = {-1.0f, 1.0f, 1.0f};
    auto* animator = boss->AddComponent<eng::Animator>();
    animator->SetController(CatchController());
    eng::Object& boomerang = stage.Template("Boomerang");
    const auto& config = *boomerang.GetComponent<Boomerang>();
    eng::Object* copy = stage.world.Spawn(boomerang, {5.0f, 13.0f, 0.0f});
    eng::Ref<eng::Object> alive = copy;
    auto* flight = copy->GetComponent<Boomerang>();
    // The turning point is worked out in the boomerang's first run, so one frame must pass before
    // it can be read. Only x is mirrored: moveTarget.x is taken away from 5 while moveTarget.y is
    // added to 13.
    stage.Frames(1);
    EXPECT_EQ(flight->newPosition, glm::vec2(5.0f - config.moveTarget.x, 13.0f + config.moveTarget.y));
    // Stops just short of the turn, where the boomerang should be almost at its farthest point and
    // go still true; the 0.1 s after it steps over the turn.
    stage.Seconds(config.time - 0.05f);
    EXPECT_TRUE(flight->go);
    EXPECT_NEAR(glm::distance(glm::vec2(copy->GetTransform().Position()), flight->newPosition), 0.0f, 0.05f)
        << "out at its turning point";
    stage.Seconds(0.1f);
    EXPECT_FALSE(flight->go);
    // The way back takes moveTarget.x / speedmov seconds, and 0.2 s is spare. Both values are read
    // from the template, so the test follows changes to the packaged data.
    stage.Seconds(config.moveTarget.x / config.speedmov + 0.2f);
    EXPECT_FALSE(alive) << "caught within reach of the boss";
    // The trigger is set as the boomerang ends, and the animator needs a further frame to act on
    // it.
    stage.Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Catch"));
}

// A thrower that waits for its boomerang in "Wait", or has given up on it and stands in "Idle"
// until "throw" sends it to wait for the next one.
std::shared_ptr<const eng::AnimatorController> WaitingController() {
    const eng::JsonDocument data = eng::JsonDocument::FromData(
        nlohmann::json::parse(R"({"parameters": [{"name": "throwback", "type": "trigger"}, {"name": "throw", "type": "trigger"}],
            "states": [{"name": "Wait", "transitions": [{"to": "Caught", "conditions": [["throwback", "If"]]}]},
                       {"name": "Caught"},
                       {"name": "Idle", "transitions": [{"to": "Wait", "conditions": [["throw", "If"]]}]}]})"),
        "boss.json");
    return eng::AnimatorController::FromJson(data.Root(), "boss", nullptr);
}

TEST(ProjectileTest, HoweverABoomerangEndsItsThrowerIsNeitherLeftWaitingNorCutShortLater) {
    const struct {
        const char* what;
        const char* bossState;  // where the thrower is when the boomerang ends
        bool removed;           // removed by something else before the catch
        const char* then;       // the thrower's state afterwards (after "throw" from Idle)
    } cases[] = {
        {"caught while the thrower waits", "Wait", false, "Caught"},
        {"caught after the thrower gave up: its next wait is a whole one", "Idle", false, "Wait"},
        {"removed while the thrower waits: it goes on", "Wait", true, "Caught"},
        {"removed after the thrower gave up", "Idle", true, "Wait"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectileStage stage;
        eng::Object* boss = stage.world.CreateObject("Boss");
        boss->SetTag("Boss");
        boss->GetTransform().localPosition = {5.0f, 12.0f, 0.0f};
        auto* animator = boss->AddComponent<eng::Animator>();
        animator->SetController(WaitingController());
        // Puts the thrower in its state before the boomerang exists, so the state is settled when
        // the boomerang ends.
        animator->Play(c.bossState);
        eng::Object& boomerang = stage.Template("Boomerang");
        const auto& config = *boomerang.GetComponent<Boomerang>();
        eng::Ref<eng::Object> alive = stage.world.Spawn(boomerang, {5.0f, 13.0f, 0.0f});
        stage.Frames(1);
        // Either destroyed from outside during its flight, or left alone for the way out, the way
        // back and 0.3 s to spare.
        if (c.removed)
            stage.world.Destroy(alive.Get());
        else
            stage.Seconds(config.time + config.moveTarget.x / config.speedmov + 0.3f);
        stage.Frames(1);
        ASSERT_FALSE(alive);
        // A trigger stays set until a transition uses it, and Idle has none for throwback. One set
        // now would sit there unseen and cut the next wait short, so the thrower is sent back to
        // Wait to bring it to light.
        if (std::string(c.bossState) == "Idle") {
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
            animator->SetTrigger("throw");
        }
        // One frame lets the boss enter Wait, and the second gives a leftover throwback the chance
        // to move it on to Caught, which the Idle cases must not show.
        stage.Frames(2);
        EXPECT_EQ(std::string(animator->GetCurrentAnimatorStateInfo().name), c.then);
    }
}

TEST(ProjectileTest, ABoomerangWhoseThrowerIsGoneRemovesItself) {
    ProjectileStage stage;
    eng::Object* boss = stage.world.CreateObject("Boss");
    boss->SetTag("Boss");
    boss->AddComponent<eng::Animator>()->SetController(WaitingController());
    eng::Ref<eng::Object> alive = stage.world.Spawn(stage.Template("Boomerang"), {0.0f, 1.0f, 0.0f});
    // The boomerang gets a frame to find its thrower first; only then is the boss destroyed, so
    // the loss happens in mid-flight.
    stage.Frames(1);
    stage.world.Destroy(boss);
    stage.Frames(2);
    EXPECT_FALSE(alive);
}

TEST(ProjectileTest, ARisingSpikeComesUpBesideThePlayerOnTheThrowersSideLeaningIn) {
    struct Case {
        float throwerOffset;  // the thrower's x from the player's
        float dx, angle;
    };
    // A thrower eight to the left brings the spike up two to the left, turned by -20 degrees; on
    // the right both signs change.
    const Case cases[] = {{-8.0f, -2.0f, -20.0f}, {8.0f, 2.0f, 20.0f}};
    for (const Case& c : cases) {
        ProjectileStage stage;
        eng::Object& spike = stage.Template("RisingSpike");
        const float px = stage.Feet().x;
        // pos takes the thrower's x in the world and not the offset, so the player's x is added.
        spike.GetComponent<ElementRiseUp>()->pos = px + c.throwerOffset;
        // Spawned far from where it belongs, so the position read after a frame can only be one
        // the spike chose for itself.
        eng::Object* copy = stage.world.Spawn(spike, glm::vec3(40.0f, 40.0f, 0.0f));
        stage.Frames(1);
        const glm::vec3 at = copy->GetTransform().Position();
        EXPECT_NEAR(at.x, px + c.dx, 1e-4f);
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_NEAR(copy->GetTransform().Angle(), c.angle, 1e-3f);
        stage.Seconds(0.3f);
        EXPECT_NEAR(copy->GetTransform().localScale.y, 1.0f, 1e-4f) << "grown out of the ground";
    }
}

TEST(ProjectileTest, AFallingSpikeStopsWhereItMeetsTheGround) {
    ProjectileStage stage;
    eng::Object* copy = stage.world.Spawn(stage.Template("FallingSpike"), glm::vec3(stage.Feet() + glm::vec2(5.0f, 8.0f), 0.0f));
    auto* spike = copy->GetComponent<ElementRiseDown>();
    stage.Seconds(1.5f);
    ASSERT_TRUE(spike->prefabsHitGround);
    EXPECT_TRUE(spike->prefabsHitGround->ActiveSelf());
    // The height is noted after the landing and compared half a second later. With the gravity
    // scale at zero nothing pulls the spike on through the ground.
    const float landed = copy->GetTransform().Position().y;
    stage.Seconds(0.5f);
    EXPECT_NEAR(copy->GetTransform().Position().y, landed, 1e-4f);
    EXPECT_EQ(copy->GetComponent<eng::Rigidbody2D>()->GravityScale(), 0.0f);
}

// Below the floor beyond the right wall there is nothing but the out-of-map zone. A shot that
// gets there is removed: a dynamic one by the zone, which puts fighters and pick-ups back at
// the origin but never a shot (it would fall out of the sky still able to hurt); a kinematic
// one, which the zone never touches, by its own end.
TEST(ProjectileTest, EveryShotBelowTheStageIsRemovedAndNeverPutBack) {
    struct Case {
        const char* shot;
        float within;  // seconds
    };
    const Case cases[] = {
        {"Arrow", 1.0f},        {"Knife", 1.0f},       {"Stone", 1.0f}, {"Bomb", 1.5f},
        {"FallingSpike", 1.0f}, {"RisingSpike", 1.5f}, {"Boomerang", 0.1f},
        // hovers, aims for a second, flies for 2.5 s
        {"Soul", 4.6f},
    };
    for (const Case& c : cases) {
        ProjectileStage stage;
        eng::Object& shot = stage.Template(c.shot);
        // Only shots that carry an Arrow component take this downward speed; the rest move by
        // their own rules.
        if (auto* arrow = shot.GetComponent<Arrow>()) arrow->forceAngle = {0.0f, -10.0f};
        eng::Ref<eng::Object> alive = stage.world.Spawn(shot, {60.0f, -8.0f, 0.0f});
        stage.Frames(1);  // its first run may place it (a rising spike goes beside the player)
        // Being put back at the origin from around x = 60 would show as one step of about 60
        // units, while ordinary flight stays under 1 a frame.
        float longestStep = 0.0f;
        int frames = 0;
        // The limit in seconds becomes whole frames, so 1.0 s at 60 a second is about 60 of them,
        // and the loop ends early once the shot is gone.
        for (; alive && frames < static_cast<int>(c.within / FighterTestStage::kFrame); ++frames) {
            const glm::vec2 before(alive->GetTransform().Position());
            stage.Frames(1);
            // The frame just run may have removed the shot, so it is tested again before its
            // position is read.
            if (alive) longestStep = std::max(longestStep, glm::distance(before, glm::vec2(alive->GetTransform().Position())));
        }
        EXPECT_FALSE(alive) << c.shot << " is gone within " << c.within << " s";
        EXPECT_LT(longestStep, 1.0f) << c.shot << " was never put back";
    }
}

}  // namespace
