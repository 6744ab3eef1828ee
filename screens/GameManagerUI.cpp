#include "screens/GameManagerUI.h"

#include "engine/core/Object.h"

eng::Ref<GameManagerUI> GameManagerUI::instance;

void GameManagerUI::Awake() {
    if (!instance) instance = this;
}

void GameManagerUI::Start() {}
void GameManagerUI::Update() {}
void GameManagerUI::RefreshScore() {}
void GameManagerUI::RefreshGold() {}
void GameManagerUI::RefreshHP() {}
void GameManagerUI::RefreshStat() {}
void GameManagerUI::RefreshCombo(bool, int) {}
void GameManagerUI::BeforeStartGame() {}
void GameManagerUI::GameInProgress() {}
void GameManagerUI::GameOver() {}
void GameManagerUI::ButtonDoor(bool) {}
void GameManagerUI::ButtonDoor2() {}
void GameManagerUI::ButtonNextLevel() {}
void GameManagerUI::ButtonHP() {}
void GameManagerUI::AddHPPotion() {}
void GameManagerUI::ButtonPause() {}
void GameManagerUI::SpawnText(glm::vec2, const std::string&, eng::Color, float, bool) {}
