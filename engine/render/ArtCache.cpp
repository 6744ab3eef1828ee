#include "engine/render/ArtCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr float kBucketsPerOctave = 8.0f;

SDL_Surface* RasteriseSvg(const std::string& svg, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    out.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const bool ok = size >= 0 && SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    SDL_RWclose(rw);
    return ok;
}

}  // namespace

ArtCache::ArtCache(ResourceStore resources, std::size_t budgetPixels)
    : m_resources(std::move(resources)), m_budgetPixels(budgetPixels) {}

ArtCache::~ArtCache() {
    ReleaseTextures();
    for (auto& [path, source] : m_sources) SDL_FreeSurface(source.png);
}

float ArtCache::BucketScale(float pixelsPerArtUnit) {
    const float wanted = std::max(pixelsPerArtUnit, 1.0f / 1024.0f);
    // The small allowance keeps a scale that is already a bucket's from moving up one.
    const float step = std::ceil(std::log2(wanted) * kBucketsPerOctave - 1e-3f);
    return std::exp2(step / kBucketsPerOctave);
}

void ArtCache::AddDocument(const std::string& name, std::string svg) {
    Source source;
    source.kind = Source::Kind::Svg;
    source.svg = std::move(svg);
    SDL_Surface* natural = RasteriseSvg(source.svg, 0);
    if (!natural) {
        Log::Error("Generated art \"" + name + "\" does not parse: " + IMG_GetError());
        source.kind = Source::Kind::Missing;
    } else {
        source.size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
        SDL_FreeSurface(natural);
    }
    for (auto it = m_rasters.begin(); it != m_rasters.end();) {
        it = it->first.first == name ? Erase(it) : std::next(it);
    }
    m_sources[name] = std::move(source);
}

bool ArtCache::HasDocument(const std::string& name) const { return m_sources.count(name) > 0; }

ArtCache::Source ArtCache::LoadSource(const std::string& path) const {
    Source source;
    std::filesystem::path requested(path);
    std::optional<std::filesystem::path> resolved;
    if (requested.is_absolute()) {
        const auto inside = requested.lexically_normal().lexically_relative(m_resources.Root().lexically_normal());
        if (!inside.empty() && *inside.begin() != "..") resolved = m_resources.ResolvePath(inside.string());
    } else {
        resolved = m_resources.ResolvePath(path);
    }
    if (!resolved) {
        Log::Warning("Art \"" + path + "\" is outside the assets folder");
        return source;
    }
    std::vector<std::filesystem::path> candidates{*resolved};
    if (!resolved->has_extension()) {
        candidates = {std::filesystem::path(*resolved).replace_extension(".svg"),
                      std::filesystem::path(*resolved).replace_extension(".png")};
    }
    for (const auto& file : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        if (file.extension() == ".svg") {
            if (!ReadWholeFile(file, source.svg)) continue;
            SDL_Surface* natural = RasteriseSvg(source.svg, 0);
            if (!natural) {
                Log::Warning("Art \"" + path + "\" is not a readable SVG: " + IMG_GetError());
                return source;
            }
            source.size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
            SDL_FreeSurface(natural);
            source.kind = Source::Kind::Svg;
        } else {
            source.png = IMG_Load(file.c_str());
            if (!source.png) {
                Log::Warning("Art \"" + path + "\" is not a readable picture: " + IMG_GetError());
                return source;
            }
            source.size = {static_cast<float>(source.png->w), static_cast<float>(source.png->h)};
            source.kind = Source::Kind::Png;
        }
        return source;
    }
    Log::Warning("Art \"" + path + "\" not found under " + m_resources.Root().string());
    return source;
}

ArtCache::Source& ArtCache::FindSource(const std::string& path) {
    auto it = m_sources.find(path);
    if (it == m_sources.end()) it = m_sources.emplace(path, LoadSource(path)).first;
    return it->second;
}

const glm::vec2* ArtCache::NaturalSize(const std::string& path) {
    const Source& source = FindSource(path);
    return source.kind == Source::Kind::Missing ? nullptr : &source.size;
}

ArtRaster ArtCache::Get(SDL_Renderer* renderer, const std::string& path, float pixelsPerArtUnit) {
    if (renderer != m_renderer) {
        // Textures of another renderer are that renderer's to free; forget them.
        m_rasters.clear();
        m_pixels = 0;
        m_renderer = renderer;
    }
    const Source& source = FindSource(path);
    if (source.kind == Source::Kind::Missing || !renderer) return {};
    float scale = 1.0f;
    int bucket = 0;
    if (source.kind == Source::Kind::Svg) {
        scale = BucketScale(pixelsPerArtUnit);
        const float longest = std::max(source.size.x, source.size.y);
        if (longest * scale > kMaxTextureSide) scale = kMaxTextureSide / longest;
        bucket = static_cast<int>(std::lround(std::log2(scale) * kBucketsPerOctave));
    }
    Key key{path, bucket};
    auto it = m_rasters.find(key);
    if (it == m_rasters.end()) {
        Entry entry;
        entry.raster = Rasterise(renderer, source, scale);
        if (!entry.raster.texture) return {};
        m_pixels += static_cast<std::size_t>(entry.raster.width) * entry.raster.height;
        it = m_rasters.emplace(std::move(key), entry).first;
        it->second.lastUse = m_frame;
        Evict();
    }
    it->second.lastUse = m_frame;
    return it->second.raster;
}

ArtRaster ArtCache::Rasterise(SDL_Renderer* renderer, const Source& source, float scale) {
    ArtRaster raster;
    SDL_Surface* surface = source.png;
    if (source.kind == Source::Kind::Svg) {
        const int width = std::max(1, static_cast<int>(std::ceil(source.size.x * scale)));
        surface = RasteriseSvg(source.svg, width);
        if (!surface) return raster;
        ++m_rasterisations;
    }
    raster.texture = SDL_CreateTextureFromSurface(renderer, surface);
    raster.width = surface->w;
    raster.height = surface->h;
    raster.scale = source.size.x > 0.0f ? static_cast<float>(surface->w) / source.size.x : 1.0f;
    if (surface != source.png) SDL_FreeSurface(surface);
    if (!raster.texture) {
        Log::Warning(std::string("Art texture could not be made: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raster.texture, SDL_ScaleModeLinear);
    return raster;
}

void ArtCache::Evict() {
    while (m_pixels > m_budgetPixels) {
        auto oldest = m_rasters.end();
        for (auto it = m_rasters.begin(); it != m_rasters.end(); ++it)
            if (it->second.lastUse < m_frame && (oldest == m_rasters.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == m_rasters.end()) return;  // everything is in use this frame
        Erase(oldest);
    }
}

std::map<ArtCache::Key, ArtCache::Entry>::iterator ArtCache::Erase(std::map<Key, Entry>::iterator it) {
    m_pixels -= static_cast<std::size_t>(it->second.raster.width) * it->second.raster.height;
    SDL_DestroyTexture(it->second.raster.texture);
    return m_rasters.erase(it);
}

void ArtCache::ReleaseTextures() {
    for (auto& [key, entry] : m_rasters) SDL_DestroyTexture(entry.raster.texture);
    m_rasters.clear();
    m_pixels = 0;
}

}  // namespace eng
