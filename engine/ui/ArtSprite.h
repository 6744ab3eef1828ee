#pragma once
#include <memory>
#include <string>

#include "engine/ui/UiSprite.h"

namespace eng {

class ArtCache;
class World;

// A picture from the render layer's art cache: vector art rasterised at the size it is shown
// (so icons stay crisp at any window size), or a PNG at its own size. The cache must outlive
// the sprite.
class ArtSprite : public UiSprite {
public:
    ArtSprite(ArtCache& art, std::string path);
    // The art at `path` through the world's render system; nullptr when the world has none.
    static std::shared_ptr<UiSprite> Load(World& world, std::string path);

    SDL_Texture* Texture(SDL_Renderer* renderer, glm::ivec2 pixelSize) override;
    glm::vec2 NativeSize() const override;
    const std::string& Path() const { return m_path; }

private:
    ArtCache* m_art;
    std::string m_path;
};

}  // namespace eng
