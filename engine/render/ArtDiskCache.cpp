/*
 * Saves rendered art as raw pixel files and reads them back, one file per content hash, byte count
 * and width. Store writes a header and then the pixels; Load accepts a file only if every header
 * field and the pixel checksum agree, and otherwise deletes it and returns null. Both build the
 * name with EntryPath and check pixels with Hash, so a change to either one makes existing files
 * unusable. The first Store on a cache object also runs Prune, before its own entry is written.
 */
#include "engine/render/ArtDiskCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/AppPaths.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'I', 'B', 'A', 'R', 'T', '0', '0', '1'};
// Far above any raster the art cache makes; a header asking for more is damage.
constexpr std::uint32_t kMaxSide = 16384;
// A temporary this old was left by a run that was killed while writing it.
constexpr auto kStaleTemporary = std::chrono::minutes(10);

// Written and read as raw memory in the machine's byte order. The fields fill 48 bytes without
// padding (three of 8, four of 4, one of 8), so keep them aligned when adding one.
struct Header {
    char magic[8];
    std::uint64_t contentHash;
    std::uint64_t contentBytes;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
    std::uint32_t imageVersion;
    std::uint64_t checksum;
};

// A new SDL_image may draw the same SVG otherwise: its entries are not ours to reuse.
std::uint32_t ImageVersion() {
    const SDL_version* version = IMG_Linked_Version();
    // One byte each for minor and patch, so 1.2.3 packs to 0x010203. Load compares for equality,
    // so an older library is refused as well as a newer one.
    return static_cast<std::uint32_t>(version->major) << 16 | static_cast<std::uint32_t>(version->minor) << 8 |
           version->patch;
}

std::size_t PixelBytes(std::uint32_t width, std::uint32_t height) {
    // The width is widened before multiplying, so the product is not computed in 32 bits.
    return static_cast<std::size_t>(width) * height * 4;
}

// Must match the suffix that Store appends to the target name.
bool IsTemporary(const fs::path& file) { return file.filename().string().find(".tmp-") != std::string::npos; }

}  // namespace

// An empty path, given when the base is not absolute, leaves a cache built from it switched off.
fs::path ArtDiskCache::DefaultFolder() {
    const fs::path home = HomeDir();
    const fs::path base = XdgBaseDir(std::getenv("XDG_CACHE_HOME"), home, ".cache");
    if (!base.is_absolute()) return {};
    return base / "inkblade" / "art";
}

std::uint64_t ArtDiskCache::Hash(const void* bytes, std::size_t count) {
    // Four independent lanes of multiply-xor over 8-byte words keep pace with reading a
    // large raster; every changed bit changes its lane.
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t lanes[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9e3779b97f4a7c15ull,
                              0xc2b2ae3d27d4eb4full};
    const auto* data = static_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    // 70 bytes take two rounds of 32, and the last 6 go one by one into lane 0.
    for (; i + 32 <= count; i += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            // Copied because the bytes need not be aligned for a 64-bit read.
            std::memcpy(&word, data + i + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * kPrime;
        }
    }
    for (; i < count; ++i) lanes[0] = (lanes[0] ^ data[i]) * kPrime;
    // Starting from the count makes the length part of the result, even for input that leaves the
    // lanes alike.
    std::uint64_t hash = count;
    for (std::uint64_t lane : lanes) hash = (hash ^ lane ^ (lane >> 29)) * kPrime;
    // Multiplying carries changes only upwards, so the high half is folded back into the low one.
    return hash ^ (hash >> 32);
}

fs::path ArtDiskCache::EntryPath(const Key& key) const {
    char name[80];
    // At most 57 characters: 16 hex digits, 20 for the count, 11 for the width and 10 of fixed
    // text.
    std::snprintf(name, sizeof name, "%016llx-%llu-w%d.raster", static_cast<unsigned long long>(key.contentHash),
                  static_cast<unsigned long long>(key.contentBytes), key.width);
    return m_folder / name;
}

