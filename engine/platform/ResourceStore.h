#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Read-only access to the packaged assets folder by relative path ("Data/gameData").
// Paths are resolved inside the root only: a path from data that is absolute or climbs out
// with ".." is refused with a warning, so a slip in a data file cannot read other files.
class ResourceStore {
public:
    // The assets folder to use: `explicitRoot` when given; else the source tree's assets
    // when they exist (a developer build runs from its checkout); else the installed
    // folder; else "../share/inkblade/assets" beside the executable (a moved install).
    static std::filesystem::path FindRoot(const std::filesystem::path& explicitRoot = {});

    explicit ResourceStore(std::filesystem::path root);

    const std::filesystem::path& Root() const { return m_root; }

    // The full path of `relative` under the root, or nothing (with a warning) when the path
    // would leave it. The file need not exist.
    std::optional<std::filesystem::path> ResolvePath(std::string_view relative) const;

    // A text resource: the file itself when `path` names one, else `path` + ".json" or
    // ".txt", as text resources are referred to without their extension.
    std::optional<std::string> LoadText(std::string_view path) const;

    // The picture files (png, svg) directly in `folder`, in name order with numbers compared
    // by value ("glove2" before "glove10"), since games index such lists by number. Empty
    // when the folder is missing.
    std::vector<std::filesystem::path> ListSprites(std::string_view folder) const;

private:
    std::filesystem::path m_root;
};

}  // namespace eng
