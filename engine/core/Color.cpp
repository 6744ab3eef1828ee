/*
 * Turns HTML colour text into a Color. Text starting with '#' is read as hex digits, one or two
 * per component; anything else is lowercased and looked up in a small table of names. Text that
 * fits neither form gives no value, never a partly read colour.
 */
#include "engine/core/Color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace eng {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    const std::size_t width = shortForm ? 1 : 2;
    // Alpha keeps this 1 when the text has only three components.
    std::array<float, 4> parts{1, 1, 1, 1};
    for (std::size_t i = 0; i * width < hex.size(); ++i) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int digit = HexDigit(hex[i * width + k]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        // In "#F80", 8 becomes 8 * 17 = 136, the same as "88", and is stored as 136 / 255, about
        // 0.53.
        if (shortForm) value *= 17;  // "F" means "FF"
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') return ParseHex(text.substr(1));
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},     {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},   {"black", {0, 0, 0, 1}},   {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},    {"magenta", {1, 0, 1, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}},
    };
    std::string lower(text);
    // The unsigned char cast matters for non-ASCII bytes: std::tolower is undefined for negative
    // values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, color] : kNames)
        if (lower == name) return color;
    return std::nullopt;
}

}  // namespace eng
