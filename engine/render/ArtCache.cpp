/*
 * Turns SVG and PNG art into SDL textures and reuses them by path and scale. Get finds the source,
 * loaded on first use or supplied by AddDocument, rounds an SVG's scale to a bucket and makes a
 * texture when that pair has none yet; SVG drawing asks the disk cache first. m_sources keeps the
 * art itself, while m_rasters holds the textures, whose total area m_pixels is held against a
 * budget. The cache owns the textures it returns and a later call may destroy them, so call Get
 * again in each frame that draws one.
 */
#include "engine/render/ArtCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Neighbouring buckets differ by a factor of 2^(1/8), about 1.09, so a raster is at most some 9%
// larger than needed, while a slow zoom reuses each one for a while.
constexpr float kBucketsPerOctave = 8.0f;

SDL_Surface* RasteriseSvgText(const std::string& svg, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // A height of 0 keeps the aspect ratio, and a width of 0 as well gives the natural size. The
    // call leaves the stream open, so it is closed here; the caller owns the surface.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}

// A plain number of user units (optionally "px"), rounded up as the rasteriser sizes its
// picture; nothing for units, percentages or anything else it would have to work out.
std::optional<float> PlainLength(std::string_view text) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    double value = 0.0;
    double scale = 0.0;  // 0 before the decimal point, then the place of the next digit
    bool digits = false;
    for (char c : text) {
        // A second point finds scale already set and falls through to the rejection below. For
        // "12.5px" the suffix is gone, the digits give 12, the point sets scale to 0.1, the 5
        // makes 12.5, and the result is rounded up to 13.
        if (c == '.' && scale == 0.0) {
            scale = 0.1;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0.0) {
                value = value * 10.0 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10.0;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits || value <= 0.0 || value > 1e6) return std::nullopt;
    return static_cast<float>(std::ceil(value));
}

// The width and height the root element declares, read without parsing the drawing: the
// size of large art is then known without rasterising all of it.
std::optional<glm::vec2> DeclaredSize(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    std::optional<float> width, height;
    std::size_t at = open + 4;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Each pass reads one name="value" pair and stops at the end of the tag. Values are skipped
    // from quote to matching quote, so a ">" inside one does not end the tag early. Anything that
    // does not fit this form gives up, and SvgSize then asks the rasteriser.
    while (at < svg.size()) {
        while (at < svg.size() && isSpace(svg[at])) ++at;
        if (at >= svg.size() || svg[at] == '>' || svg[at] == '/') break;
        const std::size_t nameStart = at;
        while (at < svg.size() && svg[at] != '=' && !isSpace(svg[at]) && svg[at] != '>') ++at;
        const std::string_view name = svg.substr(nameStart, at - nameStart);
        while (at < svg.size() && isSpace(svg[at])) ++at;
        if (at + 1 >= svg.size() || svg[at] != '=') return std::nullopt;
        ++at;
        while (at < svg.size() && isSpace(svg[at])) ++at;
        if (at >= svg.size() || (svg[at] != '"' && svg[at] != '\'')) return std::nullopt;
        const std::size_t close = svg.find(svg[at], at + 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view value = svg.substr(at + 1, close - at - 1);
        if (name == "width") width = PlainLength(value);
        if (name == "height") height = PlainLength(value);
        at = close + 1;
    }
    // Both are needed: art with just a viewBox, or with width="100%", has its size measured by
    // SvgSize from a natural-size raster.
    if (!width || !height) return std::nullopt;
    return glm::vec2(*width, *height);
}

// The art's size in user units, as the rasteriser sees it; nothing when it does not parse.
std::optional<glm::vec2> SvgSize(const std::string& svg) {
    if (auto declared = DeclaredSize(svg)) return declared;
    SDL_Surface* natural = RasteriseSvgText(svg, 0);
    if (!natural) return std::nullopt;
    const glm::vec2 size{static_cast<float>(natural->w), static_cast<float>(natural->h)};
    SDL_FreeSurface(natural);
    return size;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    out.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    // A negative size means SDL could not tell the length and counts as failure; an empty file
    // reads zero bytes and succeeds.
    const bool ok = size >= 0 && SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    SDL_RWclose(rw);
    return ok;
}

}  // namespace

ArtCache::ArtCache(ResourceStore resources, std::size_t budgetPixels)
    : m_resources(std::move(resources)), m_budgetPixels(budgetPixels) {}

// Destroys the textures, so it must run while their renderer still exists, since SDL frees a
// renderer's textures along with it. SDL_FreeSurface accepts null, so sources without a PNG need
// no test.
ArtCache::~ArtCache() {
    ReleaseTextures();
    for (auto& [path, source] : m_sources) SDL_FreeSurface(source.png);
}

float ArtCache::BucketScale(float pixelsPerArtUnit) {
    // The lower bound keeps log2 away from zero and negative input. Rounding up means a raster is
    // shrunk when drawn, not stretched: 0.6 gives log2 of about -0.737, times 8 is -5.9, rounded
    // up to -5, and 2^(-5/8) is about 0.648.
    const float wanted = std::max(pixelsPerArtUnit, 1.0f / 1024.0f);
    // The small allowance keeps a scale that is already a bucket's from moving up one.
    const float step = std::ceil(std::log2(wanted) * kBucketsPerOctave - 1e-3f);
    return std::exp2(step / kBucketsPerOctave);
}

void ArtCache::AddDocument(const std::string& name, std::string svg) {
    Source source;
    source.kind = Source::Kind::Svg;
    source.svg = std::move(svg);
    source.svgHash = ArtDiskCache::Hash(source.svg.data(), source.svg.size());
    if (const auto size = SvgSize(source.svg)) {
        source.size = *size;
    } else {
        Log::Error("Generated art \"" + name + "\" does not parse: " + IMG_GetError());
        source.kind = Source::Kind::Missing;
    }
    // Rasters are keyed by name and bucket, not by content, so those made from an earlier document
    // of this name must go or Get would keep returning them. Erase hands back the next iterator,
    // which keeps the loop valid.
    for (auto it = m_rasters.begin(); it != m_rasters.end();) {
        it = it->first.first == name ? Erase(it) : std::next(it);
    }
    m_sources[name] = std::move(source);
}

bool ArtCache::HasDocument(const std::string& name) const { return m_sources.count(name) > 0; }

// The kind is set only once the art has been read and measured, so each failure returns a source
// whose kind is still the default.
ArtCache::Source ArtCache::LoadSource(const std::string& path) const {
    Source source;
    std::filesystem::path requested(path);
    std::optional<std::filesystem::path> resolved;
    if (requested.is_absolute()) {
        // Turns a full path, such as ListSprites returns under an absolute root, back into a
        // relative one that ResolvePath accepts. With root "/g/assets", "/g/assets/ui/a.svg"
        // becomes "ui/a.svg", while "/g/other/a.svg" becomes "../other/a.svg" and is left
        // unresolved.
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
        // Without an extension the SVG is preferred and the PNG is the fallback. An SVG that
        // cannot be read moves on to the PNG, but one that cannot be measured ends the search.
        candidates = {std::filesystem::path(*resolved).replace_extension(".svg"),
                      std::filesystem::path(*resolved).replace_extension(".png")};
    }
    for (const auto& file : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        if (file.extension() == ".svg") {
            if (!ReadWholeFile(file, source.svg)) continue;
            const auto size = SvgSize(source.svg);
            if (!size) {
                Log::Warning("Art \"" + path + "\" is not a readable SVG: " + IMG_GetError());
                return source;
            }
            source.size = *size;
            source.svgHash = ArtDiskCache::Hash(source.svg.data(), source.svg.size());
            source.kind = Source::Kind::Svg;
        } else {
            // The surface stays with the source until the destructor frees it, so a PNG texture
            // can be rebuilt after eviction without reading the file again.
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
    // Failed loads are stored as well, so a missing picture is searched for and warned about once,
    // not on every draw. Documents share this map, so a name given to AddDocument is found here
    // before any file is tried.
    if (it == m_sources.end()) it = m_sources.emplace(path, LoadSource(path)).first;
    return it->second;
}

// The pointer refers to the cached source itself and is not a copy; null means the art is
// unavailable.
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
    // A PNG keeps these values whatever scale is asked for, so it has a single texture at its own
    // size.
    float scale = 1.0f;
    int bucket = 0;
    if (source.kind == Source::Kind::Svg) {
        scale = BucketScale(pixelsPerArtUnit);
        const float longest = std::max(source.size.x, source.size.y);
        if (longest * scale > kMaxTextureSide) scale = kMaxTextureSide / longest;
        // Taken from the final scale, after the side limit, so that all requests above the limit
        // share one key instead of storing the same raster under several.
        bucket = static_cast<int>(std::lround(std::log2(scale) * kBucketsPerOctave));
    }
    Key key{path, bucket};
    auto it = m_rasters.find(key);
    if (it == m_rasters.end()) {
        Entry entry;
        entry.raster = Rasterise(renderer, source, scale);
        // A failed raster is not stored, so the next Get tries again.
        if (!entry.raster.texture) return {};
        m_pixels += static_cast<std::size_t>(entry.raster.width) * entry.raster.height;
        it = m_rasters.emplace(std::move(key), entry).first;
        // Must be stamped before Evict, which spares entries used in the current frame; otherwise
        // the raster just made could be destroyed and the iterator left dangling. Erasing other
        // entries of a std::map does not disturb it.
        it->second.lastUse = m_frame;
        Evict();
    }
    it->second.lastUse = m_frame;
    return it->second.raster;
}

ArtRaster ArtCache::Rasterise(SDL_Renderer* renderer, const Source& source, float scale) {
    ArtRaster raster;
    SDL_Surface* surface = source.png;
    int drawnWidth = source.png ? source.png->w : 0;
    if (source.kind == Source::Kind::Svg) {
        // At least 1, because a width of 0 would ask for the natural size. A 40-unit-wide drawing
        // at scale 0.648 comes to 25.9 and is drawn 26 pixels wide, so the scale reported below is
        // 26 / 40 = 0.65, not the one requested.
        drawnWidth = std::max(1, static_cast<int>(std::ceil(source.size.x * scale)));
        surface = RasteriseSvg(source, drawnWidth);
        if (!surface) return raster;
    }
    raster.texture = SDL_CreateTextureFromSurface(renderer, surface);
    raster.width = surface->w;
    raster.height = surface->h;
    // The picture is drawn at the width asked for; the surface can come out a column wider
    // (the rasteriser rounds its float size up), and a scale read from that column would
    // misplace every cell of an atlas, the more the smaller the raster.
    raster.scale = source.size.x > 0.0f ? static_cast<float>(drawnWidth) / source.size.x : 1.0f;
    // An SVG surface was made for this call and is released once copied into the texture; a PNG
    // surface belongs to its source and must stay. The size was read above, before the release.
    if (surface != source.png) SDL_FreeSurface(surface);
    if (!raster.texture) {
        Log::Warning(std::string("Art texture could not be made: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raster.texture, SDL_ScaleModeLinear);
    return raster;
}

SDL_Surface* ArtCache::RasteriseSvg(const Source& source, int width) {
    // The key is built from the content's hash and length plus the width, not from the path, so
    // changed art does not pick up its old picture and identical art under two names shares one.
    const ArtDiskCache::Key key{source.svgHash, source.svg.size(), width};
    if (SDL_Surface* kept = m_disk.Load(key)) {
        ++m_diskHits;
        return kept;
    }
    SDL_Surface* surface = RasteriseSvgText(source.svg, width);
    if (!surface) return nullptr;
    ++m_rasterisations;
    m_disk.Store(key, *surface);
    return surface;
}

// Drops the least recently used rasters until the total fits, scanning the whole map for each one.
// Rasters used in the current frame are spared because the caller may still be drawing them, so
// the total can stay over budget.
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

// Keeps m_pixels equal to the summed area of the stored rasters, so the subtraction must happen
// while the entry still exists. Returns the iterator after the erased one.
std::map<ArtCache::Key, ArtCache::Entry>::iterator ArtCache::Erase(std::map<Key, Entry>::iterator it) {
    m_pixels -= static_cast<std::size_t>(it->second.raster.width) * it->second.raster.height;
    SDL_DestroyTexture(it->second.raster.texture);
    return m_rasters.erase(it);
}

// The sources stay loaded, so the next Get can make the textures again.
void ArtCache::ReleaseTextures() {
    for (auto& [key, entry] : m_rasters) SDL_DestroyTexture(entry.raster.texture);
    m_rasters.clear();
    m_pixels = 0;
}

}  // namespace eng
