/*
 * Checks which component an InstanceSlot hands out under ClaimIfEmptyOrDestroyed and
 * LastCreatedWins. Each test component offers itself from Awake and keeps the answer, so one
 * templated scenario can compare that answer with what the slot returns. The scenario creates two,
 * destroys the holder and creates a third.
 */
#include <gtest/gtest.h>

#include "engine/core/InstanceSlot.h"
#include "engine/core/World.h"

namespace {

template <eng::SlotPolicy Policy>
class Manager : public eng::Cloneable<Manager<Policy>> {
public:
    // Static per policy, so each instantiation has a slot of its own and the two runs cannot
    // disturb each other.
    static inline eng::InstanceSlot<Manager, Policy> slot;
    bool holds = false;
    void Awake() override { holds = slot.Offer(*this); }
};

// A second manager created while the first lives, then the holder destroyed, then a third.
template <eng::SlotPolicy Policy>
void SecondThenDestroyThenThird(bool secondTakesOver) {
    eng::World world;
    auto* first = world.CreateObject("First")->AddComponent<Manager<Policy>>();
    EXPECT_TRUE(first->holds);
    EXPECT_EQ(Manager<Policy>::slot.Get(), first);

    auto* second = world.CreateObject("Second")->AddComponent<Manager<Policy>>();
    EXPECT_EQ(second->holds, secondTakesOver);
    auto* holder = secondTakesOver ? second : first;
    EXPECT_EQ(Manager<Policy>::slot.Get(), holder);

    world.Destroy(&holder->GetObject());
    // Destroy only queues the removal; the frame carries it out and empties the slot.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Manager<Policy>::slot.Get(), nullptr) << "a destroyed holder leaves the slot empty, not to the other";

    auto* third = world.CreateObject("Third")->AddComponent<Manager<Policy>>();
    EXPECT_TRUE(third->holds);
    EXPECT_EQ(Manager<Policy>::slot.Get(), third);
}

TEST(InstanceSlot, FirstKeepsItWhileItLivesLastCreatedTakesItOverAndBothClearOnDestroy) {
    SecondThenDestroyThenThird<eng::SlotPolicy::ClaimIfEmptyOrDestroyed>(false);
    SecondThenDestroyThenThird<eng::SlotPolicy::LastCreatedWins>(true);
}

}  // namespace
