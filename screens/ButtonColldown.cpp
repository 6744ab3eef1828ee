#include "screens/ButtonColldown.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ButtonColldown::Start() {
    if (timerText) timerText->text.clear();
    t = delay;
    if (bg) bg->fillAmount = 0.0f;
    if (btn) btn->onClick.AddListener([this] { TaskOnClick(); });
}

void ButtonColldown::TaskOnClick() {
    if (bg) bg->fillAmount = 1.0f;
    isClick = true;
    t = delay;
    if (btn) btn->interactable = false;
}

void ButtonColldown::Update() {}
