#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace eng {

// A label: any UTF-8 text in a packaged font, rasterised at the size it is shown on screen.
// With `richText`, <b> and <color=#RRGGBB> tags style parts of it (see ParseRichText).
// The rendered picture is kept until the text, font, size, colour or scale changes; fading
// (color.a) reuses it.
class Text : public Cloneable<Text, Graphic> {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string text;
    std::string font = kRegularFont;  // a font file under the assets folder
    float fontSize = 24.0f;           // canvas units (world units on a world-space canvas)
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;  // wrap at the rect's width
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;    // Truncate drops lines below the rect
    float lineSpacing = 1.0f;
    bool richText = true;
    float outlineWidth = 0.0f;  // canvas units; a dark edge that keeps numbers readable over the stage
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};

    Text() { raycastTarget = false; }

    // The size the whole text needs, in the rectangle's units: each line as wide as it is
    // (wrapped at the current width when wrapping), every line counted. Zero without a UI
    // system to measure with.
    glm::vec2 PreferredSize() const;
    // What PreferredSize reads besides the rectangle, for the layout's change check.
    void AddLayoutInputs(LayoutInputs& inputs) const;

    void Draw(UiPainter& painter, const DrawState& state) const override;

    // "fontSize" besides the colour.
    std::string_view AnimatableType() const override { return "Text"; }

protected:
    float* AnimatedField(std::string_view property) override;

private:
    TextLayout::Options LayoutOptions(glm::vec2 pixelScale, glm::vec2 rectPixels, bool limitHeight) const;
    TextLayout BuildLayout(FontCache& fonts, const TextLayout::Options& options) const;
    const std::string& TextureKeyFor(const TextLayout::Options& options) const;

    // The picture's cache key and what it was made from: most labels draw the same text in the
    // same style frame after frame, and the key is a long string to build.
    struct KeptKey {
        std::string text;
        bool richText = false;
        TextLayout::Options options;
        std::string key;  // empty until the first draw
    };
    mutable KeptKey m_keptKey;
};

}  // namespace eng
