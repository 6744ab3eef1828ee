#pragma once
#include <SDL.h>

namespace eng {

// A render-target texture reused for drawing a group of overlapping pictures before they
// are blended in together. It grows as needed and is never shrunk. Like art textures it
// belongs to its renderer: destroy it before that renderer goes.
class ScratchLayer {
public:
    ScratchLayer() = default;
    ~ScratchLayer();
    ScratchLayer(const ScratchLayer&) = delete;
    ScratchLayer& operator=(const ScratchLayer&) = delete;

    // A target texture of at least width × height on `renderer`, or null when the
    // renderer cannot draw into textures.
    SDL_Texture* Acquire(SDL_Renderer* renderer, int width, int height);

private:
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace eng
