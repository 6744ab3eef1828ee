#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

// The result screen shown when the player dies: this run's score, kills and coins, and the
// best score, which it keeps and saves.
class GameOver : public eng::Cloneable<GameOver> {
public:
    static GameOver* Instance() { return instance.Get(); }

    eng::Ref<eng::Text> Score;  // the HUD's score label: read, never written
    eng::Ref<eng::Text> HighScore;
    eng::Ref<eng::Text> YourScore;
    eng::Ref<eng::Text> EnemyKill;
    eng::Ref<eng::Text> BossKill;
    eng::Ref<eng::Text> GoldEarn;
    std::vector<eng::Ref<eng::Object>> HideUI;  // hidden when the result screen opens
    int highscore = 0;
    int score = 0;

    void Awake() override;
    // The result steps run once, when the panel first becomes active.
    void Start() override;

private:
    static eng::InstanceSlot<GameOver> instance;
};
