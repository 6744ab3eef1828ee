#include "engine/platform/LinkOpener.h"

#include <strings.h>

#include <cerrno>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#endif

#include "engine/core/Log.h"
#include "engine/platform/BrowserPage.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace eng {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// A refused link is quoted in the log; its control characters are masked so data cannot
// forge log lines.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

#ifdef __EMSCRIPTEN__
bool Launch(std::string, const std::string& link) {
    BrowserPage::OpenTab(link);
    return true;
}
#else
// The opener may keep running for as long as the browser it started, so its exit is
// awaited on a thread of its own rather than on the frame loop.
void ReapInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

bool Launch(std::string program, const std::string& link) {
    char* argv[] = {program.data(), const_cast<char*>(link.c_str()), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Cannot open link " + link + ": starting " + program + " failed: " + std::strerror(error));
        return false;
    }
    ReapInBackground(child);
    return true;
}
#endif

}  // namespace

LinkOpener::LinkOpener(std::string program) : m_program(std::move(program)) {}

bool LinkOpener::IsAllowedUrl(std::string_view url) {
    const std::size_t schemeLength = StartsWithNoCase(url, "http://")    ? 7
                                     : StartsWithNoCase(url, "https://") ? 8
                                                                         : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool LinkOpener::Open(std::string_view url) const {
    const std::string link(url);
    if (!IsAllowedUrl(link)) {
        Log::Warning("Refused to open link \"" + Printable(link) +
                     "\": only plain http and https links are opened");
        return false;
    }
    return Launch(m_program, link);
}

}  // namespace eng
