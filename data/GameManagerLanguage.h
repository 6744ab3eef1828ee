#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

// Picks the label language once, when created: the stored code, or on first start the
// system's language, and fills the text fields and the font that labels take.
class GameManagerLanguage : public eng::Cloneable<GameManagerLanguage> {
public:
    static GameManagerLanguage* Instance() { return instance.Get(); }
    static constexpr const char* kLanguageKey = "Language";

    // Fonts are asset paths of TrueType files.
    std::string textFont;
    std::string ENFont;
    std::string RUFont;
    std::string VNFont;

    std::string TEXT_BALLOON_MODE;
    std::string TEXT_BALLOON_SINGLE_MODE;
    std::string TEXT_BALLOON_TIMER_MODE;
    std::string TEXT_BALLOON_LEVEL_MODE;
    std::string TEXT_DART_MODE;
    std::string TEXT_READY;
    std::string TEXT_MENU;
    std::string TEXT_HIGH_SCORE;
    std::string TEXT_YOUR_SCRORE;
    std::string TEXT_ANGLE = "Angle";
    std::string TEXT_POWER = "Power";
    std::string TEXT_CONGRATOLATION = "Congratulation";
    std::string TEXT_EXCELLENT = "Excellent";
    std::string TEXT_GREAT = "Great";
    std::string TEXT_GOOD = "Good";
    std::string TEXT_GAME_OVER = "Game Over";
    std::string TEXT_PAUSE = "Pause";
    std::string TEXT_NORMAL = "Normal";
    std::string TEXT_NEXT = "Next";

    void Awake() override;
    void LanguageLoad();

    // The text field of a label kind (0 to 18), or null for any other value.
    const std::string* TextOf(int typeText) const;
    // One of our own labels (data/LabelTexts) in the loaded language; an unknown key shows
    // as itself, so a missing label is seen on screen rather than left blank.
    std::string Label(std::string_view key) const;
    // The same through the instance; English while there is none.
    static std::string Localised(std::string_view key);
    // A text as the player sees it: "@KEY" is the label KEY, any other text stays as it is.
    static std::string Shown(std::string_view text);

private:
    std::string* Fields(int index);
    std::string m_code;  // the code LanguageLoad last read
    static eng::InstanceSlot<GameManagerLanguage> instance;
};
