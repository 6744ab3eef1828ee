#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace eng {

// A picture or a plain tinted shape in its rectangle. Without a sprite it is a solid
// rectangle with optionally rounded corners (panels, bars, overlays). Filled images show a
// part of themselves: a bar cut horizontally or vertically, or a radial sweep for cooldowns.
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<UiSprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1
    // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float cornerRadius = 0.0f;  // canvas units; only without a sprite
    bool preserveAspect = false;

    void Draw(UiPainter& painter, const DrawState& state) const override;

    // "fillAmount" besides the colour.
    std::string_view AnimatableType() const override { return "Image"; }

protected:
    float* AnimatedField(std::string_view property) override;

private:
    void DrawWhole(UiPainter& painter, const UiRect& rect, const Color& color, float radius, SDL_Texture* texture) const;
    UiRect FillCut(const UiRect& rect, float amount) const;
};

}  // namespace eng
