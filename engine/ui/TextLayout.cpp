/*
 * Breaks styled runs into words, spaces and line breaks, packs them into lines no wider than the
 * wrap width, and paints the lines onto one surface. Build does all the measuring and stores
 * lines, line step and total size; Render only places the stored pieces. It therefore needs a font
 * cache that yields the same fonts Build measured with. A word may hold several styles, and it
 * still wraps as a whole.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

#include <SDL_ttf.h>

#include "engine/ui/FontCache.h"
#include "engine/ui/UiPainter.h"

namespace eng {

namespace {

// A stretch of text in one style, not yet measured.
struct Segment {
    std::string text;
    bool bold;
    Color color;
};

// A wrap unit: a word (maybe in several styles), a run of spaces, or a line break.
struct Unit {
    enum class Kind { Word, Space, Break } kind;
    std::vector<Segment> segments;
};

// Extends the last unit when the kind is the same, so a word with its second half in bold becomes
// one unit of two segments and cannot be wrapped in the middle. A break opens its own unit each
// time, which lets two newlines in a row produce an empty line.
void AddSegment(std::vector<Unit>& units, Unit::Kind kind, Segment segment) {
    if (units.empty() || units.back().kind != kind || kind == Unit::Kind::Break)
        units.push_back({kind, {}});
    auto& segments = units.back().segments;
    if (!segments.empty() && segments.back().bold == segment.bold && segments.back().color == segment.color)
        segments.back().text += segment.text;
    else
        segments.push_back(std::move(segment));
}

std::vector<Unit> SplitUnits(const std::vector<TextRun>& runs, const TextLayout::Options& options) {
    std::vector<Unit> units;
    for (const TextRun& run : runs) {
        const bool bold = options.bold || run.bold;
        // Untagged text is made opaque because its fading is applied when the finished texture is
        // drawn.
        const Color color = run.color.value_or(Color{options.color.r, options.color.g, options.color.b, 1.0f});
        std::size_t start = 0;
        while (start < run.text.size()) {
            const char c = run.text[start];
            if (c == '\r') {  // texts written with CR LF line ends
                ++start;
                continue;
            }
            if (c == '\n') {
                AddSegment(units, Unit::Kind::Break, {"", bold, color});
                ++start;
                continue;
            }
            const bool space = c == ' ';
            std::size_t end = start;
            // The scan goes byte by byte, yet it never cuts a UTF-8 character in two: the bytes of
            // a multi-byte character never equal a space, CR or LF.
            while (end < run.text.size() && run.text[end] != '\n' && run.text[end] != '\r' &&
                   (run.text[end] == ' ') == space)
                ++end;
            AddSegment(units, space ? Unit::Kind::Space : Unit::Kind::Word,
                       {run.text.substr(start, end - start), bold, color});
            start = end;
        }
    }
    return units;
}

// A font that cannot be had counts as width 0.
int Measure(FontCache& fonts, const TextLayout::Options& options, const std::string& text, bool bold) {
    TTF_Font* font = fonts.Get(options.font, options.pixelSize, bold);
    int width = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    return width;
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, FontCache& fonts, const Options& options) {
    TextLayout layout;
    layout.m_options = options;
    TTF_Font* regular = fonts.Get(options.font, options.pixelSize, options.bold);
    // Without the font the layout stays empty, with size zero, and Render returns nullptr.
    if (!regular) return layout;
    layout.m_fontHeight = TTF_FontHeight(regular);
    layout.m_lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(regular) * options.lineSpacing));

    std::vector<Line>& lines = layout.m_lines;
    lines.emplace_back();
    // Spaces wait here until the next word is placed. They are dropped when the line wraps or
    // ends, so trailing spaces do not push centred or right-aligned text aside.
    std::vector<Segment> pendingSpaces;
    int lineWidth = 0;  // as measured word by word, for wrapping
    auto append = [&](const Segment& segment) {
        Line& line = lines.back();
        if (!line.pieces.empty() && line.pieces.back().bold == segment.bold && line.pieces.back().color == segment.color)
            line.pieces.back().text += segment.text;
        else
            line.pieces.push_back({segment.text, segment.bold, segment.color, 0});
    };
    // Measures the joined pieces again, since a whole piece can differ in width from the sum of
    // its words. These widths, not lineWidth, drive alignment and the total size.
    auto finishLine = [&] {
        Line& line = lines.back();
        line.width = 0;
        for (Piece& piece : line.pieces) {
            piece.width = Measure(fonts, options, piece.text, piece.bold);
            line.width += piece.width;
        }
    };
    for (const Unit& unit : SplitUnits(runs, options)) {
        if (unit.kind == Unit::Kind::Break) {
            finishLine();
            lines.emplace_back();
            lineWidth = 0;
            pendingSpaces.clear();
            continue;
        }
        if (unit.kind == Unit::Kind::Space) {
            pendingSpaces.insert(pendingSpaces.end(), unit.segments.begin(), unit.segments.end());
            continue;
        }
        int wordWidth = 0;
        for (const Segment& segment : unit.segments) wordWidth += Measure(fonts, options, segment.text, segment.bold);
        int spaceWidth = 0;
        for (const Segment& segment : pendingSpaces) spaceWidth += Measure(fonts, options, segment.text, segment.bold);
        // With a wrap width of 100, a line at 60, a space of 5 and a word of 40 make 105, so the
        // word moves down and lineWidth restarts at 40. A word too wide for any line stays whole
        // and overhangs; the check for pieces avoids an empty line before it.
        if (options.wrapWidth > 0 && !lines.back().pieces.empty() && lineWidth + spaceWidth + wordWidth > options.wrapWidth) {
            finishLine();
            lines.emplace_back();
            lineWidth = 0;
        } else {
            for (const Segment& segment : pendingSpaces) append(segment);
            lineWidth += spaceWidth;
        }
        lineWidth += wordWidth;
        pendingSpaces.clear();
        for (const Segment& segment : unit.segments) append(segment);
    }
    // The last line has no break after it to close it.
    finishLine();

    if (options.maxHeight >= 0) {
        // The first line needs the full font height and each further one a line step. With height
        // 20, step 24 and a limit of 70, that is 1 + 50 / 24 = 3 lines, ending at 68.
        const int fitting = options.maxHeight < layout.m_fontHeight
                                ? 0
                                : 1 + (options.maxHeight - layout.m_fontHeight) / std::max(1, layout.m_lineSkip);
        if (static_cast<int>(lines.size()) > fitting) lines.resize(fitting);
    }
    int width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    if (lines.empty() || width == 0) return layout;
    const int margin = 2 * options.outline;
    // Three lines with step 24 and height 20 take 2 * 24 + 20 = 68 pixels, plus 4 for an outline
    // of 2.
    layout.m_size = {width + margin,
                     layout.m_lineSkip * (static_cast<int>(lines.size()) - 1) + layout.m_fontHeight + margin};
    return layout;
}

SDL_Surface* TextLayout::Render(FontCache& fonts) const {
    if (m_size.x <= 0 || m_size.y <= 0) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, m_size.x, m_size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    // Starts fully transparent, so pixels without glyphs stay invisible.
    SDL_FillRect(target, nullptr, 0);
    const int outline = m_options.outline;
    const int innerWidth = m_size.x - 2 * outline;
    auto blit = [&](TTF_Font* font, const std::string& text, const Color& color, int x, int y, bool blend) {
        if (!font || text.empty()) return;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), ToSdlColor(color));
        if (!glyphs) return;
        // Pieces of plain text never overlap, so they are copied as they are; blending onto
        // the transparent target would darken their anti-aliased edges.
        SDL_SetSurfaceBlendMode(glyphs, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_Rect at{x, y, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, target, &at);
        SDL_FreeSurface(glyphs);
    };
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        const Line& line = m_lines[index];
        // In an inner width of 200, a centred line of 120 starts at x 40.
        int x = static_cast<int>(std::lround((innerWidth - line.width) * m_options.alignX));
        const int y = static_cast<int>(index) * m_lineSkip;
        for (const Piece& piece : line.pieces) {
            if (outline > 0) {
                Color edge = m_options.outlineColor;
                // Translucent text gets an equally fainter edge.
                edge.a *= piece.color.a;
                blit(fonts.Get(m_options.font, m_options.pixelSize, piece.bold, outline), piece.text, edge, x, y, true);
            }
            // The outlined glyphs reach past the plain ones by the outline on each side, so the
            // fill is shifted by that amount to sit in the middle. It has to be blended, or its
            // transparent pixels would erase the edge beneath.
            blit(fonts.Get(m_options.font, m_options.pixelSize, piece.bold), piece.text, piece.color, x + outline,
                 y + outline, outline > 0);
            x += piece.width;
        }
    }
    return target;
}

}  // namespace eng
