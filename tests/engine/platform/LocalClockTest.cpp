/*
 * Checks how instants turn into local wall-clock ticks, how ticks turn into a day of the month,
 * and how a settable clock moves between real, shifted and pinned time. Ticks count from midnight
 * on 1 January of year 1, ten million to a second. TZ is set before each conversion from an
 * instant, because the result depends on the zone in force.
 */
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using namespace std::chrono;
using eng::LocalClock;
using platform_test::ScopedEnv;

// 719162 days lie between 1 January of year 1 and 1 January 1970, at 864000000000 ticks a day.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
constexpr std::int64_t kTicksPerHour = 3600 * LocalClock::kTicksPerSecond;

// Ticks of a wall-clock reading, counted by hand from the calendar.
std::int64_t WallTicks(sys_days date, seconds timeOfDay = {}) {
    // Both dates are counted from 1970, so yearOne is negative and the difference comes out
    // positive. 2 January of year 1 at 00:00:01 gives 864000000000 + 10000000 ticks.
    const sys_days yearOne{year{1} / January / 1};
    return duration_cast<LocalClock::Ticks>(date - yearOne + timeOfDay).count();
}

TEST(LocalClock, KnownInstantsInUtc) {
    ScopedEnv zone("TZ", "UTC0");
    const struct {
        sys_time<LocalClock::Ticks> moment;
        std::int64_t ticks;
    } cases[] = {
        {sys_days{year{1} / January / 1}, 0},
        {sys_days{year{1970} / January / 1}, kUnixEpochTicks},
        {sys_days{year{2000} / January / 1}, 630822816000000000},
        // A fraction of a second before 1970 must count forward from its whole second.
        {sys_days{year{1969} / December / 31} + hours{23} + LocalClock::Ticks{9'999'999},
         kUnixEpochTicks - kTicksPerHour + 9'999'999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalClock::LocalTicksAt(c.moment), c.ticks);
    }
}

TEST(LocalClock, LocalOffsetAndDaylightSavingFollowTheInstant) {
    // POSIX zone strings need no zone database: fixed UTC+7, and US Eastern with its rules.
    const char* const kEastern = "EST5EDT,M3.2.0,M11.1.0";
    // POSIX offsets are what must be added to local time to get UTC, so ICT-7 lies ahead of UTC
    // and EST5EDT behind it. On 3 November 05:30 UTC is 01:30 at four hours behind, and 06:30 UTC
    // is 01:30 again at five.
    const struct {
        const char* zone;
        sys_seconds utc;
        sys_days localDate;
        seconds localTime;
    } cases[] = {
        {"ICT-7", sys_days{year{1970} / January / 1}, sys_days{year{1970} / January / 1}, hours{7}},
        {"ICT-7", sys_days{year{2024} / May / 31} + hours{20}, sys_days{year{2024} / June / 1},
         hours{3}},
        // Spring forward: 01:59:59 EST is followed one second later by 03:00:00 EDT.
        {kEastern, sys_days{year{2024} / March / 10} + hours{6} + minutes{59} + seconds{59},
         sys_days{year{2024} / March / 10}, hours{1} + minutes{59} + seconds{59}},
        {kEastern, sys_days{year{2024} / March / 10} + hours{7}, sys_days{year{2024} / March / 10},
         hours{3}},
        // Fall back: 01:30 happens twice, an hour apart in real time.
        {kEastern, sys_days{year{2024} / November / 3} + hours{5} + minutes{30},
         sys_days{year{2024} / November / 3}, hours{1} + minutes{30}},
        {kEastern, sys_days{year{2024} / November / 3} + hours{6} + minutes{30},
         sys_days{year{2024} / November / 3}, hours{1} + minutes{30}},
        {kEastern, sys_days{year{2024} / January / 15} + hours{12}, sys_days{year{2024} / January / 15},
         hours{7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at unix " + std::to_string(c.utc.time_since_epoch().count()));
        ScopedEnv zone("TZ", c.zone);
        EXPECT_EQ(LocalClock::LocalTicksAt(c.utc), WallTicks(c.localDate, c.localTime));
    }
}

TEST(LocalClock, DayOfMonthOfTicks) {
    const struct {
        std::int64_t ticks;
        int day;
    } cases[] = {
        {0, 1},
        {kUnixEpochTicks - 1, 31},
        {kUnixEpochTicks, 1},
        {WallTicks(sys_days{year{2024} / February / 29}, hours{23} + minutes{59} + seconds{59}), 29},
        {WallTicks(sys_days{year{2024} / March / 1}), 1},
        {WallTicks(sys_days{year{2023} / March / 1}) - 1, 28},
    };
    // One tick before an epoch or a month start must still belong to the previous day, which is
    // why 1969 gives 31 and February 2023 gives 28.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(LocalClock::DayOfMonthAt(c.ticks), c.day);
    }
}

TEST(LocalClock, NowFollowsTheSystemClockUnlessPinnedOrShifted) {
    // systemTicks adds no zone offset, so it matches local time only under UTC.
    ScopedEnv zone("TZ", "UTC0");
    const auto systemTicks = [] {
        return duration_cast<LocalClock::Ticks>(system_clock::now().time_since_epoch()).count() +
               kUnixEpochTicks;
    };
    LocalClock clock;
    // Values near 6.4e17 are spaced 128 ticks apart as doubles, far below the 60 seconds allowed.
    EXPECT_NEAR(double(clock.NowTicks()), double(systemTicks()), 60.0 * LocalClock::kTicksPerSecond);

    clock.SetOffsetTicks(LocalClock::kTicksPerDay);
    EXPECT_NEAR(double(clock.NowTicks() - systemTicks()), double(LocalClock::kTicksPerDay),
                60.0 * LocalClock::kTicksPerSecond);

    const std::int64_t pinned = WallTicks(sys_days{year{2025} / July / 14}, hours{9});
    clock.SetFixedTicks(pinned);
    // The one-day offset set earlier must not be added to a pinned time.
    EXPECT_EQ(clock.NowTicks(), pinned);
    EXPECT_EQ(clock.DayOfMonth(), 14);

    // Setting an offset, even zero, ends the pin.
    clock.SetOffsetTicks(0);
    EXPECT_NEAR(double(clock.NowTicks()), double(systemTicks()), 60.0 * LocalClock::kTicksPerSecond);
}

}  // namespace
