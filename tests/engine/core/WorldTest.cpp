/*
 * Drives a World frame by frame and checks what its objects and components go through: hook order,
 * deferred removal, spawning from templates, scene loads, lookups, hierarchy, and timed calls and
 * routines. Probe and Waiter write what happens to them into logs outside the world, and the tests
 * compare these after a set number of frames. Time moves only through Frame, so a due moment can
 * be pinned to one exact frame. Destroy and LoadScene only queue their work, which is why checks
 * on removal need a frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using eng::Object;
using eng::Ref;
using eng::Routine;
using eng::World;

// Waits are counted in these frames: 60 make one second of game time at time scale 1, 30 make half
// a second.
constexpr float kFrame = 1.0f / 60.0f;

struct Events {
    std::vector<std::string> log;
};

// Records its hooks; `power` is a configured field that spawns must carry.
class Probe : public eng::Cloneable<Probe> {
public:
    Events* events = nullptr;
    int power = 1;
    // A reference to another object, which a spawn has to redirect when it points inside the
    // template.
    Ref<Object> partner;
    int* updates = nullptr;  // outside the component, so it can be read after its removal

    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override {
        if (updates) ++*updates;
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const std::string& what) {
        // Without a log nothing is recorded, which matters because Awake and OnEnable can run
        // inside AddComponent, before a test has set `events`.
        if (events) events->log.push_back(GetObject().Name() + ":" + what);
    }
};

class Waiter : public eng::Cloneable<Waiter> {
public:
    std::vector<std::string>* steps = nullptr;

    // Runs to the Wait as soon as it is started, then needs game time for the first resume and a
    // frame for the second. The log shows how far it got.
    Routine Run(float seconds) {
        steps->push_back("begin");
        co_await eng::Wait(seconds);
        steps->push_back("after wait");
        co_await eng::NextFrame();
        steps->push_back("next frame");
    }
    Routine Nested() {
        steps->push_back("outer");
        // Starts Inner as part of this routine and goes on only when Inner has finished, so "outer
        // done" must follow "inner done".
        co_await Inner();
        steps->push_back("outer done");
    }
    Routine Inner() {
        co_await eng::Wait(0.1f);
        steps->push_back("inner done");
    }
};

void RunFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
}

TEST(WorldLifecycle, AwakeEnableStartUpdateDestroyInOrder) {
    Events events;  // outlives the world, which reports to it while shutting down
    World world;
    Object* a = world.CreateObject("a");
    a->AddComponent<Probe>()->events = &events;  // wakes at once: outside scene assembly
    events.log.clear();
    Object* b = world.CreateObject("b");
    auto* probe = b->AddComponent<Probe>();
    // Set after AddComponent has already woken the probe, so awake and enable are missing from the
    // expected log.
    probe->events = &events;
    int updates = 0;
    probe->updates = &updates;
    RunFrames(world, 1);
    world.Destroy(b);
    EXPECT_EQ(updates, 1);
    // The removal is carried out in the first of these frames; the second would show an update or
    // a hook that came too late.
    RunFrames(world, 2);
    EXPECT_EQ(updates, 1) << "an object queued for removal gets no more updates";
    const std::vector<std::string> expected{"a:start", "b:start", "b:disable", "b:destroy"};
    EXPECT_EQ(events.log, expected);
}

TEST(WorldLifecycle, SceneAssemblyWakesAfterEveryObjectExists) {
    Events events;  // outlives the world, which reports to it while shutting down
    World world;
    Object* found = nullptr;
    class Finder : public eng::Cloneable<Finder> {
    public:
        Object** found = nullptr;
        // Awake must come after the whole scene function: `later` is created after this component,
        // and the `found` pointer is itself set only once AddComponent has returned, so an earlier
        // Awake would write through null.
        void Awake() override { *found = GetWorld().Find("later"); }
    };
    world.RegisterScene("S", [&](World& w) {
        w.CreateObject("first")->AddComponent<Finder>()->found = &found;
        w.CreateObject("later")->AddComponent<Probe>()->events = &events;
    });
    world.LoadSceneNow("S");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name(), "later");
    EXPECT_EQ(world.ActiveSceneName(), "S");
}

TEST(WorldLifecycle, InactiveObjectWakesWhenFirstActivated) {
    Events events;  // outlives the world, which reports to it while shutting down
    World world;
    Object* panel = world.CreateObject("panel");
    panel->SetActive(false);
    // AddComponent on an inactive object wakes nothing, so `events` is in place before the first
    // hook and, unlike on an active object, awake and enable do get logged.
    panel->AddComponent<Probe>()->events = &events;
    RunFrames(world, 2);
    EXPECT_TRUE(events.log.empty());
    panel->SetActive(true);
    RunFrames(world, 1);
    const std::vector<std::string> expected{"panel:awake", "panel:enable", "panel:start"};
    EXPECT_EQ(events.log, expected);
}

TEST(WorldRefs, WeakReferenceEmptiesAtTheEndOfTheFrameOfRemoval) {
    World world;
    Object* target = world.CreateObject("target");
    auto* probe = target->AddComponent<Probe>();
    Ref<Object> objectRef = target;
    Ref<Probe> componentRef = probe;
    world.Destroy(target);
    EXPECT_TRUE(objectRef) << "removal is deferred to the end of the frame";
    RunFrames(world, 1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // A new object reusing the slot is not mistaken for the old one.
    Object* next = world.CreateObject("next");
    EXPECT_FALSE(objectRef);
    EXPECT_NE(objectRef.Get(), next);
}

TEST(WorldTemplates, SpawnCarriesTheTemplatesCurrentFieldsAndRemapsInnerReferences) {
    World world;
    Object* templ = world.CreateTemplate("Enemy");
    templ->SetTag("Enemy");
    // Given a template as parent, the new object becomes part of the template and is copied with
    // it.
    Object* hand = world.CreateObject("hand", templ);
    auto* probe = templ->AddComponent<Probe>();
    probe->partner = hand;
    Object* outside = world.CreateObject("outside");
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr) << "templates are outside the scene";

    probe->power = 7;  // written on the template just before the spawn
    Object* copy = world.Spawn(*templ, {3, 4, 0});
    auto* copied = copy->GetComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->power, 7);
    EXPECT_EQ(copied->partner.Get(), copy->FindChild("hand")) << "inner references point into the copy";
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_FALSE(templ->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(3, 4, 0));
    // The template has the same tag, so finding the copy also shows that the template stays out of
    // the search.
    EXPECT_EQ(world.FindWithTag("Enemy"), copy);

    probe->partner = outside;
    Object* second = world.Spawn(*templ, {0, 0, 0});
    EXPECT_EQ(second->GetComponent<Probe>()->partner.Get(), outside) << "outer references are kept";
}

TEST(WorldScenes, LoadDestroysTheOldSceneButNotTheSurvivor) {
    Events events;  // outlives the world, which reports to it while shutting down
    World world;
    world.RegisterScene("One", [&](World& w) {
        w.CreateObject("old")->AddComponent<Probe>()->events = &events;
        Object* keeper = w.CreateObject("keeper");
        keeper->AddComponent<Probe>()->events = &events;
        w.SurviveSceneLoads(*keeper);
    });
    world.RegisterScene("Two", [&](World& w) { w.CreateObject("new"); });
    world.LoadSceneNow("One");
    Ref<Object> old = world.Find("old");
    Ref<Object> keeper = world.Find("keeper");
    // Unlike LoadSceneNow, this only asks for the load; the next frame ends the old scene and
    // builds the new one.
    world.LoadScene("Two");
    EXPECT_TRUE(old) << "the load waits for the end of the frame";
    RunFrames(world, 1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(keeper);
    EXPECT_NE(world.Find("new"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    EXPECT_NE(std::find(events.log.begin(), events.log.end(), "old:destroy"), events.log.end());
    EXPECT_EQ(std::find(events.log.begin(), events.log.end(), "keeper:destroy"), events.log.end());
}

TEST(WorldFind, ByTagAndNameSeeActiveObjectsOnly) {
    World world;
    Object* player = world.CreateObject("Player");
    player->SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), player);
    EXPECT_EQ(world.Find("Player"), player);
    player->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(world.Find("Player"), nullptr);
    player->SetActive(true);
    player->SetTag("Untagged");
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

// Developer views walk what a scene holds: its template roots and its own top objects, with
// children, survivors and objects on their way out left aside.
TEST(WorldFind, TemplatesAndSceneRootsListOnlyTheirOwnTopObjects) {
    World world;
    Object* keeper = world.CreateObject("Keeper");
    world.SurviveSceneLoads(*keeper);
    Object* arrow = world.CreateTemplate("Arrow");
    world.CreateObject("Tip", arrow);
    Object* stage = world.CreateObject("Stage");
    world.CreateObject("Ground", stage);
    Object* hidden = world.CreateObject("Hidden");
    hidden->SetActive(false);
    Object* bomb = world.CreateTemplate("Bomb");
    Object* going = world.CreateObject("Going");
    world.Destroy(going);
    EXPECT_EQ(world.Templates(), (std::vector<Object*>{arrow, bomb}));
    // Hidden is listed although it is inactive: being switched off matters to Find, not to this
    // list. Both lists keep creation order.
    EXPECT_EQ(world.SceneRoots(), (std::vector<Object*>{stage, hidden}));
}

TEST(WorldHierarchy, SiblingOrderAndActiveChildrenFollowTheParent) {
    World world;
    Object* root = world.CreateObject("root");
    Object* a = world.CreateObject("a", root);
    Object* b = world.CreateObject("b", root);
    Object* c = world.CreateObject("c", root);
    // The order goes from a, b, c to c, a, b, and then to c, b, a when a moves last, which leaves
    // b in the middle at index 1.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1);
    root->SetActive(false);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    root->GetTransform().localPosition = {10, 0, 0};
    root->GetTransform().localScale = {-1, 1, 1};
    b->GetTransform().localPosition = {2, 1, 0};
    // 10 + (-1 * 2) = 8: the parent's scale acts on the child's local position before the parent's
    // own position is added.
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 8.0f) << "a flipped parent mirrors its children";
}

TEST(WorldRoutines, WaitsFollowGameTimeAndFreezeAtTimeScaleZero) {
    std::vector<std::string> steps;
    World world;
    auto* waiter = world.CreateObject("w")->AddComponent<Waiter>();
    waiter->steps = &steps;
    waiter->StartRoutine(waiter->Run(0.5f));
    EXPECT_EQ(steps, std::vector<std::string>{"begin"}) << "a routine runs at once up to its first wait";
    world.GetTime().SetTimeScale(0.0f);
    RunFrames(world, 600);
    EXPECT_EQ(steps.size(), 1u) << "time scale 0 freezes waits";
    world.GetTime().SetTimeScale(1.0f);
    // 29 frames make 0.483 s, just short of 0.5 s, so the wait may end only in the frame after.
    RunFrames(world, 29);
    EXPECT_EQ(steps.size(), 1u);
    RunFrames(world, 1);  // 30 frames of 1/60 s = 0.5 s
    EXPECT_EQ(steps.back(), "after wait");
    // The routine now stands at NextFrame, so it must go on although game time is stopped.
    world.GetTime().SetTimeScale(0.0f);
    RunFrames(world, 1);
    EXPECT_EQ(steps.back(), "next frame") << "a next-frame wait does not depend on the time scale";
}

TEST(WorldRoutines, ScaledWaitTakesLongerInSlowMotion) {
    std::vector<std::string> steps;
    World world;
    auto* waiter = world.CreateObject("w")->AddComponent<Waiter>();
    waiter->steps = &steps;
    // Each frame now adds 1/120 s, so the 0.5 s wait takes 60 frames instead of 30.
    world.GetTime().SetTimeScale(0.5f);
    waiter->StartRoutine(waiter->Run(0.5f));
    RunFrames(world, 59);
    EXPECT_EQ(steps.size(), 1u);
    RunFrames(world, 1);
    EXPECT_EQ(steps.back(), "after wait");
}

TEST(WorldRoutines, NestedRoutineResumesItsParent) {
    std::vector<std::string> steps;
    World world;
    auto* waiter = world.CreateObject("w")->AddComponent<Waiter>();
    waiter->steps = &steps;
    waiter->StartRoutine(waiter->Nested());
    RunFrames(world, 10);
    const std::vector<std::string> expected{"outer", "inner done", "outer done"};
    EXPECT_EQ(steps, expected);
}

// Ending the owner ends its routines: removing the object, or switching it off.
TEST(WorldRoutines, RoutinesEndWithTheirOwner) {
    struct Case {
        const char* name;
        void (*end)(World&, Object&);
    };
    const Case cases[] = {
        {"removed", [](World& w, Object& o) { w.Destroy(&o); }},
        {"switched off and on", [](World&, Object& o) {
             // Switching back on must not bring the routines back: they were ended, not paused.
             o.SetActive(false);
             o.SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        World world;
        Object* owner = world.CreateObject("w");
        auto* waiter = owner->AddComponent<Waiter>();
        waiter->steps = &steps;
        waiter->StartRoutine(waiter->Run(0.1f));
        waiter->StartRoutine(waiter->Nested());
        c.end(world, *owner);
        // Two seconds, far beyond both 0.1 s waits, so a routine that was still alive would have
        // logged more than its first step.
        RunFrames(world, 120);
        const std::vector<std::string> expected{"begin", "outer"};
        EXPECT_EQ(steps, expected) << c.name;
        // Nested was waiting for Inner when the owner ended, so the inner routine must be gone
        // along with the outer one.
        EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u) << c.name;
    }
}

TEST(WorldInvoke, DelayedAndRepeatingCallsFollowGameTime) {
    World world;
    auto* owner = world.CreateObject("o")->AddComponent<Probe>();
    int once = 0, repeats = 0;
    owner->Invoke([&] { ++once; }, 0.5f);
    owner->InvokeRepeating([&] { ++repeats; }, 0.0f, 0.25f);
    // 60 frames add up to one second; the extra one makes sure the call due at 1.0 s has run
    // despite rounding, and the next is not due before 1.25 s.
    RunFrames(world, 61);  // just over one second
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 5) << "at 0, 0.25, 0.5, 0.75 and 1.0 s";
    owner->CancelInvoke();
    RunFrames(world, 60);
    EXPECT_EQ(repeats, 5);
    EXPECT_FALSE(owner->IsInvoking());
}

TEST(WorldDestroy, DelayedDestroyWaitsGameTime) {
    World world;
    Ref<Object> target = world.CreateObject("t");
    world.Destroy(target.Get(), 1.0f);
    // 59 frames fall one short of the second, so the 60th must be the one that removes it.
    RunFrames(world, 59);
    EXPECT_TRUE(target);
    RunFrames(world, 1);
    EXPECT_FALSE(target);
}

}  // namespace
