#pragma once
#include <optional>
#include <string_view>

namespace eng {

// A linear RGBA colour with components 0..1, as scene data and tints use it.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    bool operator==(const Color&) const = default;
};

// Parses an HTML colour: "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or one of the basic colour
// names (red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear).
// Returns nothing when the text is not such a colour.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace eng
