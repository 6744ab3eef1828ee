#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/glm.hpp>

#include "engine/platform/ResourceStore.h"
#include "engine/render/ArtDiskCache.h"

namespace eng {

// One texture of a piece of art at one scale.
struct ArtRaster {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    float scale = 1.0f;  // texture pixels per art unit
};

// Art by asset path: SVG files are kept as data and rasterised per scale; PNG files are
// loaded once at their own size. Scales are rounded up to buckets of an eighth of an
// octave, so a slow zoom rasterises only every ninth of a size step and a picture is never
// drawn more than 9% smaller than its texture. Textures past the budget are freed, least
// recently used first, but never one used in the current frame.
//
// Paths are relative to the assets root ("Art/coin.svg"); a path without an extension
// tries ".svg", then ".png"; full paths inside the root (as ResourceStore::ListSprites
// gives them) are taken too. Missing art warns once and draws nothing.
//
// With a disk cache, a raster an earlier run made is read back instead of rasterised again
// (SVG art and generated documents alike); without one every run rasterises.
//
// Textures belong to the SDL_Renderer they were made with: the cache must be destroyed,
// or ReleaseTextures() called, before that renderer is.
class ArtCache {
public:
    static constexpr std::size_t kDefaultBudgetPixels = 16u << 20;  // 64 MB of RGBA
    static constexpr int kMaxTextureSide = 4096;

    explicit ArtCache(ResourceStore resources, std::size_t budgetPixels = kDefaultBudgetPixels);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The art's size in its own units (SVG user units, PNG pixels), or null when missing.
    const glm::vec2* NaturalSize(const std::string& path);
    // A texture of `path` for drawing at `pixelsPerArtUnit`; an empty raster when missing.
    ArtRaster Get(SDL_Renderer* renderer, const std::string& path, float pixelsPerArtUnit);
    // A generated SVG document that Get and NaturalSize then find under `name`.
    void AddDocument(const std::string& name, std::string svg);
    bool HasDocument(const std::string& name) const;
    // Keeps rasters between runs in `disk` from now on.
    void UseDiskCache(ArtDiskCache disk) { m_disk = std::move(disk); }

    // Starts a frame: textures used from now on are kept through this frame.
    void BeginFrame() { ++m_frame; }
    // Frees every texture; art is rasterised again when next asked for.
    void ReleaseTextures();

    std::size_t TextureCount() const { return m_rasters.size(); }
    // SVG rasters drawn by the rasteriser, and those read back from the disk cache instead.
    std::uint64_t Rasterisations() const { return m_rasterisations; }
    std::uint64_t DiskCacheHits() const { return m_diskHits; }
    const ResourceStore& Resources() const { return m_resources; }

    // The scale that `pixelsPerArtUnit` is rasterised at.
    static float BucketScale(float pixelsPerArtUnit);

private:
    struct Source {
        enum class Kind { Missing, Svg, Png } kind = Kind::Missing;
        std::string svg;
        std::uint64_t svgHash = 0;  // names its rasters in the disk cache
        SDL_Surface* png = nullptr;
        glm::vec2 size{0.0f};
    };
    struct Entry {
        ArtRaster raster;
        std::uint64_t lastUse = 0;
    };
    using Key = std::pair<std::string, int>;

    Source& FindSource(const std::string& path);
    Source LoadSource(const std::string& path) const;
    ArtRaster Rasterise(SDL_Renderer* renderer, const Source& source, float scale);
    SDL_Surface* RasteriseSvg(const Source& source, int width);
    void Evict();
    std::map<Key, Entry>::iterator Erase(std::map<Key, Entry>::iterator it);

    ResourceStore m_resources;
    std::size_t m_budgetPixels;
    std::size_t m_pixels = 0;
    std::unordered_map<std::string, Source> m_sources;
    std::map<Key, Entry> m_rasters;
    SDL_Renderer* m_renderer = nullptr;
    std::uint64_t m_frame = 1;
    std::uint64_t m_rasterisations = 0;
    std::uint64_t m_diskHits = 0;
    ArtDiskCache m_disk;
};

}  // namespace eng
