// The world keeps some answers instead of working them out on every question: the active
// flag of the hierarchy, typed component lookups, the scheduler's entries by owner, and the
// lists of components each per-frame pass runs.
// These tests change the world in the ways that must update what is kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace {

using eng::Object;
using eng::World;

class Marker : public eng::Cloneable<Marker> {};
class Counter : public eng::Cloneable<Counter> {
public:
    int* calls = nullptr;
};

// What ActiveInHierarchy means: the object and every parent switched on.
bool WalkedActive(const Object& object) {
    // Reads only the ActiveSelf flags up the parent chain, never the kept answer, so it can serve
    // as the independent value to compare against. One parent switched off is enough for false.
    for (const Object* o = &object; o; o = o->Parent())
        if (!o->ActiveSelf()) return false;
    return true;
}

TEST(KeptActiveFlag, FollowsEveryFlagAndParentChange) {
    World world;
    Object* root = world.CreateObject("root");
    Object* a = world.CreateObject("a", root);
    Object* b = world.CreateObject("b", a);
    Object* c = world.CreateObject("c", b);
    Object* other = world.CreateObject("other");
    Object* templ = world.CreateTemplate("template");
    world.CreateObject("inner", templ);
    const std::vector<Object*> all{root, a, b, c, other};

    // The steps run in order on the same hierarchy and each starts from what the last one left, so
    // reordering them or taking one out changes what the later ones test. `other`, for instance,
    // goes off in the fifth step and stays off for the last check of the test.
    struct Step {
        const char* name;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"middle off", [&] { a->SetActive(false); }},
        {"leaf off under an inactive parent", [&] { c->SetActive(false); }},
        {"middle on, leaf stays off", [&] { a->SetActive(true); }},
        {"leaf on", [&] { c->SetActive(true); }},
        {"branch moved under an inactive root", [&] {
             other->SetActive(false);
             b->SetParent(other);
         }},
        {"branch moved back", [&] { b->SetParent(a); }},
        {"inactive object moved to the top", [&] {
             // b is already off when it loses its parent, so having no parent must not by itself
             // make it, or c below it, active.
             b->SetActive(false);
             b->SetParent(nullptr);
         }},
        {"new child of an inactive object", [&] { world.CreateObject("d", b); }},
        {"root off then on", [&] {
             // Here b goes from the top level to root directly, not back to a, so root's two
             // switches must reach a, b and b's children c and d.
             b->SetParent(root);
             b->SetActive(true);
             root->SetActive(false);
             root->SetActive(true);
         }},
    };
    for (const Step& step : steps) {
        step.apply();
        for (Object* o : all) EXPECT_EQ(o->ActiveInHierarchy(), WalkedActive(*o)) << step.name << ": " << o->Name();
        // Covers d, which a step creates and `all` therefore lacks.
        for (Object* child : b->Children())
            EXPECT_EQ(child->ActiveInHierarchy(), WalkedActive(*child)) << step.name << ": " << child->Name();
    }

    EXPECT_FALSE(templ->Children()[0]->ActiveInHierarchy()) << "a template's tree is never active";
    Object* copy = world.Spawn(*templ, glm::vec3(0.0f));
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_TRUE(copy->Children()[0]->ActiveInHierarchy()) << "a spawned copy is active down to its leaves";
    // `other` has been off since the branch moved under it, so nothing spawned below it may count
    // as active.
    Object* underInactive = world.Spawn(*templ, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), other);
    EXPECT_FALSE(underInactive->Children()[0]->ActiveInHierarchy());
}

TEST(KeptLookups, FollowTheComponentList) {
    World world;
    Object* object = world.CreateObject("o");
    // A miss may be kept as well as a hit; adding a component has to throw it away, or the next
    // lookup would still answer null.
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    auto* first = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), first) << "a component added after a miss is found";
    auto* second = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), first) << "the first one still answers";
    EXPECT_EQ(object->GetComponent<eng::Component>(), first) << "a base type finds the first that derives from it";
    world.Destroy(first);
    world.Frame(0.02f);
    EXPECT_EQ(object->GetComponent<Marker>(), second) << "a removed component is forgotten";
    world.Destroy(second);
    world.Frame(0.02f);
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object->GetComponent<eng::Component>(), nullptr);
}

