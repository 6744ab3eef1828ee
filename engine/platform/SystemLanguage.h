#pragma once
#include <string_view>

namespace eng {

// The languages the game has texts for; everything else reads as English.
enum class Language { English, Russian, Vietnamese };

// The language of a POSIX locale name such as "ru_RU.UTF-8", "vi_VN" or "C".
Language LanguageFromLocale(std::string_view locale);

// The user's message language: the first non-empty of LC_ALL, LC_MESSAGES and LANG, the
// order in which the C library itself consults them.
Language SystemLanguage();

}  // namespace eng
