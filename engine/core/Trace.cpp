/*
 * Builds one JSON object per event and hands it to the listener, then the file, whichever are set.
 * File, frame number and listener are shared by all static methods, so a frame set once stamps the
 * events that follow.
 */
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {
namespace {
std::FILE* g_file = nullptr;
unsigned long long g_frame = 0;
Trace::Listener g_listener = nullptr;
void* g_listenerContext = nullptr;
}  // namespace

bool Trace::Open(const std::string& path, std::string* error) {
    // If the new file can't be opened, the earlier one is closed all the same and g_file stays
    // null.
    Close();
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file && error) *error = path + ": " + std::strerror(errno);
    return g_file != nullptr;
}

void Trace::Close() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

bool Trace::Enabled() { return g_file || g_listener; }

void Trace::SetFrame(unsigned long long frame) { g_frame = frame; }

void Trace::Emit(std::string_view event, nlohmann::json fields) {
    if (!Enabled()) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = g_frame;
    line["event"] = std::string(event);
    for (auto& [key, value] : fields.items()) line[key] = value;
    if (g_listener) g_listener(line, g_listenerContext);
    if (g_file) {
        // Invalid UTF-8 is replaced, where the default handler would throw.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fwrite(text.data(), 1, text.size(), g_file);
        std::fputc('\n', g_file);
        std::fflush(g_file);
    }
}

void Trace::SetListener(Listener listener, void* context) {
    g_listener = listener;
    g_listenerContext = context;
}

}  // namespace eng
