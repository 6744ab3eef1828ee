/*
 * Draws a UI picture out of the render system's art cache. The sprite holds just a path and a
 * cache pointer, so each call asks the cache again for the natural size or a texture.
 */
#include "engine/ui/ArtSprite.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/ArtCache.h"
#include "engine/render/RenderSystem.h"

namespace eng {

ArtSprite::ArtSprite(ArtCache& art, std::string path) : m_art(&art), m_path(std::move(path)) {}

std::shared_ptr<UiSprite> ArtSprite::Load(World& world, std::string path) {
    RenderSystem* render = world.GetSystem<RenderSystem>();
    if (!render) return nullptr;
    return std::make_shared<ArtSprite>(render->Art(), std::move(path));
}

SDL_Texture* ArtSprite::Texture(SDL_Renderer* renderer, glm::ivec2 pixelSize) {
    const glm::vec2* natural = m_art->NaturalSize(m_path);
    if (!natural || natural->x <= 0.0f || natural->y <= 0.0f) return nullptr;
    // The larger ratio wins, so the raster is big enough on both axes: 100x50 art wanted at
    // 200x200 gives max(2, 4) = 4. The floor below keeps the scale above zero when the wanted size
    // is zero.
    const float scale = std::max(static_cast<float>(pixelSize.x) / natural->x, static_cast<float>(pixelSize.y) / natural->y);
    return m_art->Get(renderer, m_path, std::max(scale, 1e-3f)).texture;
}

glm::vec2 ArtSprite::NativeSize() const {
    const glm::vec2* natural = m_art->NaturalSize(m_path);
    return natural ? *natural : glm::vec2(0.0f);
}

}  // namespace eng
