#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::BrowserPage {

#ifdef __EMSCRIPTEN__
// Every call goes through Module.page (web/page.js); a page without it (a test page that
// loads the script alone) simply has nothing to do.
namespace {

EM_JS(void, PageFullscreen, (int on), { if (Module.page) Module.page.fullscreen(on !== 0); });
EM_JS(int, PageIsFullscreen, (), { return Module.page && Module.page.isFullscreen() ? 1 : 0; });
EM_JS(void, PageFullscreenOnFirstTap, (int on), { if (Module.page) Module.page.fullscreenOnFirstTap = on !== 0; });
// Tests for Module.persistFiles itself, so it does not depend on Module.page.
EM_JS(void, PageKeepFiles, (), { if (Module.persistFiles) Module.persistFiles(); });
EM_JS(int, PageTakeWasHidden, (), { return Module.page && Module.page.takeWasHidden() ? 1 : 0; });
EM_JS(void, PageOpenTab, (const char* url), { if (Module.page) Module.page.openTab(UTF8ToString(url)); });
// slice copies the bytes out of the program's memory, so the page's copy stays intact once the
// caller's span is gone.
EM_JS(void, PageDownload, (const char* name, const std::uint8_t* bytes, std::size_t size), {
    if (Module.page) Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, PageChooseFile, (const char* accept, double maxBytes), {
    if (Module.page) Module.page.chooseFile(UTF8ToString(accept), maxBytes);
});
// stringToUTF8 writes at most `size` bytes, terminator included. No page or no choice leaves an
// empty string.
EM_JS(void, PageTakeChosenFile, (char* path, int size), {
    var chosen = Module.page ? Module.page.takeChosenFile() : "";
    stringToUTF8(chosen || "", path, size);
});
// HEAPF64 is indexed in 8-byte doubles, so the byte address is shifted by 3: address 4096 becomes
// index 512.
EM_JS(void, PageSafeArea, (double* edges), {
    var insets = Module.page ? Module.page.safeArea() : [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF64[(edges >> 3) + i] = insets[i];
});

}  // namespace

bool InBrowser() { return true; }
void RequestFullscreen(bool on) { PageFullscreen(on ? 1 : 0); }
bool IsFullscreen() { return PageIsFullscreen() != 0; }
void SetFullscreenOnFirstTap(bool on) { PageFullscreenOnFirstTap(on ? 1 : 0); }
void KeepFiles() { PageKeepFiles(); }
bool TakeWasHidden() { return PageTakeWasHidden() != 0; }
void OpenTab(const std::string& url) { PageOpenTab(url.c_str()); }

void OfferDownload(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    PageDownload(fileName.c_str(), bytes.data(), bytes.size());
}

void ChooseFile(const std::string& accept, std::uint64_t maxBytes) {
    // A double arrives as a plain JavaScript number, exact for whole limits up to 2^53.
    PageChooseFile(accept.c_str(), static_cast<double>(maxBytes));
}

std::optional<std::filesystem::path> TakeChosenFile() {
    char path[256] = {};
    PageTakeChosenFile(path, sizeof path);
    if (path[0] == '\0') return std::nullopt;
    return std::filesystem::path(path);
}

Display::Insets SafeArea() {
    double edges[4] = {};
    PageSafeArea(edges);
    // The page's array must list the edges in the field order of Display::Insets.
    return {static_cast<float>(edges[0]), static_cast<float>(edges[1]), static_cast<float>(edges[2]),
            static_cast<float>(edges[3])};
}

#else

bool InBrowser() { return false; }
void RequestFullscreen(bool) {}
bool IsFullscreen() { return false; }
void SetFullscreenOnFirstTap(bool) {}
void KeepFiles() {}
bool TakeWasHidden() { return false; }
void OpenTab(const std::string&) {}
void OfferDownload(const std::string&, std::span<const std::uint8_t>) {}
void ChooseFile(const std::string&, std::uint64_t) {}
std::optional<std::filesystem::path> TakeChosenFile() { return std::nullopt; }
Display::Insets SafeArea() { return {}; }

#endif

}  // namespace eng::BrowserPage
