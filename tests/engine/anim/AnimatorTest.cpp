/*
 * Pins down how an animator steps its state machine: when states are entered, updated and left,
 * which transition wins, and how triggers, exit times and controller swaps behave. Most tests run
 * kMachine through the AnimatorMachine fixture and compare Recorder's log or the state's name
 * after a counted number of frames. The frame that enters a state does not advance its clock, so
 * time in a state counts from the following frame. The last tests cover behaviours: their fields,
 * their ownership, and hooks that change the world while animators are being stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestKit.h"

namespace {

using animtest::AnimWorld;
using animtest::Controller;
using animtest::Recorder;
using animtest::StateOf;
using Log = std::vector<std::string>;

// A -> B on trigger "go" (and bool "ready" when asked for), B -> A on trigger "back",
// any state -> C on trigger "hit". Every state records its hooks.
const char* kMachine = R"({
  "parameters": [
    {"name": "go", "type": "trigger"}, {"name": "back", "type": "trigger"},
    {"name": "hit", "type": "trigger"}, {"name": "ready", "type": "bool", "default": true},
    {"name": "level", "type": "int"}, {"name": "pace", "type": "float", "default": 1.0}
  ],
  "anyState": [{"to": "C", "conditions": [["hit", "If"]]}],
  "states": [
    {"name": "A", "behaviours": [{"type": "Recorder"}],
     "transitions": [{"to": "B", "conditions": [["go", "If"], ["ready", "If"]]}]},
    {"name": "B", "behaviours": [{"type": "Recorder"}],
     "transitions": [{"to": "A", "conditions": [["back", "If"]]},
                     {"to": "A", "conditions": [["go", "If"]]}]},
    {"name": "C", "behaviours": [{"type": "Recorder"}], "speedParameter": "pace",
     "transitions": [{"to": "A", "exitTime": 1.0}]}
  ]
})";

// A fighter running kMachine, with the log of its hooks.
class AnimatorMachine : public ::testing::Test {
protected:
    // Declared before `animator`, whose initialiser needs the world and the Recorder type it
    // registers.
    AnimWorld w;
    eng::Animator* animator = w.Animated("F", Controller(kMachine));

    // Past the first frame, which enters the default state; the log starts empty.
    void Started() {
        w.Frames(1);
        Recorder::Log().clear();
    }
};

TEST_F(AnimatorMachine, DefaultStateIsEnteredOnTheFirstFrameAndUpdatedFromTheNext) {
    // Setting a controller does not enter a state: until the first step the current state has no
    // name.
    EXPECT_EQ(StateOf(*animator), "");
    w.Frames(1);
    EXPECT_EQ(Recorder::Log(), (Log{"F enter A"}));
    w.Frames(2);
    EXPECT_EQ(Recorder::Log(), (Log{"F enter A", "F update A", "F update A"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("A"));
}

TEST_F(AnimatorMachine, ATransitionExitsThenEntersAndUpdatesOnlyFromTheNextFrame) {
    Started();
    animator->SetTrigger("go");
    w.Frames(2);
    // One step makes the whole change, exit before enter, and gives neither state an update. B's
    // first update comes with the second frame.
    EXPECT_EQ(Recorder::Log(), (Log{"F exit A", "F enter B", "F update B"}));
}

TEST_F(AnimatorMachine, ATriggerIsConsumedOnceByTheTransitionThatFires) {
    w.Frames(1);
    animator->SetTrigger("go");
    w.Frames(1);
    EXPECT_EQ(StateOf(*animator), "B");
    // B also leaves on "go": had the trigger survived, the machine would bounce back.
    w.Frames(5);
    EXPECT_EQ(StateOf(*animator), "B");
}

TEST_F(AnimatorMachine, ATriggerWaitsUntilATransitionCanTakeIt) {
    // Parameters can be set before the first step; entering the default state does not put them
    // back to their defaults.
    animator->SetBool("ready", false);
    w.Frames(1);
    animator->SetTrigger("go");
    animator->SetTrigger("back");  // tested by no transition of A: must stay set
    // "go" is set all this time but is not used up, since its transition also needs "ready".
    w.Frames(10);
    EXPECT_EQ(StateOf(*animator), "A");
    animator->SetBool("ready", true);
    w.Frames(1);
    EXPECT_EQ(StateOf(*animator), "B");
    // One step takes one transition, so A to B and B to A need a frame each.
    w.Frames(1);
    EXPECT_EQ(StateOf(*animator), "A") << "\"back\" was still pending and B takes it";
}

// Nothing is decided between steps, so a trigger set and reset before the next one leaves no
// trace.
TEST_F(AnimatorMachine, ResetTriggerWithdrawsARequest) {
    w.Frames(1);
    animator->SetTrigger("go");
    animator->ResetTrigger("go");
    w.Frames(3);
    EXPECT_EQ(StateOf(*animator), "A");
}

// A's own transition on "go" could fire as well in this step; the one from any state wins.
TEST_F(AnimatorMachine, AnyStateTransitionsAreCheckedFirst) {
    w.Frames(1);
    animator->SetTrigger("go");
    animator->SetTrigger("hit");
    w.Frames(1);
    EXPECT_EQ(StateOf(*animator), "C");
    // "go" was not part of the transition that fired, so it is still pending.
    w.Frames(63);
    EXPECT_EQ(StateOf(*animator), "B");
}

TEST(AnimatorTransitions, AnyStateReentersTheCurrentStateOnlyWhenAllowed) {
    for (const bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf);
        const std::string text = R"({
          "parameters": [{"name": "hit", "type": "trigger"}],
          "anyState": [{"to": "Hurt", "conditions": [["hit", "If"]], "canTransitionToSelf": )" +
                                 std::string(toSelf ? "true" : "false") + R"(}],
          "defaultState": "Hurt",
          "states": [{"name": "Hurt", "behaviours": [{"type": "Recorder"}]}]
        })";
        AnimWorld w;
        auto* animator = w.Animated("F", Controller(text));
        w.Frames(1);
        Recorder::Log().clear();
        animator->SetTrigger("hit");
        w.Frames(1);
        // When re-entry is not allowed the step is an ordinary one, so the state gets its update
        // instead of an exit and an enter.
        const Log expected = toSelf ? Log{"F exit Hurt", "F enter Hurt"} : Log{"F update Hurt"};
        EXPECT_EQ(Recorder::Log(), expected);
    }
}

TEST_F(AnimatorMachine, ExitTimeHoldsTheTransitionUntilTheStateHasRunItsLength) {
    w.Frames(1);
    // C has no clip, so its clock counts one second as its length; "pace" is its speed parameter.
    animator->SetFloat("pace", 2.0f);  // C's one-second clock runs twice as fast
    animator->SetTrigger("hit");
    w.Frames(1);
    ASSERT_EQ(StateOf(*animator), "C");
    // 28 frames at double speed: 56 / 60 = 0.933, just short of the exit time.
    w.Frames(28);
    EXPECT_EQ(StateOf(*animator), "C");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 28 * 2.0f / 60.0f, 1e-4f);
    // 31 frames make 62 / 60 = 1.033. The exit is due at frame 30, and the extra frame covers
    // rounding.
    w.Frames(3);
    EXPECT_EQ(StateOf(*animator), "A");
}

TEST(AnimatorTransitions, ALoopingStateChecksAnExitTimeInsideTheLoopOnEveryLoop) {
    // The clip loops every 0.5 s; the way out opens at half of each loop.
    AnimWorld w;
    auto* animator = w.Animated("F", Controller(R"({
      "parameters": [{"name": "done", "type": "bool"}],
      "states": [
        {"name": "Loop", "clip": "spin",
         "transitions": [{"to": "Out", "exitTime": 0.5, "conditions": [["done", "If"]]}]},
        {"name": "Out"}
      ],
      "clips": {"spin": {"length": 0.5, "loop": true}}
    })"));
    // One frame enters the state, then 33 / 60 = 0.55 s pass, which is 1.1 loops of 0.5 s.
    w.Frames(1 + 33);  // 1.1 loops
    animator->SetBool("done", true);
    // Now at 1.13 loops. The opening at 0.5 in the first loop passed while "done" was false, and
    // having passed it once does not count for this loop.
    w.Frames(1);
    EXPECT_EQ(StateOf(*animator), "Loop") << "the window of this loop has not opened yet";
    // 46 frames since the entry, 1.53 loops: the second loop's halfway point has just been crossed
    // with "done" set.
    w.Frames(12);  // 1.5 loops
    EXPECT_EQ(StateOf(*animator), "Out");
}

TEST(AnimatorTransitions, AStillPoseRunsOnAOneSecondClock) {
    AnimWorld w;
    // The clip's single key at time 0 gives it no length of its own, so an exit time measured
    // against it needs the one-second clock.
    auto* animator = w.Animated("F", Controller(R"({
      "states": [{"name": "Pose", "clip": "pose", "transitions": [{"to": "Next", "exitTime": 1.0}]},
                 {"name": "Next"}],
      "clips": {"pose": {"curves": [{"target": "Transform", "property": "angle", "keys": [[0, 45]]}]}}
    })"));
    // 58 / 60 = 0.967, still before the exit; three more frames bring it to 1.017.
    w.Frames(1 + 58);
    EXPECT_EQ(StateOf(*animator), "Pose");
    EXPECT_FLOAT_EQ(animator->GetTransform().LocalAngle(), 45.0f);
    w.Frames(3);
    EXPECT_EQ(StateOf(*animator), "Next");
}

TEST_F(AnimatorMachine, PlayJumpsToAStateAtTheNextStep) {
    Started();
    animator->Play("C");
    // Play only records the request; the current state stays until the step, which then runs the
    // usual exit and enter.
    EXPECT_EQ(StateOf(*animator), "A");
    w.Frames(1);
    EXPECT_EQ(Recorder::Log(), (Log{"F exit A", "F enter C"}));
}

TEST(AnimatorTime, ScaledAnimatorsStopWithTheGameAndUnscaledOnesDoNot) {
    AnimWorld w;
    auto* scaled = w.Animated("S", Controller(kMachine));
    auto* unscaled = w.Animated("U", Controller(kMachine));
    // Only this animator ignores the time scale; both run the same machine in the same world.
    unscaled->useUnscaledTime = true;
    w.world.GetTime().SetTimeScale(0.0f);
    w.Frames(11);
    EXPECT_EQ(scaled->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    // The first of the 11 frames enters the state, so ten frames of its one-second clock have
    // passed.
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo().normalizedTime, 10.0f / 60.0f, 1e-4f);
}

// Neither animator even enters its default state. The hidden one does so in the first step after
// its object becomes active, as if it had just started.
TEST(AnimatorSystem, DisabledAnimatorsAndInactiveObjectsDoNotStep) {
    AnimWorld w;
    auto* disabled = w.Animated("D", Controller(kMachine));
    auto* hidden = w.Animated("H", Controller(kMachine));
    disabled->SetEnabled(false);
    hidden->GetObject().SetActive(false);
    w.Frames(3);
    EXPECT_TRUE(Recorder::Log().empty());
    hidden->GetObject().SetActive(true);
    w.Frames(1);
    EXPECT_EQ(Recorder::Log(), (Log{"H enter A"}));
}

// ---------------------------------------------------------------- controller swap

const char* kOther = R"({
  "parameters": [{"name": "ready", "type": "bool"}, {"name": "level", "type": "float"},
                 {"name": "fresh", "type": "int", "default": 7}],
  "defaultState": "Start",
  "states": [{"name": "Other"}, {"name": "Start", "behaviours": [{"type": "Recorder"}]}]
})";

// The old state's exit hook runs inside SetController, while the new default state waits for the
// next step, as with a first controller.
TEST_F(AnimatorMachine, ExitHooksRunAtTheSwapAndTheNewDefaultStateIsEnteredNextStep) {
    w.Frames(2);
    Recorder::Log().clear();
    animator->SetController(Controller(kOther));
    EXPECT_EQ(Recorder::Log(), (Log{"F exit A"}));
    w.Frames(1);
    EXPECT_EQ(Recorder::Log(), (Log{"F exit A", "F enter Start"}));
}

TEST_F(AnimatorMachine, ParametersSharingNameAndTypeKeepTheirValues) {
    animator->SetBool("ready", false);
    animator->SetInteger("level", 4);
    animator->SetController(Controller(kOther));
    EXPECT_FALSE(animator->GetBool("ready"));       // kept (the new default is false anyway)
    // "level" is an int in kMachine and a float here, so the 4 is not converted but dropped.
    EXPECT_EQ(animator->GetFloat("level"), 0.0f);   // same name, other type: default
    EXPECT_EQ(animator->GetInteger("fresh"), 7);    // new: default
    animator->SetController(Controller(kMachine));
    // Still the false from the start, carried through both swaps: kMachine's own default is true.
    // "level" lost its 4 in the first swap and comes back as 0.
    EXPECT_FALSE(animator->GetBool("ready"));
    EXPECT_EQ(animator->GetInteger("level"), 0);
}

// Swaps its animator's controller from inside an enter hook.
class Swapper : public eng::StateMachineBehaviour {
public:
    // A static slot, because the registry creates the behaviour and the test has no instance to
    // hand the controller to.
    static std::shared_ptr<const eng::AnimatorController>& Next() {
        static std::shared_ptr<const eng::AnimatorController> next;
        return next;
    }
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) override {
        animator.SetController(Next());
    }
};

TEST(AnimatorSwap, ASwapAskedForInAHookWaitsForTheEndOfTheStep) {
    AnimWorld w;
    eng::BehaviourRegistry::Register<Swapper>("Swapper");
    Swapper::Next() = Controller(kOther);
    // Recorder stands after Swapper on purpose: it must still receive its enter hook although the
    // swap was already asked for.
    auto* animator = w.Animated("F", Controller(R"({
      "states": [{"name": "Go", "behaviours": [{"type": "Swapper"}, {"type": "Recorder"}]}]
    })"));
    w.Frames(1);
    // The swap is carried out once the enter hooks are done, within the same frame, so the exit
    // follows the enter here.
    EXPECT_EQ(Recorder::Log(), (Log{"F enter Go", "F exit Go"}));
    EXPECT_EQ(animator->Controller(), Swapper::Next());
    w.Frames(1);
    EXPECT_EQ(Recorder::Log().back(), "F enter Start");
    // The static would otherwise hold the controller beyond this test.
    Swapper::Next().reset();
}

// ---------------------------------------------------------------- parameters and behaviours

TEST(AnimatorParameters, UnknownOrMistypedNamesWarnOnceAndDoNothing) {
    AnimWorld w;
    auto controller = Controller(kMachine, "fighter");
    auto* first = w.Animated("F", controller);
    auto* second = w.Animated("G", controller);
    eng::LogCapture log;
    first->SetBool("onwal", true);
    second->SetBool("onwal", true);
    EXPECT_FALSE(first->GetBool("onwal"));
    first->SetFloat("ready", 3.0f);  // "ready" is a bool
    // The mistyped write changed nothing: "ready" still has its default, true.
    EXPECT_TRUE(first->GetBool("ready"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("\"fighter\" has no bool parameter \"onwal\""));
    EXPECT_TRUE(log.Contains("has no float parameter \"ready\""));
}

// Bad fields of a registered type stop the controller's load (see AnimatorControllerTest);
// a type that is not registered when an animator starts is reported once.
TEST(AnimatorBehaviours, FieldsComeFromTheStateDataAndAMissingTypeWarnsOnce) {
    AnimWorld w;
    auto controller = Controller(R"({"states": [{"name": "Swing", "behaviours": [
      {"type": "Recorder", "fields": {"label": "swing", "volume": 0.25}},
      {"type": "Recorder"},
      {"type": "Missing"}]}]})", "sword");
    eng::LogCapture log;
    auto* first = w.Animated("F", controller);
    w.Animated("G", controller);
    // The state lists three behaviours, but the one with no class gets no instance. The rest keep
    // the order of the data.
    const auto behaviours = first->GetBehaviours<Recorder>();
    ASSERT_EQ(behaviours.size(), 2u);
    EXPECT_EQ(behaviours[0]->label, "swing");
    EXPECT_EQ(behaviours[0]->volume, 0.25f);
    // The first entry's fields do not leak into the second, which keeps the defaults of its class.
    EXPECT_EQ(behaviours[1]->label, "");
    // Two animators start with the same controller, but the missing type is logged only for the
    // first.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no behaviour class \"Missing\""));
}

TEST(AnimatorBehaviours, EachAnimatorOwnsItsInstancesAndASpawnCopiesTheTemplates) {
    AnimWorld w;
    auto controller = Controller(kMachine);
    eng::Object* prefab = w.world.CreateTemplate("Enemy");
    auto* templateAnimator = prefab->AddComponent<eng::Animator>();
    templateAnimator->SetController(controller);
    // Written on the template's own instance, not in the controller, so the spawned objects can
    // have it only by copying the template's behaviours.
    templateAnimator->GetBehaviour<Recorder>()->label = "written on the template";

    eng::Object* a = w.world.Spawn(*prefab, {0, 0, 0});
    eng::Object* b = w.world.Spawn(*prefab, {1, 0, 0});
    auto* left = a->GetComponent<eng::Animator>()->GetBehaviour<Recorder>();
    auto* right = b->GetComponent<eng::Animator>()->GetBehaviour<Recorder>();
    // Separate instances: a change through one object must not reach the other, as the two checks
    // on "changed" show.
    EXPECT_NE(left, right);
    EXPECT_EQ(left->label, "written on the template");
    left->label = "changed";
    EXPECT_EQ(right->label, "written on the template");
    w.Frames(1);
    // Two lines and not three: the template itself is never stepped.
    EXPECT_EQ(Recorder::Log(), (Log{"Enemy enter A", "Enemy enter A"}));
}

// Spawns a copy of its template and destroys its own object when its state is entered.
class Spawner : public eng::StateMachineBehaviour {
public:
    // Set by the test before the first step, since the hook dereferences it without a check.
    static eng::Object*& Prefab() {
        static eng::Object* prefab = nullptr;
        return prefab;
    }
    // Runs while the animation system is going through its animators, so both the spawns and the
    // destruction change the set being stepped.
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) override {
        eng::World& world = animator.GetWorld();
        for (int i = 0; i < 64; ++i) world.Spawn(*Prefab(), {0, 0, 0});
        world.Destroy(&animator.GetObject());
    }
};

TEST(AnimatorBehaviours, HooksMaySpawnAnimatorsAndDestroyTheirOwner) {
    AnimWorld w;
    eng::BehaviourRegistry::Register<Spawner>("Spawner");
    eng::Object* prefab = w.world.CreateTemplate("Spark");
    prefab->AddComponent<eng::Animator>()->SetController(Controller(kMachine));
    Spawner::Prefab() = prefab;
    w.Animated("Boss", Controller(R"({"states": [{"name": "Die", "behaviours": [{"type": "Spawner"}]}]})"));
    w.Frames(1);
    // The log would hold "Spark enter A" lines if the new animators had joined the pass that
    // created them.
    EXPECT_TRUE(Recorder::Log().empty()) << "sparks spawned during the pass step from the next frame";
    // Exactly the 64 sparks: the boss is gone by the end of the frame, and the template is not
    // counted.
    EXPECT_EQ(w.system->AnimatorCount(), 64u);
    w.Frames(1);
    // One enter hook from each spark, in its first step.
    EXPECT_EQ(Recorder::Log().size(), 64u);
    // The template belongs to this test's world, so the static must not keep pointing at it.
    Spawner::Prefab() = nullptr;
}

}  // namespace
