#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The localised label texts, in the order of the label kinds (UIText::TypeText): from
// TEXT_BALLOON_MODE (0) to TEXT_NEXT (18). UTF-8.
inline constexpr std::size_t LanguageTextCount = 19;
using LanguageTexts = std::array<std::string_view, LanguageTextCount>;

// The texts of a stored language code: "VN" Vietnamese, "RU" Russian, any other code
// (lower-case ones too) English.
const LanguageTexts& LanguageColumn(std::string_view code);
