#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// The game's event trace for tests and bug reports: one JSON object per line,
// {"frame": N, "event": "...", ...fields}. Off unless a file is opened (--trace FILE)
// or a test installs a listener.
class Trace {
public:
    using Listener = void (*)(const nlohmann::json& line, void* context);

    static bool Open(const std::string& path, std::string* error = nullptr);
    static void Close();
    static bool Enabled();
    static void SetFrame(unsigned long long frame);
    static void Emit(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    // One listener at a time, for tests; nullptr removes it.
    static void SetListener(Listener listener, void* context);
};

}  // namespace eng
