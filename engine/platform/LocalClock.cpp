#include "engine/platform/LocalClock.h"

#include <ctime>

namespace eng {
namespace {

using Ticks = LocalClock::Ticks;

constexpr std::chrono::sys_days kYearOne{std::chrono::year{1} / std::chrono::January / 1};

}  // namespace

std::int64_t LocalClock::LocalTicksAt(std::chrono::sys_time<Ticks> moment) {
    using namespace std::chrono;
    // Split into whole seconds (floored, so moments before 1970 keep a positive fraction)
    // and the 100 ns remainder that localtime_r cannot see.
    const auto seconds = floor<std::chrono::seconds>(moment);
    const Ticks fraction = moment - seconds;

    const std::time_t unixSeconds = seconds.time_since_epoch().count();
    std::tm local{};
    localtime_r(&unixSeconds, &local);

    // The broken-down wall clock is what the player sees; count from year 1 on that.
    const sys_days date{year{local.tm_year + 1900} / month(unsigned(local.tm_mon + 1)) /
                        day(unsigned(local.tm_mday))};
    const auto wallClock = (date - kYearOne) + hours{local.tm_hour} + minutes{local.tm_min} +
                           std::chrono::seconds{local.tm_sec};
    return (duration_cast<Ticks>(wallClock) + fraction).count();
}

int LocalClock::DayOfMonthAt(std::int64_t ticks) {
    using namespace std::chrono;
    const auto date = kYearOne + floor<days>(Ticks{ticks});
    return int(unsigned(year_month_day{date}.day()));
}

std::int64_t LocalClock::NowTicks() const {
    if (m_fixed) return *m_fixed;
    return LocalTicksAt(std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now())) +
           m_offset;
}

}  // namespace eng
