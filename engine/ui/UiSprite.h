#pragma once
#include <SDL.h>
#include <glm/glm.hpp>

namespace eng {

// A picture an Image shows. The render layer's sprites, or a file, stand behind it.
class UiSprite {
public:
    virtual ~UiSprite() = default;
    // The texture to draw at about `pixelSize` on `renderer` (vector art may rasterise at that
    // size). Called only while the UI draws; the sprite keeps ownership. nullptr: draw nothing.
    virtual SDL_Texture* Texture(SDL_Renderer* renderer, glm::ivec2 pixelSize) = 0;
    // The picture's own size in pixels, for keeping its aspect.
    virtual glm::vec2 NativeSize() const = 0;
};

}  // namespace eng
