#pragma once
#include <cstdint>

// Whether a real-time wait that began at `lasttime` (local clock ticks) is over at `now`:
// strictly more than `msToWait` milliseconds have passed. A start in the future wraps to a
// huge elapsed time, so putting the clock back never holds a reward back for long; a timer
// never started (0) is over.
inline bool WaitIsOver(std::uint64_t now, std::uint64_t lasttime, float msToWait) {
    const std::uint64_t elapsed = (now - lasttime) / 10000u;
    return (static_cast<double>(msToWait) - static_cast<double>(elapsed)) / 1000.0 < 0.0;
}
