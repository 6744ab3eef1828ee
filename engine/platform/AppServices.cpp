#include "engine/platform/AppServices.h"

#include "BuildInfo.h"

namespace eng {
namespace {

// Applies the command line's folder choices before anything is read from those folders.
AppPaths MakePaths(const AppOptions& options) {
    AppPaths paths;
    if (!options.dataDir.empty()) paths.SetDataDir(options.dataDir);
    if (!options.configDir.empty()) paths.SetConfigDir(options.configDir);
    return paths;
}

}  // namespace

AppServices::AppServices(const AppOptions& options)
    : m_paths(MakePaths(options)),
      m_preferences(m_paths.ConfigDir() / PreferenceStore::kFileName),
      m_resources(ResourceStore::FindRoot(options.assetsRoot)),
      m_debug(options.debug),
      m_autoplay(options.autoplay),
      m_level(options.level) {}

std::string_view AppServices::VersionText() { return build::kVersionText; }

}  // namespace eng
