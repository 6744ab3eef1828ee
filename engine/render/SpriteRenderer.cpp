/*
 * Draws one picture by working out its rectangle in the object's frame from the asset's natural
 * size, the size fields and the pivot, then passing it on with the object's matrix. The animation
 * methods reach the colour channels by name.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/ColorOps.h"
#include "engine/render/RenderContext.h"

namespace eng {

glm::vec2 SpriteRenderer::WorldSize(ArtCache& art) const {
    const glm::vec2* natural = sprite.empty() ? nullptr : art.NaturalSize(sprite);
    if (!natural || natural->x <= 0.0f || natural->y <= 0.0f) return glm::vec2(0.0f);
    if (size.x > 0.0f && size.y > 0.0f) return size;
    // One given side sets the other by aspect: size (2, 0) with 200 by 100 art gives (2, 1).
    if (size.x > 0.0f) return {size.x, size.x * natural->y / natural->x};
    if (size.y > 0.0f) return {size.y * natural->x / natural->y, size.y};
    return *natural / pixelsPerUnit;
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (color.a <= 0.0f) return;
    const glm::vec2 extent = WorldSize(context.Art());
    if (extent.x <= 0.0f) return;
    // Puts the pivot at the object's origin: pivot (0.5, 0.5) and extent (2, 1) give a low corner
    // of (-1, -0.5).
    const glm::vec2 low = -pivot * extent;
    const glm::mat3 toPixels = context.PixelMatrix() * Affine2D(GetTransform().RenderMatrix());
    context.DrawArt(sprite, toPixels, low, low + extent, RenderContext::ToSdl(color), ToSdlBlend(blend),
                    {flipX, flipY});
}

bool SpriteRenderer::SetAnimatedValue(std::string_view property, float value) {
    float* channel = ColorChannel(color, property);
    if (channel) *channel = value;
    return channel != nullptr;
}

std::optional<float> SpriteRenderer::GetAnimatedValue(std::string_view property) const {
    const float* channel = ColorChannel(color, property);
    return channel ? std::optional<float>(*channel) : std::nullopt;
}

}  // namespace eng
