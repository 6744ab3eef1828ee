#include "achievements/Achievement.h"

#include <cstdio>

#include "achievements/AchievementLog.h"
#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "fighters/GameManagerTAM.h"

eng::InstanceSlot<Achievement> Achievement::instance;

void Achievement::Awake() { instance.Offer(*this); }

void Achievement::Start() {
    GameManagerData* record = GameManagerData::Instance();
    if (!record || !container || !prefabs) return;
    const std::vector<AchimentData>& rows = record->gameData.AchiementDatas;
    if (auto* rect = container->GetComponent<eng::RectTransform>())
        rect->sizeDelta = {kRowWidth, kRowHeight * static_cast<float>(rows.size())};
    for (const AchimentData& row : rows) {
        eng::Object* copy = GetWorld().Spawn(*prefabs, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), container.Get());
        if (auto* log = copy->GetComponent<AchievementLog>()) log->AcceptAchievement(row);
    }
    if (txtcntAchivement) {
        const GameManagerTAM* tam = GameManagerTAM::Instance();
        const float claimed = tam ? tam->cntAchivement : 0.0f;
        const float share = rows.empty() ? 0.0f : claimed / static_cast<float>(rows.size()) * 100.0f;
        char text[64];
        std::snprintf(text, sizeof text, "(Game Completion : %.2f%%)", share);
        txtcntAchivement->text = text;
    }
    Sort();
    // Keys and pad start on the top row's claim when it can be claimed (claimable rows sort
    // first), else on the panel's own first widget.
    eng::Object* top = container->Children().empty() ? nullptr : container->Child(0);
    const AchievementLog* first = top ? top->GetComponent<AchievementLog>() : nullptr;
    if (!first || !first->btn || !first->btn->interactable) return;
    if (eng::FocusScope* scope = eng::ScopeOf(*first->btn)) scope->firstSelected = first->btn.Get();
    // The rows are made as the panel opens, after the focus may have taken its place.
    if (auto* ui = GetWorld().GetSystem<eng::UiSystem>()) ui->Focus().SetFocus(first->btn.Get());
}

// Claimable rows move up to their place in questDone, claimed ones to the end; `count` says
// how many claimed rows have left their id's position already.
void Achievement::Sort() {
    if (!container) return;
    int count = 0;
    for (int i = 0; i < static_cast<int>(container->Children().size()); ++i) {
        for (std::size_t k = 0; k < questDone.size(); ++k) {
            if (questDone[k] != i) continue;
            if (eng::Object* row = container->Child(static_cast<std::size_t>(questDone[k] - count)))
                row->SetSiblingIndex(static_cast<int>(k));
            break;
        }
        for (int id : questAlreadyDone) {
            if (id != i) continue;
            if (eng::Object* row = container->Child(static_cast<std::size_t>(id - count))) {
                row->SetAsLastSibling();
                ++count;
            }
            break;
        }
    }
}
