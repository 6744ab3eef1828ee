#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace eng {

// Rasterised art kept on disk between runs, so a start finds the textures an earlier run
// drew instead of rasterising every SVG again. An entry is named by the art's content (a
// hash and the byte count) and the raster's width, so changed art never finds a stale
// picture. Each file carries its own checksum and the SDL_image version that drew it: a
// damaged, truncated or foreign entry is removed and the caller rasterises afresh.
//
// Files are written to a temporary name and renamed, so another instance of the game never
// reads half an entry; they are not flushed to disk, a lost one is only rebuilt. Past its
// budget (kBudgetBytes unless told) the oldest entries are removed, once per run, when the
// first entry is written.
// A cache made without a folder is off: it finds nothing and keeps nothing.
class ArtDiskCache {
public:
    static constexpr std::uintmax_t kBudgetBytes = 256u << 20;

    struct Key {
        std::uint64_t contentHash = 0;
        std::uint64_t contentBytes = 0;
        int width = 0;
    };

    ArtDiskCache() = default;
    explicit ArtDiskCache(std::filesystem::path folder, std::uintmax_t budgetBytes = kBudgetBytes)
        : m_folder(std::move(folder)), m_budgetBytes(budgetBytes) {}

    // $XDG_CACHE_HOME/inkblade/art (~/.cache/inkblade/art when unset).
    static std::filesystem::path DefaultFolder();
    // The hash entries are named by; also checks entries for damage.
    static std::uint64_t Hash(const void* bytes, std::size_t count);

    bool IsOn() const { return !m_folder.empty(); }
    const std::filesystem::path& Folder() const { return m_folder; }

    // The stored raster, or null when there is none or it was damaged (and is now removed).
    SDL_Surface* Load(const Key& key) const;
    // Keeps a 32-bit surface; anything else, or a failed write, is left out quietly.
    void Store(const Key& key, const SDL_Surface& surface);

    std::filesystem::path EntryPath(const Key& key) const;

private:
    void Prune();

    std::filesystem::path m_folder;
    std::uintmax_t m_budgetBytes = kBudgetBytes;
    bool m_pruned = false;
};

}  // namespace eng