// The caller owns the returned surface and frees it.
SDL_Surface* ArtDiskCache::Load(const Key& key) const {
    if (!IsOn()) return nullptr;
    const fs::path path = EntryPath(key);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    Header header{};
    // The read comes first, and a short one stops the chain before any field is trusted. Width and
    // height are bounded here, before they size an allocation.
    bool ok = std::fread(&header, sizeof header, 1, file) == 1 && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
              header.contentHash == key.contentHash && header.contentBytes == key.contentBytes &&
              static_cast<int>(header.width) == key.width && header.width > 0 && header.width <= kMaxSide &&
              header.height > 0 && header.height <= kMaxSide && header.imageVersion == ImageVersion() &&
              SDL_BITSPERPIXEL(header.format) == 32;
    SDL_Surface* surface = ok ? SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                               static_cast<int>(header.height), 32, header.format)
                              : nullptr;
    // Also computed from a refused header, but then surface is null and the size goes unused.
    const std::size_t bytes = PixelBytes(header.width, header.height);
    // The pixels are read as one block, which needs rows without padding. A byte left over after
    // them counts as damage too.
    ok = surface && static_cast<std::size_t>(surface->pitch) * surface->h == bytes &&
         std::fread(surface->pixels, 1, bytes, file) == bytes && std::fgetc(file) == EOF &&
         Hash(surface->pixels, bytes) == header.checksum;
    std::fclose(file);
    if (ok) return surface;
    SDL_FreeSurface(surface);
    std::error_code error;
    fs::remove(path, error);
    return nullptr;
}

void ArtDiskCache::Store(const Key& key, const SDL_Surface& surface) {
    // Load can only read back 4-byte pixels in tightly packed rows, so other surfaces are not
    // written.
    if (!IsOn() || surface.format->BytesPerPixel != 4 || surface.w <= 0 || surface.h <= 0 ||
        surface.pitch != surface.w * 4)
        return;
    if (!m_pruned) Prune();
    std::error_code error;
    fs::create_directories(m_folder, error);
    const std::size_t bytes = PixelBytes(surface.w, surface.h);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.contentHash = key.contentHash;
    header.contentBytes = key.contentBytes;
    header.width = static_cast<std::uint32_t>(surface.w);
    header.height = static_cast<std::uint32_t>(surface.h);
    header.format = surface.format->format;
    header.imageVersion = ImageVersion();
    header.checksum = Hash(surface.pixels, bytes);

    // The process id separates running instances, and the counter separates writes within one.
    static unsigned counter = 0;
    const fs::path target = EntryPath(key);
    fs::path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return;
    bool ok = std::fwrite(&header, sizeof header, 1, file) == 1 && std::fwrite(surface.pixels, 1, bytes, file) == bytes;
    // fclose comes first so that it runs even after a failed write. Buffered data may fail to
    // reach the file only at this point.
    ok = std::fclose(file) == 0 && ok;
    // Renaming replaces an existing entry in one step. It also resets error, so a code left by
    // create_directories does not count as a failure here.
    if (ok) fs::rename(temporary, target, error);
    if (!ok || error) fs::remove(temporary, error);
}

void ArtDiskCache::Prune() {
    // Set before the work, so a folder that cannot be read is not tried again on each Store.
    m_pruned = true;
    struct Found {
        fs::path path;
        std::uintmax_t size;
        fs::file_time_type written;
    };
    std::vector<Found> entries;
    std::uintmax_t total = 0;
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from error, which ends the walk: trouble with one file only concerns that
        // file.
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        Found found{it->path(), it->file_size(entryError), it->last_write_time(entryError)};
        if (entryError) continue;
        if (IsTemporary(found.path)) {
            // A younger temporary may still be in use by another instance.
            if (now - found.written > kStaleTemporary) fs::remove(found.path, entryError);
            continue;
        }
        total += found.size;
        entries.push_back(std::move(found));
    }
    if (total <= m_budgetBytes) return;
    // Ordered by when entries were written; Load does not renew that time, so a much used entry
    // can go first.
    std::sort(entries.begin(), entries.end(), [](const Found& a, const Found& b) { return a.written < b.written; });
    // Down to three quarters, so the next few runs do not each prune again.
    for (const Found& entry : entries) {
        // With the default budget of 256 MB, removal stops at 192 MB or less.
        if (total <= m_budgetBytes / 4 * 3) break;
        // Only a file really removed lowers the total, so a failed removal makes the loop go on to
        // newer entries.
        if (fs::remove(entry.path, error)) total -= entry.size;
    }
}

}  // namespace eng
