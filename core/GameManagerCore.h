#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Object;
}

// The stage's run keeper: what one run accumulates (score, kills, coins, the combo) and the
// operations fighters, pick-ups and projectiles call when something happens; it also tints
// the stage for the chosen background theme.
class GameManagerCore : public eng::Cloneable<GameManagerCore> {
public:
    static constexpr float kComboWindow = 4.0f;
    static constexpr float kPotionAmount = 40.0f;

    static GameManagerCore* Instance() { return instance.Get(); }

    eng::Ref<eng::Object> prefabsCoin;
    eng::Ref<eng::Object> prefabsHP;
    eng::Ref<eng::Object> prefabsMP;
    eng::Ref<eng::Object> prefabsIncrease;
    std::vector<eng::Color> colorCamera;
    std::vector<eng::Color> colorBG;
    std::vector<eng::Color> colorGrass;
    std::vector<eng::Color> colorGround;
    eng::Ref<eng::Object> effectSnow;
    std::vector<eng::Ref<eng::Object>> oBG;
    eng::Ref<eng::Object> oGrass;
    std::vector<eng::Ref<eng::Object>> oGround;
    eng::Ref<eng::Object> gate;
    int enemyDied = 0;
    int countEnemyDied = 0;
    int countBossDied = 0;
    int countGold = 0;
    int comboCnt = 0;
    float comboTimer = 0.0f;
    float score = 0.0f;

    virtual void AddScore(float scoreadd);
    virtual void AddGold(int goldadd);
    // 0 coin, 1 health potion, 2 mana potion, 3 stat scroll; any other type makes nothing.
    virtual void SpawnItem(glm::vec2 position, int type);
    virtual void HPPoision();
    virtual void MPPoision();
    virtual void ResetCombo();
    virtual void BossDied();

    void InstantGate();
    void KillAllEnemy();
    void LevelUp();
    // Started by the caller on itself: removes `other` after `time` seconds of game time.
    eng::Routine DestroyYourSelf(eng::Ref<eng::Object> other, float time);
    void ColorChange();
    // The slow-motion finish after the boss falls, ending with the exit gate.
    eng::Routine TimeScale();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ForTest();
    static eng::InstanceSlot<GameManagerCore> instance;
};
