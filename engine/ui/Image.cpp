/*
 * Draws a sprite or a solid shape, whole or in part. Draw settles the colour, rectangle, texture
 * and corner radius first, then picks one of three ways: the whole shape, a radial fan, or the
 * whole shape behind a clip for bars. Nothing is drawn at zero alpha, at zero fill, or when a
 * sprite yields no texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RadialFill.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace eng {

namespace {

UiRect FitAspect(const UiRect& rect, glm::vec2 native) {
    if (native.x <= 0.0f || native.y <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return rect;
    // The smaller ratio keeps the picture inside on both axes: 200x100 in a 100x100 rectangle
    // scales by 0.5 to 100x50, centred.
    const float scale = std::min(rect.size.x / native.x, rect.size.y / native.y);
    const glm::vec2 size = native * scale;
    return {rect.Center() - size * 0.5f, size};
}

}  // namespace

void Image::Draw(UiPainter& painter, const DrawState& state) const {
    const Color drawn = DrawnColor(state.alpha);
    if (drawn.a <= 0.0f) return;
    UiRect rect = state.screenRect;
    SDL_Texture* texture = nullptr;
    if (sprite) {
        // The fit comes before the texture request, which takes its pixel size from the fitted
        // rectangle.
        if (preserveAspect) rect = FitAspect(rect, sprite->NativeSize());
        texture = sprite->Texture(painter.Renderer(), glm::ivec2(glm::round(rect.size)));
        if (!texture) return;
    }
    const RectTransform* transform = GetRectTransform();
    // The radius is in canvas units, the rectangle in screen pixels; the vertical scale converts
    // it.
    const float radius = transform ? cornerRadius * transform->PixelScale().y : 0.0f;

    // A bar whose maximum is 0 computes 0/0: such a fill shows nothing rather than garbage.
    const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    // A Simple image ignores fillAmount.
    if (type == Type::Simple || amount >= 1.0f) {
        DrawWhole(painter, rect, drawn, radius, texture);
        return;
    }
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        // Each fan point gets a texture coordinate from its place in the rectangle, 0 to 1 on both
        // axes, so the picture stays put while the sweep uncovers it.
        const std::vector<glm::vec2> fan = RadialFillFan(rect, amount, fillOrigin, fillClockwise, texture ? 0.0f : radius);
        std::vector<glm::vec2> uvs;
        if (texture)
            for (const glm::vec2& point : fan) uvs.push_back((point - rect.min) / rect.size);
        painter.FillFan(fan, drawn, texture, uvs);
        return;
    }
    // A bar: the whole shape drawn through a window the fill's size, so rounded ends and
    // pictures are cut, not squeezed.
    painter.PushClip(FillCut(rect, amount));
    DrawWhole(painter, rect, drawn, radius, texture);
    painter.PopClip();
}

// A horizontal fill of 0.25 from the right, in a rectangle from x 100 to 300, is 50 wide and
// starts at 250.
UiRect Image::FillCut(const UiRect& rect, float amount) const {
    UiRect cut = rect;
    if (fillMethod == FillMethod::Horizontal) {
        cut.size.x = rect.size.x * amount;
        if (fillOrigin == 1) cut.min.x = rect.Max().x - cut.size.x;
    } else {
        cut.size.y = rect.size.y * amount;
        if (fillOrigin == 0) cut.min.y = rect.Max().y - cut.size.y;  // screen y runs down
    }
    return cut;
}

void Image::DrawWhole(UiPainter& painter, const UiRect& rect, const Color& color, float radius,
                      SDL_Texture* texture) const {
    if (texture)
        painter.DrawTexture(texture, nullptr, rect, color);
    else
        painter.FillRoundedRect(rect, radius, color);
}

float* Image::AnimatedField(std::string_view property) {
    if (property == "fillAmount") return &fillAmount;
    // Names not handled here fall through to the colour channels.
    return Graphic::AnimatedField(property);
}

}  // namespace eng
