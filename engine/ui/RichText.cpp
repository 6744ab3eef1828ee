#include "engine/ui/RichText.h"

namespace eng {

namespace {

struct Style {
    int boldDepth = 0;
    std::vector<Color> colors;
};

void Append(std::vector<TextRun>& runs, std::string_view text, const Style& style) {
    if (text.empty()) return;
    const bool bold = style.boldDepth > 0;
    const std::optional<Color> color = style.colors.empty() ? std::nullopt : std::optional<Color>(style.colors.back());
    if (!runs.empty() && runs.back().bold == bold && runs.back().color == color) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), bold, color});
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Applies the tag (the text between '<' and '>') to the style; false when it is not a tag
// this parser understands in this place.
bool ApplyTag(std::string_view tag, Style& style) {
    if (tag == "b") {
        ++style.boldDepth;
        return true;
    }
    if (tag == "/b") {
        if (style.boldDepth == 0) return false;
        --style.boldDepth;
        return true;
    }
    if (tag == "/color") {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
    }
    constexpr std::string_view kColor = "color=";
    if (tag.substr(0, kColor.size()) == kColor) {
        const std::optional<Color> color = ParseHtmlColor(Unquote(tag.substr(kColor.size())));
        if (!color) return false;
        style.colors.push_back(*color);
        return true;
    }
    return false;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    Style style;
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::size_t close = text.find('>', at + 1);
        if (close == std::string_view::npos) break;
        // A '<' inside the candidate starts a new candidate ("a < b <b>c").
        const std::size_t inner = text.find('<', at + 1);
        if (inner < close) {
            at = inner;
            continue;
        }
        const Style before = style;
        if (ApplyTag(text.substr(at + 1, close - at - 1), style)) {
            Append(runs, text.substr(plainStart, at - plainStart), before);
            plainStart = close + 1;
        }
        at = close + 1;
    }
    Append(runs, text.substr(plainStart), style);
    return runs;
}

}  // namespace eng
