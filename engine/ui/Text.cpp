/*
 * Draws a label from a cached texture and measures it for layout, both through the same options
 * and layout builder, so the measured size matches the drawn one. Draw turns the current style
 * into pixel options, looks up the texture by a key made from them, and rasterises on a miss. Text
 * colour and outline are baked into the picture, while tint and fading are applied as it is
 * painted.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTextureCache.h"

namespace eng {

namespace {

std::string ColorKey(const Color& color) {
    const SDL_Color c = ToSdlColor(color);
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

std::string TextureKey(const std::string& text, bool richText, const TextLayout::Options& o) {
    // The colour's alpha is fixed at 1, so every step of a fade finds the same texture; the
    // outline keeps its alpha because that is baked in. The text comes last, so a "|" inside it
    // cannot be taken for the start of another field.
    return "text:" + o.font + "|" + std::to_string(o.pixelSize) + "|" + std::to_string(o.bold) + "|" +
           ColorKey({o.color.r, o.color.g, o.color.b, 1.0f}) + "|" + std::to_string(o.wrapWidth) + "|" +
           std::to_string(o.lineSpacing) + "|" + std::to_string(o.alignX) + "|" + std::to_string(o.maxHeight) + "|" +
           std::to_string(o.outline) + "|" + ColorKey(o.outlineColor) + "|" + std::to_string(richText) + "|" + text;
}

}  // namespace

// Converts canvas units to whole pixels. With a vertical scale of 1.5, a fontSize of 24 becomes 36
// pixels.
TextLayout::Options Text::LayoutOptions(glm::vec2 pixelScale, glm::vec2 rectPixels, bool limitHeight) const {
    TextLayout::Options options;
    options.font = font;
    options.pixelSize = static_cast<int>(std::lround(fontSize * pixelScale.y));
    options.bold = bold;
    options.color = color;
    // The width is kept at 1 or more because TextLayout reads 0 as no wrapping, which would turn a
    // collapsed rectangle into one long line.
    if (horizontalOverflow == HorizontalOverflow::Wrap)
        options.wrapWidth = std::max(1, static_cast<int>(std::lround(rectPixels.x)));
    options.lineSpacing = lineSpacing;
    options.alignX = AnchorFromTopLeft(alignment).x;
    if (limitHeight && verticalOverflow == VerticalOverflow::Truncate)
        options.maxHeight = static_cast<int>(std::lround(rectPixels.y));
    options.outline = static_cast<int>(std::lround(outlineWidth * pixelScale.y));
    options.outlineColor = outlineColor;
    return options;
}

TextLayout Text::BuildLayout(FontCache& fonts, const TextLayout::Options& options) const {
    // Without rich text the string becomes a single unstyled run, so its tags show as typed.
    const std::vector<TextRun> runs = richText ? ParseRichText(text) : std::vector<TextRun>{{text, false, {}}};
    return TextLayout::Build(runs, fonts, options);
}

glm::vec2 Text::PreferredSize() const {
    const RectTransform* rect = GetRectTransform();
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    if (!rect || !ui || text.empty()) return glm::vec2(0.0f);
    const glm::vec2 scale = rect->PixelScale();
    // The result is divided by the scale below, so a zero scale has to leave early.
    if (scale.x <= 0.0f || scale.y <= 0.0f) return glm::vec2(0.0f);
    // Measured without the height limit, since truncation would hide the lines the caller wants
    // room for. At scale 2, a layout of 300 by 60 pixels comes back as 150 by 30 units.
    const TextLayout layout = BuildLayout(ui->Fonts(), LayoutOptions(scale, rect->Size() * scale, false));
    return glm::vec2(layout.Size()) / scale;
}

// The colours are left out because they do not change the measured size.
void Text::AddLayoutInputs(LayoutInputs& inputs) const {
    inputs.Add(text);
    inputs.Add(font);
    inputs.Add(fontSize);
    inputs.Add(bold);
    inputs.Add(alignment);
    inputs.Add(horizontalOverflow);
    inputs.Add(verticalOverflow);
    inputs.Add(lineSpacing);
    inputs.Add(richText);
    inputs.Add(outlineWidth);
}

void Text::Draw(UiPainter& painter, const DrawState& state) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect || text.empty()) return;
    const TextLayout::Options options = LayoutOptions(rect->PixelScale(), state.screenRect.size, true);
    // This refers to the string inside m_keptKey, which stays as it is until the next
    // TextureKeyFor call.
    const std::string& key = TextureKeyFor(options);
    SDL_Texture* texture = painter.Textures().Find(key);
    if (!texture) {
        SDL_Surface* surface = BuildLayout(painter.Fonts(), options).Render(painter.Fonts());
        if (!surface) return;
        texture = SDL_CreateTextureFromSurface(painter.Renderer(), surface);
        SDL_FreeSurface(surface);
        painter.Textures().Put(key, texture);
        if (!texture) return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // Aligned by the glyphs' box, the outline hanging over the rect's edge; whole pixels keep
    // the glyphs sharp.
    const glm::vec2 anchor = AnchorFromTopLeft(alignment);
    // The outline is taken off before aligning, then added back as an offset. A 104 pixel texture
    // with outline 2 has an inner width of 100; centred in a 200 pixel rectangle it starts at 50 -
    // 2 = 48.
    const glm::vec2 inner(width - 2 * options.outline, height - 2 * options.outline);
    const glm::vec2 at = glm::round(state.screenRect.min + (state.screenRect.size - inner) * anchor) -
                         glm::vec2(static_cast<float>(options.outline));
    const Color drawn = DrawnColor(state.alpha);
    // The text colour is already in the pixels, so multiplying by it again would darken the
    // glyphs.
    painter.DrawTexture(texture, nullptr, {at, {width, height}},
                        {Tint().r, Tint().g, Tint().b, drawn.a});
}

const std::string& Text::TextureKeyFor(const TextLayout::Options& options) const {
    KeptKey& kept = m_keptKey;
    // A fade can bring a rebuild here, as the options carry the alpha, but the new key equals the
    // old one.
    if (kept.key.empty() || kept.text != text || kept.richText != richText || !(kept.options == options)) {
        kept.text = text;
        kept.richText = richText;
        kept.options = options;
        kept.key = TextureKey(text, richText, options);
    }
    return kept.key;
}

float* Text::AnimatedField(std::string_view property) {
    if (property == "fontSize") return &fontSize;
    return Graphic::AnimatedField(property);
}

}  // namespace eng
