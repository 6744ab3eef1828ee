#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/platform/AppPaths.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/SystemLanguage.h"

namespace eng {

// The application's services, built once by the host from the command line and handed to
// the game: folders, preferences, packaged resources, the local clock, links and the
// version (the system language is eng::SystemLanguage()). Empty options mean the defaults:
// the XDG folders and the first assets folder found.
struct AppOptions {
    std::filesystem::path dataDir;
    std::filesystem::path configDir;
    std::filesystem::path assetsRoot;
    bool debug = false;     // --debug: the game's developer keys are live
    bool autoplay = false;  // --autoplay: the game plays itself
    std::optional<int> level;  // --level N: the map level a stage opened first plays
};

class AppServices {
public:
    explicit AppServices(const AppOptions& options = {});

    AppPaths& Paths() { return m_paths; }
    PreferenceStore& Preferences() { return m_preferences; }
    const ResourceStore& Resources() const { return m_resources; }
    LocalClock& Clock() { return m_clock; }
    const LinkOpener& Links() const { return m_links; }
    // The game's developer keys and tools are live: --debug, or a developer's scene that
    // turns them on for the run.
    bool Debug() const { return m_debug; }
    void SetDebug(bool debug) { m_debug = debug; }
    // The game steers its player itself (a watch mode, and the tool of play tests). The
    // engine only passes the wish on; the game's own bot acts through the input like a hand.
    bool Autoplay() const { return m_autoplay; }
    void SetAutoplay(bool autoplay) { m_autoplay = autoplay; }
    // The map level the command line asked for, for a run that opens on the stage.
    std::optional<int> StartLevel() const { return m_level; }

    static std::string_view VersionText();

private:
    AppPaths m_paths;
    PreferenceStore m_preferences;
    ResourceStore m_resources;
    LocalClock m_clock;
    LinkOpener m_links;
    bool m_debug = false;
    bool m_autoplay = false;
    std::optional<int> m_level;
};

}  // namespace eng
