#pragma once
#include <filesystem>
#include <string_view>

namespace eng {

// The folder an XDG base-directory variable names. XDG allows only absolute paths there;
// an unset, empty or relative value means `home / fallback` (a relative one would
// otherwise land wherever the game happened to be started).
std::filesystem::path XdgBaseDir(const char* value, const std::filesystem::path& home,
                                 const std::filesystem::path& fallback);

// The user's home: $HOME when absolute, else the password database's entry.
std::filesystem::path HomeDir();

// Where the game keeps the player's files: save data under $XDG_DATA_HOME/inkblade, settings
// under $XDG_CONFIG_HOME/inkblade. The command line (and every test) may point either
// elsewhere. Folders are created, with their parents, the first time they are asked for,
// so merely starting the game with --help leaves nothing behind.
class AppPaths {
public:
    static constexpr std::string_view kAppFolder = "inkblade";

    // Both folders from the environment.
    AppPaths();

    void SetDataDir(std::filesystem::path dir);
    void SetConfigDir(std::filesystem::path dir);

    // The folder, made on first use; a failure is logged once and the path still returned,
    // so the file operation that follows reports its own error.
    const std::filesystem::path& DataDir();
    const std::filesystem::path& ConfigDir();

private:
    struct Folder {
        std::filesystem::path path;
        bool prepared = false;
    };
    static const std::filesystem::path& Prepare(Folder& folder);

    Folder m_data;
    Folder m_config;
};

}  // namespace eng
