#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/Display.h"

namespace eng {

// What the page around the browser build does for the game (web/page.js). Browsers allow
// fullscreen, a new tab and a file chooser only for a gesture of the player: inside the DOM
// handler of the press, or while the browser still counts that press as active. So each of
// these asks the page, which acts at once when the gesture still counts and otherwise from
// the handler of the player's next press or key. A native build has no page: InBrowser() is
// false and the rest does nothing.
namespace BrowserPage {

bool InBrowser();

// Fills the screen with the page, or leaves fullscreen.
void RequestFullscreen(bool on);
// The page fills the screen, or has asked to and the browser has not answered yet.
bool IsFullscreen();
// Whether the page was hidden (another tab, another app, the screen off) since the last call.
bool TakeWasHidden();

// Whether the page asks for fullscreen on the player's first tap on a touch screen.
void SetFullscreenOnFirstTap(bool on);

// Copies the player's folders to the page's storage (IndexedDB), all changes in one
// transaction, so a reload finds either the old files or the new ones. The page does it
// again when it is hidden or goes away.
void KeepFiles();

// Opens an http or https link in a new tab that cannot reach back into the game's page; the
// caller has checked the link.
void OpenTab(const std::string& url);

// Hands the player `bytes` as a downloaded file named `fileName`.
void OfferDownload(const std::string& fileName, std::span<const std::uint8_t> bytes);
// Opens the browser's file chooser. The chosen file arrives later, cut after `maxBytes` + 1
// bytes (so a reader that refuses more than `maxBytes` still sees that it is too large).
void ChooseFile(const std::string& accept, std::uint64_t maxBytes);
// The file the player chose since the last call, as a file of the page's memory file system.
std::optional<std::filesystem::path> TakeChosenFile();

// The part of each screen edge a notch, rounded corners or the home bar covers, in drawable
// pixels (env(safe-area-inset-*)).
Display::Insets SafeArea();

}  // namespace BrowserPage
}  // namespace eng
