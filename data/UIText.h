#pragma once
#include <string>

#include "engine/core/Component.h"

// A label that takes its font and text from the language manager when it first runs.
class UIText : public eng::Cloneable<UIText> {
public:
    enum class TypeText : int {
        TEXT_BALLOON_MODE, TEXT_BALLOON_SINGLE_MODE, TEXT_BALLOON_TIMER_MODE, TEXT_BALLOON_LEVEL_MODE,
        TEXT_DART_MODE, TEXT_READY, TEXT_MENU, TEXT_HIGH_SCORE, TEXT_YOUR_SCRORE, TEXT_ANGLE,
        TEXT_POWER, TEXT_CONGRATOLATION, TEXT_EXCELLENT, TEXT_GREAT, TEXT_GOOD, TEXT_GAME_OVER,
        TEXT_PAUSE, TEXT_NORMAL, TEXT_NEXT,
    };

    TypeText yourText = TypeText::TEXT_READY;
    // One of our own labels (data/LabelTexts) instead of a label kind, when not empty. It
    // keeps the font its screen gave it: both game fonts cover the three scripts.
    std::string label;

    void Start() override;
    // Takes the manager's font and text now: when the label first runs, and again when the
    // player picks another language.
    void Apply();
};
