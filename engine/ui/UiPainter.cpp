/*
 * Paints UI shapes and textures through an SDL renderer, within a stack of nested clip rectangles.
 * Solid fills are snapped to whole pixels, while textures and fans keep fractional positions.
 * Rounded corners come from white quarter discs kept in the texture cache and tinted for each
 * draw. Blend mode, draw colour and texture modulation persist in SDL between calls, so the
 * drawing methods set what they depend on first.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/UiTextureCache.h"

namespace eng {

namespace {

// Clamping comes first because a value outside 0..1 would wrap around in a byte. 0.5 becomes 128.
Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Rounds the edges rather than the size, so rectangles sharing an edge leave neither gap nor
// overlap: 0 to 10.4 and 10.4 to 20.8 become widths of 10 and 11, meeting at 10.
SDL_Rect ToPixelRect(const UiRect& rect) {
    const int x0 = static_cast<int>(std::lround(rect.min.x));
    const int y0 = static_cast<int>(std::lround(rect.min.y));
    const int x1 = static_cast<int>(std::lround(rect.Max().x));
    const int y1 = static_cast<int>(std::lround(rect.Max().y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The modulation stays on the texture, and cached textures are shared, so it must be set again
// before each copy.
void Modulate(SDL_Texture* texture, const Color& color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace

SDL_Color ToSdlColor(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

UiPainter::UiPainter(SDL_Renderer* renderer, UiTextureCache& textures, FontCache& fonts)
    : m_renderer(renderer), m_textures(textures), m_fonts(fonts) {}

// Replaces the base clip and discards any pushed ones; nullopt lifts clipping altogether.
void UiPainter::SetClip(const std::optional<UiRect>& clip) {
    m_baseClip = clip;
    m_clipStack.clear();
    ApplyClip();
}

void UiPainter::PushClip(const UiRect& rect) {
    // A nested clip can only narrow the one around it. With no clip in force, the new rectangle is
    // intersected with itself. Each push needs its own PopClip to restore the outer area.
    const UiRect current = !m_clipStack.empty() ? m_clipStack.back() : m_baseClip.value_or(rect);
    m_clipStack.push_back(current.Intersect(rect));
    ApplyClip();
}

void UiPainter::PopClip() {
    // A pop on an empty stack falls back to the base clip.
    if (!m_clipStack.empty()) m_clipStack.pop_back();
    ApplyClip();
}

void UiPainter::ApplyClip() {
    const std::optional<UiRect> clip = !m_clipStack.empty() ? std::optional<UiRect>(m_clipStack.back()) : m_baseClip;
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect pixels = ToPixelRect(*clip);
    // SDL treats an empty clip rectangle as no clip at all; clip to a point off the target.
    if (pixels.w == 0 || pixels.h == 0) pixels = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &pixels);
}

void UiPainter::FillRect(const UiRect& rect, const Color& color) {
    const SDL_Rect pixels = ToPixelRect(rect);
    if (pixels.w == 0 || pixels.h == 0 || color.a <= 0.0f) return;
    const SDL_Color c = ToSdlColor(color);
    // Opacity is judged after conversion to a byte, so an alpha of 0.999 counts as opaque and
    // skips blending.
    SDL_SetRenderDrawBlendMode(m_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m_renderer, &pixels);
}

SDL_Texture* UiPainter::Corner(int radius) {
    // The key holds only the radius: one white disc serves every colour.
    const std::string key = "corner:" + std::to_string(radius);
    if (SDL_Texture* cached = m_textures.Find(key)) return cached;
    // A white quarter disc whose centre is the texture's bottom-right corner, with each
    // pixel's coverage (4x4 samples) as its alpha.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    constexpr int kSamples = 4;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Distance from the sample's centre to the disc's centre at (radius, radius).
                    const float dx = r - (static_cast<float>(x) + (sx + 0.5f) / kSamples);
                    const float dy = r - (static_cast<float>(y) + (sy + 0.5f) / kSamples);
                    inside += dx * dx + dy * dy <= r * r ? 1 : 0;
                }
            // With 8 of the 16 samples inside, the alpha is 8 * 255 / 16 = 127.
            const Uint32 alpha = static_cast<Uint32>(inside * 255 / (kSamples * kSamples));
            // The pitch is in bytes and may include padding, so it is divided by 4 to step in
            // pixels.
            pixels[y * (surface->pitch / 4) + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    m_textures.Put(key, texture);
    return texture;
}

void UiPainter::FillRoundedRect(const UiRect& rect, float radius, const Color& color) {
    const SDL_Rect box = ToPixelRect(rect);
    // Half the shorter side is the most a corner can take: a 40 by 20 box asked for radius 16 gets
    // 10, and its middle band vanishes.
    const int r = std::min({static_cast<int>(std::lround(radius)), box.w / 2, box.h / 2});
    if (r < 1) {
        FillRect(rect, color);
        return;
    }
    if (color.a <= 0.0f) return;
    SDL_Texture* corner = Corner(r);
    // If the disc cannot be made, the shape is still filled, with square corners.
    if (!corner) {
        FillRect(rect, color);
        return;
    }
    // Three bands that do not overlap, so a translucent fill stays even, and four corners.
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawBlendMode(m_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    // A 100 by 40 box with radius 10 gives bands of 80 by 10, 100 by 20 and 80 by 10, leaving four
    // 10 by 10 corners.
    const SDL_Rect bands[3] = {{box.x + r, box.y, box.w - 2 * r, r},
                               {box.x, box.y + r, box.w, box.h - 2 * r},
                               {box.x + r, box.y + box.h - r, box.w - 2 * r, r}};
    for (const SDL_Rect& band : bands)  // an empty band would still paint a line
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(m_renderer, &band);
    Modulate(corner, color);
    const SDL_Rect corners[4] = {{box.x, box.y, r, r},
                                 {box.x + box.w - r, box.y, r, r},
                                 {box.x, box.y + box.h - r, r, r},
                                 {box.x + box.w - r, box.y + box.h - r, r, r}};
    const SDL_RendererFlip flips[4] = {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL,
                                       static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)};
    // The disc is drawn for the top-left corner; mirroring it gives the other three. The order of
    // flips must match that of corners.
    for (int i = 0; i < 4; ++i) SDL_RenderCopyEx(m_renderer, corner, nullptr, &corners[i], 0.0, nullptr, flips[i]);
}

// A null source draws the whole texture, stretched to the target.
void UiPainter::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const UiRect& target, const Color& modulate) {
    if (!texture || modulate.a <= 0.0f) return;
    Modulate(texture, modulate);
    const SDL_FRect dst{target.min.x, target.min.y, target.size.x, target.size.y};
    SDL_RenderCopyF(m_renderer, texture, source, &dst);
}

// Fills a polygon as triangles that share its first point, which suits convex outlines given in
// order around the edge. Five points give (0,1,2), (0,2,3) and (0,3,4). Fewer than three enclose
// nothing and are skipped.
void UiPainter::FillFan(const std::vector<glm::vec2>& points, const Color& color, SDL_Texture* texture,
                        const std::vector<glm::vec2>& uvs) {
    if (points.size() < 3 || color.a <= 0.0f) return;
    const SDL_Color c = ToSdlColor(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Points without a matching uv use the texture's top-left corner.
        const glm::vec2 uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
        // The colour travels with each vertex, so the texture's own modulation is not set here.
        vertices.push_back({{points[i].x, points[i].y}, c, {uv.x, uv.y}});
    }
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // This mode governs the untextured case, where there is no texture to carry one.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace eng
