#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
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
        low = glm::min(low, corners[i]);
        high = glm::max(high, corners[i]);
    }
    if (high.x < 0.0f || high.y < 0.0f || low.x > static_cast<float>(m_view.pixelWidth) ||
        low.y > static_cast<float>(m_view.pixelHeight))
        return;
    m_batch.Add(texture, blend, corners, uv, color);
}

void RenderContext::DrawArt(const std::string& path, const glm::mat3& toPixels, glm::vec2 localMin,
                            glm::vec2 localMax, SDL_Color color, SDL_BlendMode blend, glm::bvec2 flip) {
    const glm::vec2* natural = m_art.NaturalSize(path);
    if (!natural || natural->x <= 0.0f || natural->y <= 0.0f) return;
    const glm::vec2 extent = localMax - localMin;
    const float localPerArt = std::max(std::abs(extent.x) / natural->x, std::abs(extent.y) / natural->y);
    const ArtRaster raster = m_art.Get(m_renderer, path, PixelsPerLocalUnit(toPixels) * localPerArt);
    if (!raster.texture) return;
    SDL_FRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (flip.x) uv = {1.0f, uv.y, -1.0f, uv.h};
    if (flip.y) uv = {uv.x, 1.0f, uv.w, -1.0f};
    DrawQuad(raster.texture, toPixels, localMin, localMax, uv, color, blend);
}

}  // namespace eng
