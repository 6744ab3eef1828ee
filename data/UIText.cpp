/*
 * Fills the object's text widget from the language manager, leaving it untouched when either is
 * absent.
 */
#include "data/UIText.h"

#include "data/GameManagerLanguage.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

void UIText::Start() { Apply(); }

void UIText::Apply() {
    GameManagerLanguage* language = GameManagerLanguage::Instance();
    eng::Text* widget = GetObject().GetComponent<eng::Text>();
    if (!language || !widget) return;
    // An own label returns early, so the widget's font stays and yourText is ignored.
    if (!label.empty()) {
        widget->text = language->Label(label);
        return;
    }
    if (!language->textFont.empty()) widget->font = language->textFont;
    if (const std::string* text = language->TextOf(static_cast<int>(yourText))) widget->text = *text;
}
