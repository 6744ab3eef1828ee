/*
 * Turns local rectangles into pixel quads for the batch, skipping those outside the drawable.
 * Between BeginLayer and EndLayer the same calls land in a scratch texture, so corners and limits
 * are measured from the layer's area instead of the screen. The batch is flushed at each change of
 * target, since queued quads go to whichever target is set when they are flushed.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Rounds to the nearest step: 0.5 gives 128.
Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SDL_Color RenderContext::ToSdl(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

bool RenderContext::IsVisible(glm::vec2 worldMin, glm::vec2 worldMax) const {
    const glm::vec2 viewMin = m_view.WorldMin();
    const glm::vec2 viewMax = m_view.WorldMax();
    return worldMax.x >= viewMin.x && worldMin.x <= viewMax.x && worldMax.y >= viewMin.y && worldMin.y <= viewMax.y;
}

float RenderContext::PixelsPerLocalUnit(const glm::mat3& toPixels) {
    return std::max(glm::length(glm::vec2(toPixels[0])), glm::length(glm::vec2(toPixels[1])));
}

void RenderContext::DrawQuad(SDL_Texture* texture, const glm::mat3& toPixels, glm::vec2 localMin, glm::vec2 localMax,
                             const SDL_FRect& uv, SDL_Color color, SDL_BlendMode blend) {
    // Texture rows run down, local y runs up: the texture's top edge is the rectangle's max y.
    const glm::vec2 local[4] = {{localMin.x, localMax.y}, localMax, {localMax.x, localMin.y}, localMin};
    glm::vec2 corners[4];
    glm::vec2 low(1e30f), high(-1e30f);
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(toPixels * glm::vec3(local[i], 1.0f));
        // The layer's texture starts at the area's corner, so a screen x of 110 is 10 in a layer
        // that begins at 100.
        if (m_layerTexture) corners[i] -= glm::vec2(m_layerArea.x, m_layerArea.y);
        low = glm::min(low, corners[i]);
        high = glm::max(high, corners[i]);
    }
    const glm::vec2 limit = m_layerTexture ? glm::vec2(m_layerArea.w, m_layerArea.h)
                                           : glm::vec2(m_view.pixelWidth, m_view.pixelHeight);
    if (high.x < 0.0f || high.y < 0.0f || low.x > limit.x || low.y > limit.y) return;
    m_batch.Add(texture, blend, corners, uv, color);
}

bool RenderContext::BeginLayer(SDL_Rect area) {
    const SDL_Rect screen{0, 0, m_view.pixelWidth, m_view.pixelHeight};
    // m_layerTexture is tested first: a nested call must be refused before SDL_IntersectRect
    // overwrites the area of the layer in use.
    if (m_layerTexture || !SDL_IntersectRect(&area, &screen, &m_layerArea)) return false;
    SDL_Texture* texture = m_layer.Acquire(m_renderer, m_layerArea.w, m_layerArea.h);
    if (!texture) return false;
    m_batch.Flush();
    m_previousTarget = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, texture) != 0) return false;
    m_layerTexture = texture;
    const SDL_Rect used{0, 0, m_layerArea.w, m_layerArea.h};
    // With blending off, the fill replaces old pixels with transparent ones; with blending on, an
    // alpha of 0 would change nothing.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(m_renderer, &used);
    return true;
}

void RenderContext::EndLayer(float alpha) {
    if (!m_layerTexture) return;
    m_batch.Flush();
    SDL_SetRenderTarget(m_renderer, m_previousTarget);
    const SDL_Rect used{0, 0, m_layerArea.w, m_layerArea.h};
    SDL_SetTextureBlendMode(m_layerTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(m_layerTexture, ToSdl({1.0f, 1.0f, 1.0f, alpha}).a);
    SDL_RenderCopy(m_renderer, m_layerTexture, &used, &m_layerArea);
    // Alpha modulation stays with the texture, so it is put back for the next use.
    SDL_SetTextureAlphaMod(m_layerTexture, 255);
    m_layerTexture = nullptr;
}

void RenderContext::DrawArt(const std::string& path, const glm::mat3& toPixels, glm::vec2 localMin,
                            glm::vec2 localMax, SDL_Color color, SDL_BlendMode blend, glm::bvec2 flip) {
    const glm::vec2* natural = m_art.NaturalSize(path);
    if (!natural || natural->x <= 0.0f || natural->y <= 0.0f) return;
    const glm::vec2 extent = localMax - localMin;
    // The more demanding axis wins: art of 100 by 50 over a 2 by 2 rectangle gives 0.02 and 0.04,
    // and 0.04 is used.
    const float localPerArt = std::max(std::abs(extent.x) / natural->x, std::abs(extent.y) / natural->y);
    const ArtRaster raster = m_art.Get(m_renderer, path, PixelsPerLocalUnit(toPixels) * localPerArt);
    if (!raster.texture) return;
    SDL_FRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // A negative width makes u run from 1 back to 0 across the quad.
    if (flip.x) uv = {1.0f, uv.y, -1.0f, uv.h};
    if (flip.y) uv = {uv.x, 1.0f, uv.w, -1.0f};
    DrawQuad(raster.texture, toPixels, localMin, localMax, uv, color, blend);
}

}  // namespace eng