TEST(KeptOwnerIndex, RemovingSomeOwnersLeavesTheOthersCallsIntact) {
    World world;
    constexpr int kOwners = 40;
    std::vector<int> calls(kOwners, 0);
    std::vector<Object*> objects;
    for (int i = 0; i < kOwners; ++i) {
        Object* object = world.CreateObject("o" + std::to_string(i));
        auto* counter = object->AddComponent<Counter>();
        // The vector has its full size from the start and never grows, so the address stays valid.
        // The callbacks copy the pointer rather than refer to `i` or the component, which are gone
        // or may be gone when they run.
        int* mine = &calls[i];
        counter->InvokeRepeating([mine] { ++*mine; }, 0.0f, 0.1f);
        counter->Invoke([mine] { *mine += 1000; }, 0.5f);
        objects.push_back(object);
    }
    // Every other owner goes, some of them by cancelling first: the index must drop each
    // entry once, and keep the rest reachable.
    for (int i = 0; i < kOwners; i += 2) {
        // Owners 0, 4, 8 ... cancel first and end at 0 calls. Owners 2, 6, 10 ... are only queued
        // for removal, so the call due at time 0 still runs in the first frame and they end at 1.
        if (i % 4 == 0) objects[i]->GetComponent<Counter>()->CancelInvoke();
        world.Destroy(objects[i]);
    }
    // The 0.06 s past the last due call keeps rounding in the summed frame times from losing it.
    for (int i = 0; i < 53; ++i) world.Frame(0.02f);  // 1.06 s: calls due at 0, 0.1, ... 1.0
    for (int i = 0; i < kOwners; ++i) {
        // Even owners are gone by now, so their pointers in `objects` must not be followed.
        auto* counter = i % 2 ? objects[i]->GetComponent<Counter>() : nullptr;
        if (i % 2 == 0) {
            EXPECT_EQ(calls[i], i % 4 == 0 ? 0 : 1) << "owner " << i << " runs nothing after it is cancelled or gone";
            continue;
        }
        // One delayed call adds 1000 and the eleven repeats at 0, 0.1 ... 1.0 s add 1 each, so a
        // lost or doubled call of either kind shows in the sum.
        EXPECT_EQ(calls[i], 1000 + 11) << "owner " << i;
        EXPECT_TRUE(counter->IsInvoking());
        counter->CancelInvoke();
        EXPECT_FALSE(counter->IsInvoking());
    }
}

// Counts the hooks it has; it has no Update.
class FixedAndLate : public eng::Cloneable<FixedAndLate> {
public:
    int starts = 0, fixed = 0, late = 0;
    void Start() override { ++starts; }
    void FixedUpdate() override { ++fixed; }
    void LateUpdate() override { ++late; }
};
// Overrides no per-frame hook, so it checks that having nothing to run in those passes does not
// cost it its Start.
class StartOnly : public eng::Cloneable<StartOnly> {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

TEST(KeptEmptyHooks, ASkippedHookLeavesStartAndTheOtherHooksRunning) {
    World world;
    Object* object = world.CreateObject("o");
    auto* both = object->AddComponent<FixedAndLate>();
    auto* start = object->AddComponent<StartOnly>();
    for (int i = 0; i < 10; ++i) world.Frame(0.02f);  // one fixed step a frame
    EXPECT_EQ(both->starts, 1);
    EXPECT_EQ(both->fixed, 10);
    EXPECT_EQ(both->late, 10);
    EXPECT_EQ(start->starts, 1);
    object->SetActive(false);
    world.Frame(0.02f);
    object->SetActive(true);
    world.Frame(0.02f);
    EXPECT_EQ(both->fixed, 11) << "an inactive frame is skipped, the next one runs again";
    EXPECT_EQ(both->late, 11);
}

// Runs a change from its Update, once, in the frame it is armed.
class Switcher : public eng::Cloneable<Switcher> {
public:
    std::function<void()> change;
    void Update() override {
        // The function is taken out of the member before it is called, so later frames find it
        // empty and a change runs once.
        if (change) std::exchange(change, nullptr)();
    }
};
class UpdateCounter : public eng::Cloneable<UpdateCounter> {
public:
    int* updates = nullptr;
    void Update() override { ++*updates; }
};

// A pass sees what an earlier component of the same pass switched, as if it checked every
// component when it reached it.
TEST(KeptPassLists, ASwitchDuringAPassReachesTheComponentsAfterIt) {
    struct Case {
        const char* name;
        bool startsActive;
        std::function<void(Object& parent, Object& target, UpdateCounter& counter)> change;
        // Difference made by the one frame in which the change runs: 0 if the counter was stopped
        // before the pass reached it, 1 if it was switched on in time.
        int updatesThatFrame;
    };
    const std::vector<Case> cases = {
        {"object switched off", true, [](Object&, Object& t, UpdateCounter&) { t.SetActive(false); }, 0},
        {"object switched on", false, [](Object&, Object& t, UpdateCounter&) { t.SetActive(true); }, 1},
        {"parent switched off", true, [](Object& p, Object&, UpdateCounter&) { p.SetActive(false); }, 0},
        {"component disabled", true, [](Object&, Object&, UpdateCounter& c) { c.SetEnabled(false); }, 0},
        {"component destroyed", true, [](Object&, Object&, UpdateCounter& c) { c.GetWorld().Destroy(&c); }, 0},
        {"object destroyed", true, [](Object&, Object& t, UpdateCounter&) { t.GetWorld().Destroy(&t); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // Created before the target, so its Update comes first in the pass; the other way round
        // the counter would already have run when the change came.
        auto* switcher = world.CreateObject("switcher")->AddComponent<Switcher>();
        Object* parent = world.CreateObject("parent");
        Object* target = world.CreateObject("target", parent);
        int updates = 0;
        auto* counter = target->AddComponent<UpdateCounter>();
        counter->updates = &updates;
        target->SetActive(c.startsActive);
        world.Frame(0.02f);  // the passes collect their lists
        const int before = updates;
        switcher->change = [&] { c.change(*parent, *target, *counter); };
        world.Frame(0.02f);
        EXPECT_EQ(updates - before, c.updatesThatFrame);
    }
}

}  // namespace
