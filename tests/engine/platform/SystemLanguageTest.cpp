/*
 * Checks how locale names map to the game's languages and which environment variable supplies the
 * name. The first test calls the mapping directly, the second sets the three variables for one
 * case at a time and asks for the system language.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using eng::Language;
using platform_test::ScopedEnv;

TEST(SystemLanguage, LanguageOfALocaleName) {
    // The whole part before the underscore, dot or at sign has to match, so rus is not ru. The
    // territory plays no role: ru_UA is Russian, uk_UA falls back to English.
    const struct {
        const char* locale;
        Language language;
    } cases[] = {
        {"ru_RU.UTF-8", Language::Russian}, {"ru", Language::Russian},
        {"ru_UA@euro", Language::Russian},  {"vi_VN", Language::Vietnamese},
        {"vi_VN.UTF-8", Language::Vietnamese}, {"en_US.UTF-8", Language::English},
        {"C", Language::English},           {"POSIX", Language::English},
        {"", Language::English},            {"rus_RU", Language::English},
        {"uk_UA.UTF-8", Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(eng::LanguageFromLocale(c.locale), c.language);
    }
}

TEST(SystemLanguage, FirstNonEmptyOfLcAllLcMessagesLang) {
    using Value = std::optional<std::string>;
    const struct {
        Value all, messages, lang;
        Language language;
    } cases[] = {
        {"ru_RU.UTF-8", "vi_VN", "en_US", Language::Russian},
        {"", "vi_VN", "ru_RU", Language::Vietnamese},
        {std::nullopt, std::nullopt, "ru_RU.UTF-8", Language::Russian},
        {"C", "vi_VN", "ru_RU", Language::English},
        {std::nullopt, std::nullopt, std::nullopt, Language::English},
    };
    for (const auto& c : cases) {
        // Setting all three, or unsetting them, keeps the locale of the machine running the test
        // out of the result. The old values return at the end of each round.
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(eng::SystemLanguage(), c.language)
            << c.all.value_or("unset") << " / " << c.messages.value_or("unset") << " / "
            << c.lang.value_or("unset");
    }
}

}  // namespace
