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
    // Where this binary may find its assets, in the order they are tried.
    struct RootSearch {
        std::filesystem::path explicitRoot;     // --assets: when given, the only place tried
        std::filesystem::path executableDir;    // the folder the running binary is in
        std::filesystem::path installedAssets;  // the data folder under the install prefix
        std::filesystem::path buildDir;         // where this binary was built
        std::filesystem::path sourceAssets;     // the checkout's own assets
    };
    // The folders to try: `explicitRoot` alone when given; else the installed data beside the
    // executable ("../share/inkblade/assets", so a moved install finds its own), then the one
    // under the compiled-in prefix. A binary that runs inside its build tree is a developer's
    // and tries the checkout's assets before those, so an edit shows without an install and a
    // stale install never hides it; any other binary never reads the checkout it was built
    // from.
    static std::vector<std::filesystem::path> RootCandidates(const RootSearch& search);
    // The first candidate folder that exists, else the first candidate (so a warning names
    // the place the game looked). FindRoot() searches for this very binary.
    static std::filesystem::path FindRoot(const RootSearch& search);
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
