#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// The game's one log. Lines go to standard error unless a sink is installed
// (tests install one to assert on warnings; the trace writer listens too).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one so a scope can restore it.
    static Sink SetSink(Sink sink);
    // Info lines are dropped unless verbose (the command line's --verbose).
    static void SetVerbose(bool verbose);
};

// Collects log lines for the lifetime of the object; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line { LogLevel level; std::string text; };
    const std::vector<Line>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;

private:
    std::vector<Line> m_lines;
    Log::Sink m_previous;
};

}  // namespace eng
