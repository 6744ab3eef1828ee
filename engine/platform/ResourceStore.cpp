/*
 * Chooses the folder that holds the assets and turns relative names into paths below it. The
 * FindRoot overload that takes a single path gathers the locations known to this binary and passes
 * them to the other, which picks from the list RootCandidates builds. A store then keeps one root,
 * and LoadText and ListSprites both go through ResolvePath before they touch the disk, so a
 * refused path stops them too. Missing resources come back as an empty result with a logged
 * warning.
 */
#include "engine/platform/ResourceStore.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>

#include "BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace eng {
namespace {

// The error-code overload makes a path that cannot be examined count as no file instead of
// throwing; IsFolder does the same for folders.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::filesystem::path ExecutableDir() {
    // SDL allocates this string and the caller must release it with SDL_free, hence the custom
    // deleter. On null the working directory stands in.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    return base ? std::filesystem::path(base.get()) : std::filesystem::path(".");
}

// Whether `path` is `folder` or lies below it, both taken as they are on disk.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    // Compares whole components, not characters, so "/src/build2" is not inside "/src/build". A
    // folder written with a trailing slash ends in an empty component, which stops the comparison
    // there. Equal paths count as inside.
    auto o = outer.begin();
    for (auto i = inner.begin(); o != outer.end() && !o->empty(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

bool IsSpriteFile(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    // Letter case is ignored, so "GLOVE.PNG" is listed too.
    return strcasecmp(extension.c_str(), ".png") == 0 || strcasecmp(extension.c_str(), ".svg") == 0;
}

std::optional<std::filesystem::path> FindTextFile(const std::filesystem::path& base) {
    if (IsFile(base)) return base;
    for (const char* extension : {".json", ".txt"}) {
        std::filesystem::path candidate = base;
        // Appends to the name rather than replacing an extension: "level.1" is tried as
        // "level.1.json", then "level.1.txt".
        candidate += extension;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::filesystem::path> ResourceStore::RootCandidates(const RootSearch& search) {
    if (!search.explicitRoot.empty()) return {search.explicitRoot};
    std::vector<std::filesystem::path> candidates;
    if (!search.sourceAssets.empty() && IsInside(search.executableDir, search.buildDir))
        candidates.push_back(search.sourceAssets);
    // Added without a condition, so the list is never empty, which FindRoot needs for its front()
    // call. An executable in "/opt/game/bin" gives "/opt/game/share/inkblade/assets".
    candidates.push_back((search.executableDir / "../share/inkblade/assets").lexically_normal());
    if (!search.installedAssets.empty()) candidates.push_back(search.installedAssets);
    return candidates;
}

std::filesystem::path ResourceStore::FindRoot(const RootSearch& search) {
    const std::vector<std::filesystem::path> candidates = RootCandidates(search);
    for (const std::filesystem::path& candidate : candidates)
        if (IsFolder(candidate)) return candidate;
    return candidates.front();
}

std::filesystem::path ResourceStore::FindRoot(const std::filesystem::path& explicitRoot) {
    // The values follow the field order of RootSearch. Since the fields are all paths, swapping
    // two of them would still compile.
    return FindRoot(RootSearch{explicitRoot, ExecutableDir(), INKBLADE_INSTALLED_ASSETS, build::kBuildDir,
                               INKBLADE_SOURCE_ASSETS});
}

ResourceStore::ResourceStore(std::filesystem::path root) : m_root(std::move(root)) {}

std::optional<std::filesystem::path> ResourceStore::ResolvePath(std::string_view relative) const {
    const std::filesystem::path path(relative);
    // Looks for ".." as a whole component: "a..b" passes, while "a/../b" is refused even though it
    // would end up inside the root.
    const bool climbs = std::find(path.begin(), path.end(), "..") != path.end();
    // The root check must come before the join below, because joining an absolute path with
    // operator/ discards the left side, here m_root.
    if (path.has_root_path() || climbs) {
        Log::Warning("Resource path \"" + std::string(relative) +
                     "\" refused: it must stay inside the assets folder");
        return std::nullopt;
    }
    return m_root / path;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const {
    const auto resolved = ResolvePath(path);
    if (!resolved) return std::nullopt;
    const auto file = FindTextFile(*resolved);
    // A file that was found but could not be read ends in the same warning as one that was not
    // found.
    if (const auto bytes = file ? ReadWholeFile(*file) : std::nullopt) {
        return std::string(bytes->begin(), bytes->end());
    }
    Log::Warning("Text resource \"" + std::string(path) + "\" not found under " + m_root.string());
    return std::nullopt;
}

std::vector<std::filesystem::path> ResourceStore::ListSprites(std::string_view folder) const {
    std::vector<std::filesystem::path> sprites;
    const auto resolved = ResolvePath(folder);
    if (!resolved) return sprites;
    if (!IsFolder(*resolved)) {
        Log::Warning("Sprite folder \"" + std::string(folder) + "\" not found under " + m_root.string());
        return sprites;
    }
    // The error-code forms throughout: a folder that vanishes midway ends the list early
    // instead of throwing into the game.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(*resolved, error), end; !error && entry != end;
         entry.increment(error)) {
        // IsFile drops subfolders, even one whose name ends in ".png".
        if (IsFile(entry->path()) && IsSpriteFile(entry->path())) sprites.push_back(entry->path());
    }
    // Directory iteration has no guaranteed order, so the sort is what makes positions in the list
    // repeatable. The temporaries from filename() live until the comparison is done, so their
    // c_str() pointers hold.
    std::sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) {
        return strverscmp(a.filename().c_str(), b.filename().c_str()) < 0;
    });
    return sprites;
}

}  // namespace eng
