/*
 * Fills the result screen in one pass when it starts: hides the HUD objects, reads the score from
 * the HUD's label, raises the high score if this run beat it, then writes the labels and saves.
 */
#include "screens/GameOver.h"

#include <cstdlib>
#include <string>

#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "screens/GameMasterUI.h"

eng::InstanceSlot<GameOver> GameOver::instance;

namespace {
void Show(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void GameOver::Awake() {
    instance.Offer(*this);
}

void GameOver::Start() {
    for (const auto& object : HideUI)
        if (object) object->SetActive(false);

    const std::string shown = Score ? Score->text : std::string();
    // atoi reads the leading whole number and gives 0 for empty or non-numeric text, so "120"
    // becomes 120 and a missing label counts as 0.
    score = std::atoi(shown.c_str());

    GameManagerData* data = GameManagerData::Instance();
    highscore = data ? data->GetHighScore() : 0;
    // An equal score leaves the stored record alone.
    if (score > highscore) {
        highscore = score;
        if (data) data->SetHighScore(score);
    }

    Show(YourScore, shown);
    if (const GameManagerCore* run = GameManagerCore::Instance()) {
        Show(EnemyKill, std::to_string(run->countEnemyDied));
        Show(BossKill, std::to_string(run->countBossDied));
        Show(GoldEarn, std::to_string(run->countGold));
    }
    Show(HighScore, std::to_string(highscore));
    if (GameMasterUI* master = GameMasterUI::Instance()) master->ButtonMoreGame(true);
    // Saving comes last, after SetHighScore has been called.
    if (data) data->WriteData();
}
