#include "data/UIText.h"

#include "data/GameManagerLanguage.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

void UIText::Start() { Apply(); }

void UIText::Apply() {
    GameManagerLanguage* language = GameManagerLanguage::Instance();
    eng::Text* label = GetObject().GetComponent<eng::Text>();
    if (!language || !label) return;
    if (!language->textFont.empty()) label->font = language->textFont;
    if (const std::string* text = language->TextOf(static_cast<int>(yourText))) label->text = *text;
}
