#pragma once
#include <chrono>

namespace eng {

// Times how the run starts, for the --verbose log (tools/startup_bench.py reads it): when the
// first frame is on screen, counted from the program's start, and the slowest frame of the
// first seconds after it, where loading that was put off would show. Each is also given as
// the main thread's processor time, which a busy machine disturbs far less than the clock.
class StartupTimes {
public:
    static constexpr double kWatchedSeconds = 3.0;

    // Called after each frame is presented.
    void FrameDone();
    // Reports the slowest frame so far when the run ends before the watch does.
    ~StartupTimes();

private:
    using Clock = std::chrono::steady_clock;
    void ReportSlowest();

    long m_frames = 0;
    Clock::time_point m_firstFrame;
    Clock::time_point m_lastFrame;
    double m_lastCpuMs = 0.0;
    double m_slowestMs = 0.0;
    long m_slowestFrame = 0;
    double m_costliestCpuMs = 0.0;
    long m_costliestFrame = 0;
    bool m_reported = false;
};

}  // namespace eng
