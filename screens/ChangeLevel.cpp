#include "screens/ChangeLevel.h"

#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameMasterUI.h"

namespace {
constexpr float kGlide = 0.1f;  // share of the way covered each frame
}

void ChangeLevel::Start() {
    if (menuContainer) menuContainer->anchoredPosition = glm::vec2(0.0f);
}

void ChangeLevel::Update() {
    if (menuContainer)
        menuContainer->anchoredPosition = glm::mix(menuContainer->anchoredPosition, MenuPosition, kGlide);
    if (btnLeft) btnLeft->SetActive(pos > 0);
    if (btnRight) btnRight->SetActive(LastPage() > pos);
}

void ChangeLevel::ButtonLeftorRight(bool left) {
    if (left) {
        if (pos == 0) return;
        pos -= 1;
    } else {
        if (LastPage() == pos) return;
        pos += 1;
    }
    MenuPosition = glm::vec2(-kPageWidth * static_cast<float>(pos), 0.0f);
}

int ChangeLevel::LastPage() const {
    GameManagerData* data = GameManagerData::Instance();
    const int count = data ? static_cast<int>(data->levelMap.size()) : 0;
    // The page of the last level: with exactly 15 or 30 levels a plain division would offer
    // an empty page after the full one.
    return count > 0 ? (count - 1) / GameMasterUI::kLevelsPerPage : 0;
}
