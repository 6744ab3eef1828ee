/*
 * Picks the game's language from the locale variables of the environment, falling back to English.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>
#include <string>
#include <strings.h>

namespace eng {

Language LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]: only the language part matters.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    // The lengths must match first: strncasecmp compares just code.size() characters, so without
    // that test "r" or an empty code would count as "ru".
    const auto is = [code](const char* name) {
        return code.size() == std::char_traits<char>::length(name) &&
               strncasecmp(code.data(), name, code.size()) == 0;
    };
    if (is("ru")) return Language::Russian;
    if (is("vi")) return Language::Vietnamese;
    return Language::English;
}

Language SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
    }
    return Language::English;
}

}  // namespace eng
