/*
 * Gathers quads as four vertices and six indices each, and hands them to SDL in one call when the
 * texture or blend mode changes or Flush is called. Anything drawn straight to SDL needs a Flush
 * first to keep its place in the order.
 */
#include "engine/render/QuadBatch.h"

#include <cmath>

namespace eng {
namespace {

// The second case is a rectangle turned by a quarter turn. The comparison is exact, so the
// slightest tilt counts as rotated.
bool IsUpright(const glm::vec2 (&c)[4]) {
    return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
           (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}

}  // namespace

QuadBatch::QuadBatch(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info;
    m_snapRectangles = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void QuadBatch::Add(SDL_Texture* texture, SDL_BlendMode blend, const glm::vec2 (&corners)[4], const SDL_FRect& uv,
                    SDL_Color color) {
    // Flush draws with the stored texture and blend mode, so it must run before they change.
    if (texture != m_texture || blend != m_blend) {
        Flush();
        m_texture = texture;
        m_blend = blend;
    }
    const int first = static_cast<int>(m_vertices.size());
    const SDL_FPoint uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    const bool snap = m_snapRectangles && IsUpright(corners);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at = snap ? glm::round(corners[i]) : corners[i];
        m_vertices.push_back({{at.x, at.y}, color, uvs[i]});
    }
    // Two triangles share the diagonal from corner 0 to 2; the second quad gets 4, 5, 6, 4, 6, 7.
    for (int index : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + index);
    ++m_quads;
}

void QuadBatch::Flush() {
    if (m_vertices.empty()) return;
    SDL_SetTextureBlendMode(m_texture, m_blend);
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace eng
