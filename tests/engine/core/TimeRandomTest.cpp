/*
 * Checks how FrameClock turns real frame times into fixed steps and how Random bounds, seeds and
 * scripts its draws. Each clock case sums the steps over all its frames and compares only the
 * total, so the frame rate may vary while game time decides the count.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

TEST(FrameClock, StepsFollowScaledTime) {
    struct Case {
        float frame;
        float scale;
        int frames;
        // One game second gives 50 steps, so a step is 0.02 s; the stall gives 1/3 / 0.02 = 16.67,
        // and only the 16 whole steps run.
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f / 60, 1.0f, 60, 50},   // one second at 60 Hz
        {1.0f / 144, 1.0f, 144, 50}, // the same second at 144 Hz
        {1.0f / 60, 0.0f, 600, 0},   // paused
        {1.0f / 60, 0.25f, 240, 50}, // slow motion: four real seconds make one game second
        {2.0f, 1.0f, 1, 16},         // a stall is cut to a third of a second
    };
    for (const Case& c : cases) {
        eng::FrameClock clock;
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) steps += clock.Advance(c.frame, c.scale).steps;
        EXPECT_EQ(steps, c.expectedSteps) << "frame " << c.frame << " scale " << c.scale;
    }
}

TEST(Random, IntegerDrawExcludesTheUpperBoundAndRealDrawIncludesBoth) {
    eng::Random random(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(1, 4));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(random.Range(5, 5), 5);
    // With no integer between the bounds, the first argument comes back.
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = random.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(Random, SameSeedSameSequenceAndScriptedValuesComeFirst) {
    eng::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    a.Script({2, 0.5, 99});
    EXPECT_EQ(a.Range(0, 10), 2);
    EXPECT_FLOAT_EQ(a.Range(0.0f, 1.0f), 0.5f);
    EXPECT_EQ(a.Range(0, 10), 9) << "a scripted value is kept inside the asked range";
}

}  // namespace
