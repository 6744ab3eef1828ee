#pragma once
#include <SDL.h>

#include <vector>

#include <glm/glm.hpp>

namespace eng {

// Collects textured quads and sends each run that shares a texture and blend mode to SDL
// as one SDL_RenderGeometry call. Quads are drawn in the order they were added.
// On the software renderer, SDL draws an unrotated quad as a rectangle of whole pixels,
// cutting its far edges down, which leaves a one-pixel gap between neighbouring tiles;
// such quads are snapped to whole pixels here first, so neighbours meet exactly.
class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer);
    ~QuadBatch() { Flush(); }
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // `corners` are the pixel positions of the texture rectangle `uv` (texture fractions)
    // corners in the order (u0,v0), (u1,v0), (u1,v1), (u0,v1).
    void Add(SDL_Texture* texture, SDL_BlendMode blend, const glm::vec2 (&corners)[4], const SDL_FRect& uv,
             SDL_Color color);
    void Flush();

    int DrawCalls() const { return m_drawCalls; }
    int Quads() const { return m_quads; }

private:
    SDL_Renderer* m_renderer;
    bool m_snapRectangles = false;
    SDL_Texture* m_texture = nullptr;
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
    int m_quads = 0;
};

}  // namespace eng
