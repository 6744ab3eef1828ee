#pragma once
#include <string>
#include <string_view>

namespace eng {

// Opens web links in the user's browser through the desktop's opener program. The program
// is started directly, never through a shell, with the link as its single argument, and
// only http and https links are passed on: a link comes from data, and anything else
// (file:, javascript:, option-like text) could make the opener do more than show a page.
class LinkOpener {
public:
    static constexpr const char* kDefaultProgram = "xdg-open";

    // `program` is looked up on PATH; tests pass a stub that records its arguments.
    explicit LinkOpener(std::string program = kDefaultProgram);

    // An absolute http or https link (scheme in any case) with something after "//" and no
    // whitespace or control characters.
    static bool IsAllowedUrl(std::string_view url);

    // Starts the opener without waiting for it; its exit is collected in the background so
    // no zombie is left. False, with a warning, when the link is refused or the start fails.
    bool Open(std::string_view url) const;

private:
    std::string m_program;
};

}  // namespace eng
