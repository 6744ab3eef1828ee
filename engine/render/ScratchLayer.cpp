/*
 * Keeps one target texture and hands it out again while the requested size still fits, creating a
 * larger one only when it does not.
 */
#include "engine/render/ScratchLayer.h"

#include <algorithm>

namespace eng {

ScratchLayer::~ScratchLayer() {
    if (m_texture) SDL_DestroyTexture(m_texture);
}

SDL_Texture* ScratchLayer::Acquire(SDL_Renderer* renderer, int width, int height) {
    if (renderer != m_renderer) {
        m_texture = nullptr;  // another renderer's texture went with it
        m_width = m_height = 0;
        m_renderer = renderer;
    }
    if (m_texture && width <= m_width && height <= m_height) return m_texture;
    if (!SDL_RenderTargetSupported(renderer)) return nullptr;
    if (m_texture) SDL_DestroyTexture(m_texture);
    // Taking the larger value on each axis keeps earlier sizes fitting: 200 by 50 after 100 by 100
    // gives 200 by 100.
    m_width = std::max(width, m_width);
    m_height = std::max(height, m_height);
    m_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
    if (!m_texture) m_width = m_height = 0;
    return m_texture;
}

}  // namespace eng
