#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // nothing: the text's own colour

    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs. Understood tags: <b>...</b> and <color=#RRGGBB>...</color>
// (any colour ParseHtmlColor reads, with or without quotes), nested in any order. A tag that
// is not understood, a colour that does not parse and a closing tag with nothing open stay
// in the text as written; a tag never closed lasts to the end. Adjacent runs of the same
// style are merged, and empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace eng
