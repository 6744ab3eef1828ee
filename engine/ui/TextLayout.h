#pragma once
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/RichText.h"

namespace eng {

class FontCache;

// Lines of styled text measured in pixels at one font size: word wrapping, forced line
// breaks, alignment of each line, and rasterising into one surface.
class TextLayout {
public:
    struct Options {
        std::string font;
        int pixelSize = 16;
        bool bold = false;           // the whole text; <b> adds bold to runs
        Color color = Color::White();  // runs without a colour tag
        int wrapWidth = 0;           // pixels; 0 keeps each line whole
        float lineSpacing = 1.0f;
        float alignX = 0.0f;         // 0 left, 0.5 centre, 1 right
        int maxHeight = -1;          // pixels: lines below are dropped; -1 keeps all
        int outline = 0;             // pixels
        Color outlineColor = Color::Black();
        bool operator==(const Options&) const = default;
    };

    static TextLayout Build(const std::vector<TextRun>& runs, FontCache& fonts, const Options& options);

    // The size of the rasterised text in pixels, outline included; zero when there is no
    // visible line.
    glm::ivec2 Size() const { return m_size; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    // A new ARGB surface the caller frees, or nullptr when there is nothing to draw.
    SDL_Surface* Render(FontCache& fonts) const;

private:
    struct Piece {
        std::string text;
        bool bold;
        Color color;
        int width;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };

    Options m_options;
    std::vector<Line> m_lines;
    int m_lineSkip = 0;
    int m_fontHeight = 0;
    glm::ivec2 m_size{0};
};

}  // namespace eng
