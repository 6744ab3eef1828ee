#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
class UiSprite;
}  // namespace eng

// The stage's heads-up display and its buttons: counters, potions, the next-wave button and
// banners, the door button, pause with the stats panel, the combo display, the game-over
// panel, and the floating texts that rise over fighters.
class GameManagerUI : public eng::Cloneable<GameManagerUI> {
public:
    static GameManagerUI* Instance() { return instance.Get(); }

    eng::Ref<eng::Object> uiStatPannel;
    eng::Ref<eng::Text> strText;
    eng::Ref<eng::Text> agiText;
    eng::Ref<eng::Text> vitText;
    eng::Ref<eng::Text> engText;
    eng::Ref<eng::Text> scoreText;
    eng::Ref<eng::Text> goldText;
    eng::Ref<eng::Object> btnNextLevel;
    eng::Ref<eng::Object> btnDoor;
    eng::Ref<eng::Object> btnPause;
    eng::Ref<eng::Image> btnPauseIcon;  // the pause button's picture, which toggles
    eng::Ref<eng::Text> btnHPText;
    eng::Ref<eng::Object> btnHPImage;
    eng::Ref<eng::Object> panStat;
    eng::Ref<eng::Object> panGameOver;
    std::shared_ptr<eng::UiSprite> imgPauseActive;
    std::shared_ptr<eng::UiSprite> imgPauseDeactive;
    eng::Ref<eng::Object> textStage;     // parent of the wave banners
    eng::Ref<eng::Object> prefabText;    // wave banner; its own text widget holds the text
    eng::Ref<eng::Object> prefabTextUp;  // floating text; text on the first child of its first child
    eng::Ref<eng::Object> textCombo;     // animated; its first child carries the count
    std::string fNormal;
    std::string fCrit;
    eng::Ref<eng::Button> btnMenu;
    eng::Ref<eng::Button> btnMenu2;
    eng::Ref<eng::Button> btnRestart;
    bool pause = false;
    float str = 0.0f;
    float agi = 0.0f;
    float vit = 0.0f;
    float eng = 0.0f;
    int HPPotion = 0;

    static constexpr int kMaxPotions = 5;

    virtual void RefreshScore();
    virtual void RefreshGold();
    void RefreshHP();
    void RefreshStat();
    virtual void RefreshCombo(bool active, int cnt);
    virtual void BeforeStartGame();
    virtual void GameInProgress();
    virtual void GameOver();
    virtual void ButtonDoor(bool state);
    virtual void ButtonDoor2();
    virtual void ButtonNextLevel();
    virtual void ButtonHP();
    void AddHPPotion();
    void ButtonPause();
    virtual void SpawnText(glm::vec2 position, const std::string& text, eng::Color c, float size, bool crit);

    void Awake() override;
    void Start() override;
    // The pause action (Esc, the pad's Start) toggles the pause.
    void Update() override;

private:
    // The pieces of the stage run that the HUD reads or asks for.
    float RunScore() const;
    void DrinkPotion();
    void StopCameraFollow();

    static eng::InstanceSlot<GameManagerUI> instance;
    std::uint64_t m_pausedAtFrame = ~std::uint64_t{0};  // the frame of the last pause toggle
};
