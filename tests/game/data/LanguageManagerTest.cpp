/*
 * Checks how the language is chosen and how it reaches the screen. With nothing stored,
 * GameManagerLanguage takes the language from the locale and saves its code; later the stored code
 * decides, and LanguageLoad applies a changed one. A UIText then copies the text of its kind and
 * the font to the Text beside it. ScopedEnv comes before the world in each test, so the locale is
 * set when the component starts.
 */
#include <gtest/gtest.h>

#include "data/GameManagerLanguage.h"
#include "tests/game/GameTestWorld.h"

namespace {

using platform_test::ScopedEnv;

// The language is already loaded when AddComponent returns, so callers can read the texts without
// running a frame.
GameManagerLanguage* Start(eng::World& world) {
    auto* language = world.CreateObject("Language")->AddComponent<GameManagerLanguage>();
    return language;
}

TEST(LanguageManager, FirstStartFollowsTheSystemLanguageAndStoresIt) {
    struct Case {
        const char* locale;
        const char* stored;
        const char* ready;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", "RU", "готовы"},
        {"vi_VN.UTF-8", "VN", "Bắt đầu"},
        {"de_DE.UTF-8", "EN", "Ready"},
    };
    // German has no column of its own and shows the fallback to English.
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", std::string(c.locale));
        game_test::GameTestWorld t;
        GameManagerLanguage* language = Start(t.world);
        EXPECT_EQ(t.Services().Preferences().GetString("Language"), c.stored) << c.locale;
        EXPECT_EQ(language->TEXT_READY, c.ready) << c.locale;
    }
}

TEST(LanguageManager, TheStoredCodeWinsAndPicksTheFont) {
    ScopedEnv all("LC_ALL", std::string("ru_RU.UTF-8"));
    game_test::GameTestWorld t;
    t.Services().Preferences().SetString("Language", "vn");  // lower case is not Vietnamese
    eng::Object* object = t.world.CreateObject("Language");
    // Kept inactive while the fonts are filled in, because activating the object loads the
    // language and picks one of them.
    object->SetActive(false);
    auto* language = object->AddComponent<GameManagerLanguage>();
    language->ENFont = "en.ttf";
    language->RUFont = "ru.ttf";
    language->VNFont = "vn.ttf";
    object->SetActive(true);
    EXPECT_EQ(language->TEXT_READY, "Ready");
    EXPECT_EQ(language->textFont, "en.ttf");
    EXPECT_EQ(t.Services().Preferences().GetString("Language"), "vn") << "the code is never rewritten";

    t.Services().Preferences().SetString("Language", "RU");
    // The component has already started, so the new code is applied by calling the load directly.
    language->LanguageLoad();
    EXPECT_EQ(language->textFont, "ru.ttf");
    EXPECT_EQ(language->TEXT_HIGH_SCORE, "High Score") << "the Russian column holds English from here on";
    EXPECT_EQ(language->TEXT_MENU, "домой");
    ASSERT_NE(language->TextOf(5), nullptr);
    EXPECT_EQ(*language->TextOf(5), "готовы");
    // An index outside the table gives null, so callers must check before reading the text.
    EXPECT_EQ(language->TextOf(19), nullptr);
}

}  // namespace

#include "data/UIText.h"
#include "engine/ui/Text.h"

namespace {

TEST(UITextLabel, TakesTheFontAndTheTextOfItsKindWhenItFirstRuns) {
    ScopedEnv all("LC_ALL", std::string("ru_RU.UTF-8"));
    game_test::GameTestWorld t;
    auto* language = t.world.CreateObject("Language")->AddComponent<GameManagerLanguage>();
    language->RUFont = "Fonts/DejaVuSans-Bold.ttf";
    // The first load ran inside AddComponent, before RUFont was set, so it is repeated to pick up
    // the font.
    language->LanguageLoad();
    eng::Object* ready = t.world.CreateObject("Ready");
    auto* text = ready->AddComponent<eng::Text>();
    text->text = "placeholder";
    ready->AddComponent<UIText>()->yourText = UIText::TypeText::TEXT_READY;
    eng::Object* odd = t.world.CreateObject("Odd");
    auto* oddText = odd->AddComponent<eng::Text>();
    oddText->text = "kept";
    odd->AddComponent<UIText>()->yourText = static_cast<UIText::TypeText>(42);
    // The labels are filled during this frame, which is why both texts could be given starting
    // values above.
    t.Frames(1);
    EXPECT_EQ(text->text, "готовы");
    EXPECT_EQ(text->font, "Fonts/DejaVuSans-Bold.ttf");
    EXPECT_EQ(oddText->text, "kept") << "a kind outside the table leaves the text";
}

}  // namespace
