#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Animatable.h"
#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Renderer.h"

namespace eng {

class ArtCache;

// A picture in the world at its object's transform: a vector-art or PNG asset by path,
// tinted (the colour multiplies, its alpha fades), flipped, sized in world units and
// placed by its pivot. A negative x scale on the object mirrors it too.
// Animatable as "SpriteRenderer": "color.r", "color.g", "color.b", "color.a".
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer>, public Animatable {
public:
    std::string sprite;  // asset path, "" draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // Art units (SVG user units, PNG pixels) per world unit; used when `size` is zero.
    float pixelsPerUnit = 100.0f;
    // Explicit size in world units; a zero component follows the picture's aspect.
    glm::vec2 size{0.0f};
    // The point of the picture at the object's origin: (0,0) bottom-left, (1,1) top-right.
    glm::vec2 pivot{0.5f, 0.5f};
    BlendMode blend = BlendMode::Alpha;

    // The picture's size in world units before the object's scale, or zero when missing.
    glm::vec2 WorldSize(ArtCache& art) const;

    void Draw(RenderContext& context) override;

    std::string_view AnimatableType() const override { return "SpriteRenderer"; }
    bool SetAnimatedValue(std::string_view property, float value) override;
    std::optional<float> GetAnimatedValue(std::string_view property) const override;
};

}  // namespace eng
