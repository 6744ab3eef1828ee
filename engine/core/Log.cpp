/*
 * Sends log lines to the installed sink or, without one, to standard error. The verbose flag
 * filters only the standard error path, so a sink receives info lines too. LogCapture puts its own
 * sink in and hands the previous one back when it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
Log::Sink g_sink;
bool g_verbose = false;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (g_sink) {
        g_sink(level, text);
        return;
    }
    if (level == LogLevel::Info && !g_verbose) return;
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "inkblade: %s: %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::SetVerbose(bool verbose) { g_verbose = verbose; }

LogCapture::LogCapture() {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        m_lines.push_back({level, std::string(text)});
    });
}

// Nested captures must end in reverse order, or the sink of an ended one would be installed again.
LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& line : m_lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace eng
