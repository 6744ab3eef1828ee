/*
 * Turns the player's language code into the texts and font that labels show. Awake settles which
 * code is stored, then LanguageLoad copies one text column into the label fields and keeps the
 * code in m_code. Label reads m_code on each call, so both kinds of label follow the last load.
 * Localised and Shown are static and also work while there is no instance.
 */
#include "data/GameManagerLanguage.h"

#include "data/LabelTexts.h"
#include "data/LanguageTexts.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/SystemLanguage.h"

eng::InstanceSlot<GameManagerLanguage> GameManagerLanguage::instance;

void GameManagerLanguage::Awake() {
    instance.Offer(*this);
    eng::AppServices* services = GetWorld().GetService<eng::AppServices>();
    // Leaving here skips LanguageLoad: the fields keep their initial values and m_code stays
    // empty, which Label treats as English.
    if (!services) return;
    eng::PreferenceStore& prefs = services->Preferences();
    if (!prefs.HasKey(kLanguageKey)) {
        // Any other system language stores nothing, so the system is asked again on the next Awake
        // that finds no key.
        switch (eng::SystemLanguage()) {
            case eng::Language::Russian: prefs.SetString(kLanguageKey, "RU"); break;
            case eng::Language::Vietnamese: prefs.SetString(kLanguageKey, "VN"); break;
            case eng::Language::English: prefs.SetString(kLanguageKey, "EN"); break;
        }
    }
    LanguageLoad();
}

void GameManagerLanguage::LanguageLoad() {
    std::string code;
    if (eng::AppServices* services = GetWorld().GetService<eng::AppServices>())
        code = services->Preferences().GetString(kLanguageKey);
    m_code = code;
    textFont = code == "VN" ? VNFont : code == "RU" ? RUFont : ENFont;
    const LanguageTexts& column = LanguageColumn(code);
    for (std::size_t i = 0; i < LanguageTextCount; ++i) *Fields(static_cast<int>(i)) = std::string(column[i]);
}

std::string* GameManagerLanguage::Fields(int index) {
    // The order must match the columns of LanguageTexts: index 5 is TEXT_READY and the English
    // entry 5 is "Ready". The assertion below checks the count, not the order.
    std::string* fields[] = {
        &TEXT_BALLOON_MODE, &TEXT_BALLOON_SINGLE_MODE, &TEXT_BALLOON_TIMER_MODE, &TEXT_BALLOON_LEVEL_MODE,
        &TEXT_DART_MODE,    &TEXT_READY,               &TEXT_MENU,               &TEXT_HIGH_SCORE,
        &TEXT_YOUR_SCRORE,  &TEXT_ANGLE,               &TEXT_POWER,              &TEXT_CONGRATOLATION,
        &TEXT_EXCELLENT,    &TEXT_GREAT,               &TEXT_GOOD,               &TEXT_GAME_OVER,
        &TEXT_PAUSE,        &TEXT_NORMAL,              &TEXT_NEXT,
    };
    static_assert(sizeof(fields) / sizeof(fields[0]) == LanguageTextCount);
    return index >= 0 && index < static_cast<int>(LanguageTextCount) ? fields[index] : nullptr;
}

const std::string* GameManagerLanguage::TextOf(int typeText) const {
    return const_cast<GameManagerLanguage*>(this)->Fields(typeText);
}

std::string GameManagerLanguage::Label(std::string_view key) const {
    const LabelText* label = FindLabel(key);
    return std::string(label ? LabelIn(*label, m_code) : key);
}

std::string GameManagerLanguage::Localised(std::string_view key) {
    if (const GameManagerLanguage* language = Instance()) return language->Label(key);
    const LabelText* label = FindLabel(key);
    return std::string(label ? label->en : key);
}

std::string GameManagerLanguage::Shown(std::string_view text) {
    // "@SHOP" is looked up as "SHOP"; a lone "@" is no key and is shown unchanged.
    return IsLabelKey(text) ? Localised(text.substr(1)) : std::string(text);
}
