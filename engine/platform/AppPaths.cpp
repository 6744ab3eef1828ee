/*
 * Works out the data and settings folders from the environment when AppPaths is constructed,
 * without touching the disk. A setter can then swap either path, and the first request for a
 * folder goes through Prepare, which creates it.
 */
#include "engine/platform/AppPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

std::filesystem::path XdgBaseDir(const char* value, const std::filesystem::path& home,
                                 const std::filesystem::path& fallback) {
    if (value != nullptr) {
        const std::filesystem::path path(value);
        if (path.is_absolute()) return path;
    }
    return home / fallback;
}

std::filesystem::path HomeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) return home;

    // sysconf gives -1 when the system states no limit, hence the fallback size.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with `found` null, so both are checked. pw_dir points into
    // `buffer`; the returned path copies it before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    Log::Warning("No home folder found; keeping files under the current folder");
    std::error_code error;
    return std::filesystem::current_path(error);
}

AppPaths::AppPaths() {
    const std::filesystem::path home = HomeDir();
    m_data.path = XdgBaseDir(std::getenv("XDG_DATA_HOME"), home, ".local/share") / kAppFolder;
    m_config.path = XdgBaseDir(std::getenv("XDG_CONFIG_HOME"), home, ".config") / kAppFolder;
}

// The false makes the next DataDir() create the new folder, even if the old one was already
// prepared.
void AppPaths::SetDataDir(std::filesystem::path dir) { m_data = {std::move(dir), false}; }

void AppPaths::SetConfigDir(std::filesystem::path dir) { m_config = {std::move(dir), false}; }

const std::filesystem::path& AppPaths::DataDir() { return Prepare(m_data); }

const std::filesystem::path& AppPaths::ConfigDir() { return Prepare(m_config); }

const std::filesystem::path& AppPaths::Prepare(Folder& folder) {
    if (!folder.prepared) {
        // Set before the attempt, so a failure is neither retried nor logged again.
        folder.prepared = true;
        std::error_code error;
        std::filesystem::create_directories(folder.path, error);
        if (error) {
            Log::Warning("Cannot create folder " + folder.path.string() + ": " + error.message());
        }
    }
    return folder.path;
}

}  // namespace eng
