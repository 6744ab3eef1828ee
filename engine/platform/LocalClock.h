#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace eng {

// The player's wall clock, in the tick units that timers and time stamps are stored in:
// 100 ns intervals since 0001-01-01 00:00 local time (proleptic Gregorian calendar).
// Game code reads time only through this so tests can pin or shift it.
class LocalClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;

    // The local time of the UTC instant `moment` as ticks; the zone offset (and DST) comes
    // from the C library for that very instant, so readings on both sides of a change are
    // right. Tick precision reaches back to year 1, which nanosecond clocks cannot.
    static std::int64_t LocalTicksAt(std::chrono::sys_time<Ticks> moment);
    // The calendar day (1 to 31) that a tick count falls on.
    static int DayOfMonthAt(std::int64_t ticks);

    std::int64_t NowTicks() const;
    int DayOfMonth() const { return DayOfMonthAt(NowTicks()); }

    // Test hooks: a clock stopped at `ticks`, or the real clock moved by `offset` ticks.
    void SetFixedTicks(std::int64_t ticks) { m_fixed = ticks; }
    void SetOffsetTicks(std::int64_t offset) { m_fixed.reset(); m_offset = offset; }

private:
    std::optional<std::int64_t> m_fixed;
    std::int64_t m_offset = 0;
};

}  // namespace eng
