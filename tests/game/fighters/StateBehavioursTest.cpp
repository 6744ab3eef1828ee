/*
 * Calls the enter and exit hooks of fighter state behaviours by hand, passing an animator, so no
 * transition has to fire first. The subject is either a bare enemy-layer object built here or the
 * stage's own player, for behaviours that work on attack, jump or mana values. Results are read
 * back from the object and its components, or from the stage's event log when the effect is a
 * sound or a floating text. Table rows each get a new stage, so logged events and mana do not
 * carry over from one row to the next.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "fighters/BeChangeTag.h"
#include "fighters/BeInstantPrefabs.h"
#include "fighters/BePlayerSkill.h"
#include "fighters/BeStopVelocityEnter.h"
#include "fighters/HiddenObject.h"
#include "fighters/IdleBehaviour.h"
#include "fighters/IgnoreColliderEnter.h"
#include "fighters/JumpBehaviour.h"
#include "fighters/RevertColliderExit.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace {

using fighter_test::Dummy;
using fighter_test::FighterTestStage;

// A fighter with its own state machine, for behaviours run by hand.
struct Owner {
    eng::Object* object;
    Dummy* fighter;
    eng::Animator* animator;
};

// Gravity is switched off so the owner is still at the given point after the frame that runs
// before the pointers are handed out. The tests that compare positions rely on that.
Owner MakeOwner(FighterTestStage& stage, glm::vec2 at) {
    eng::Object* object = stage.world.CreateObject("Owner");
    object->SetLayer(fighter_test::kEnemyLayer);
    object->GetTransform().localPosition = glm::vec3(at, 0.0f);
    object->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0.0f);
    auto* fighter = object->AddComponent<Dummy>();
    auto* animator = object->AddComponent<eng::Animator>();
    stage.Frames(1);
    return {object, fighter, animator};
}

TEST(StateBehavioursTest, LayerTagVisibilityAndStopBehaviours) {
    FighterTestStage stage;
    Owner owner = MakeOwner(stage, {0.0f, 20.0f});
    owner.object->GetComponent<eng::Rigidbody2D>()->SetVelocity({3.0f, 4.0f});
    BeStopVelocityEnter stop;
    stop.OnStateEnter(*owner.animator, {});
    EXPECT_EQ(owner.object->GetComponent<eng::Rigidbody2D>()->Velocity(), glm::vec2(0.0f));

    // Enter and exit are handled by two separate objects, so the starting layer has to survive
    // between them. The enter hook must run first, because it makes the change that the exit hook
    // undoes.
    IgnoreColliderEnter ignore;
    RevertColliderExit revert;
    ignore.OnStateEnter(*owner.animator, {});
    EXPECT_EQ(owner.object->Layer(), IgnoreColliderEnter::kPassThroughLayer);
    revert.OnStateExit(*owner.animator, {});
    EXPECT_EQ(owner.object->Layer(), fighter_test::kEnemyLayer) << "back to the layer it started on";

    BeChangeTag retag;
    retag.newtag = "Boss";
    retag.OnStateEnter(*owner.animator, {});
    EXPECT_EQ(owner.object->Tag(), "Boss");

    // Hiding comes last because it deactivates the object that the earlier checks use.
    HiddenObject hide;
    hide.OnStateExit(*owner.animator, {});
    EXPECT_FALSE(owner.object->ActiveSelf());
}

TEST(StateBehavioursTest, AnEffectAppearsAtTheFightersSpawnPointInItsColour) {
    for (const bool isChild : {false, true}) {
        FighterTestStage stage;
        Owner owner = MakeOwner(stage, {2.0f, 20.0f});
        eng::Object* point = stage.world.CreateObject("Spawner", owner.object);
        // The offset is local to the owner, so the world position is (2 + 1, 20 + 0.5) = (3,
        // 20.5). Parenting the copy must not move it, which is why both values of isChild expect
        // the same point.
        point->GetTransform().localPosition = {1.0f, 0.5f, 0.0f};
        owner.fighter->spawner = point;
        eng::Object* effect = stage.world.CreateTemplate("Burst");
        effect->SetTag("Effect");
        effect->AddComponent<eng::ParticleSystem>();
        BeInstantPrefabs burst;
        burst.prefabsInstant = effect;
        burst.isParticle = true;
        burst.c = eng::Color{1.0f, 0.5f, 0.0f, 1.0f};
        burst.isChild = isChild;
        burst.OnStateEnter(*owner.animator, {});
        eng::Object* copy = stage.world.FindWithTag("Effect");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(glm::vec2(copy->GetTransform().Position()), glm::vec2(3.0f, 20.5f));
        EXPECT_EQ(copy->GetComponent<eng::ParticleSystem>()->settings.startColor, burst.c);
        EXPECT_EQ(copy->Parent(), isChild ? owner.object : nullptr);
    }
}

TEST(StateBehavioursTest, TheJumpSoundsOnlyBeyondSixEitherWay) {
    struct Case {
        float vspeed;
        bool onground;
        const char* enterSound;  // or nothing
        const char* exitSound;
    };
    // The limit itself is silent: 6.0 and -6.0 play nothing, while 6.5 and -6.5 can. Rising speed
    // matters on enter and falling speed on exit, and the landing sound also needs onground, as
    // the last two rows show by differing in that flag alone.
    const Case cases[] = {
        {6.0f, true, nullptr, nullptr},
        {6.5f, false, "PlayJump", nullptr},
        {-6.0f, true, nullptr, nullptr},
        {-6.5f, true, nullptr, "PlayLand"},
        {-6.5f, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vspeed);
        FighterTestStage stage;
        eng::Animator& animator = *stage.player->GetObject().GetComponent<eng::Animator>();
        JumpBehaviour jump;
        // Sets both parameters before running the hook, then compares the event count with the one
        // taken beforehand. An empty string therefore means the hook added no sound, even if an
        // earlier one is still in the log.
        auto played = [&](auto hook) {
            const std::size_t before = stage.Events("sound_played").size();
            animator.SetFloat("vspeed", c.vspeed);
            animator.SetBool("onground", c.onground);
            hook();
            const auto sounds = stage.Events("sound_played");
            return sounds.size() > before ? sounds.back()["name"].get<std::string>() : std::string();
        };
        EXPECT_EQ(played([&] { jump.OnStateEnter(animator, {}); }), c.enterSound ? c.enterSound : "");
        EXPECT_EQ(played([&] { jump.OnStateExit(animator, {}); }), c.exitSound ? c.exitSound : "");
    }
}

TEST(StateBehavioursTest, TheIdleStateDropsPendingAttackAndJumpPresses) {
    FighterTestStage stage;
    Player& player = *stage.player;
    player.attackCombo = 3;
    player.jump = 2;
    IdleBehaviour idle;
    idle.OnStateEnter(*player.GetObject().GetComponent<eng::Animator>(), {});
    EXPECT_EQ(player.attackCombo, 0);
    EXPECT_EQ(player.jump, 0);
}

TEST(StateBehavioursTest, ASkillCostingMoreThanItHasLeavesNoManaAndShowsTheCost) {
    struct Case {
        int cost;
        float mana;
        float left;
    };
    // The first row can pay: 30 - 25 leaves 5. The second would reach -10 and stops at 0, yet its
    // text still shows the full cost, "-40", not the 30 actually taken.
    for (const Case& c : {Case{25, 30.0f, 5.0f}, Case{40, 30.0f, 0.0f}}) {
        FighterTestStage stage;
        Player& player = *stage.player;
        player.UpdateMP(c.mana);
        BePlayerSkill skill;
        skill.manaCost = c.cost;
        skill.OnStateEnter(*player.GetObject().GetComponent<eng::Animator>(), {});
        EXPECT_FLOAT_EQ(player.mana, c.left);
        const auto texts = stage.Events("floating_text");
        // The assertion ends the test here when nothing was logged, since back() on an empty list
        // is undefined.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back()["text"], "-" + std::to_string(c.cost));
        EXPECT_FLOAT_EQ(texts.back()["color"][2].get<float>(), 0.9450981f) << "cyan-blue";
    }
}

}  // namespace
