#include "engine/app/StartupTimes.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Taken while the program's statics are set up, before main: only the loader's own work
// comes before it.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

double Milliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// The processor time this thread has had since it began: the program's own start, for the
// main thread.
double ThreadCpuMilliseconds() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return spent.tv_sec * 1000.0 + spent.tv_nsec / 1e6;
}

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

void StartupTimes::FrameDone() {
    if (m_reported) return;  // the start is over: nothing more to time
    const Clock::time_point now = Clock::now();
    const double cpuMs = ThreadCpuMilliseconds();
    ++m_frames;
    if (m_frames == 1) {
        m_firstFrame = now;
        Log::Info("first frame presented " + TwoDecimals(Milliseconds(now - kProgramStart)) + " ms after start, " +
                  TwoDecimals(cpuMs) + " ms of main-thread CPU");
    } else {
        const double ms = Milliseconds(now - m_lastFrame);
        if (ms > m_slowestMs) {
            m_slowestMs = ms;
            m_slowestFrame = m_frames;
        }
        if (cpuMs - m_lastCpuMs > m_costliestCpuMs) {
            m_costliestCpuMs = cpuMs - m_lastCpuMs;
            m_costliestFrame = m_frames;
        }
        if (std::chrono::duration<double>(now - m_firstFrame).count() >= kWatchedSeconds) ReportSlowest();
    }
    m_lastFrame = now;
    m_lastCpuMs = cpuMs;
}

StartupTimes::~StartupTimes() {
    if (m_frames > 1) ReportSlowest();
}

void StartupTimes::ReportSlowest() {
    if (m_reported) return;
    m_reported = true;
    Log::Info("slowest frame of the first " + TwoDecimals(Milliseconds(m_lastFrame - m_firstFrame) / 1000.0) +
              " s: " + TwoDecimals(m_slowestMs) + " ms (frame " + std::to_string(m_slowestFrame) + " of " +
              std::to_string(m_frames) + "); most main-thread CPU in one frame: " + TwoDecimals(m_costliestCpuMs) +
              " ms (frame " + std::to_string(m_costliestFrame) + ")");
}

}  // namespace eng
