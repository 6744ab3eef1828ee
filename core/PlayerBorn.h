#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Object;
}  // namespace eng

// Puts the player into the stage, brings a new one when the old one has gone, and shows
// the game-over menu once the player is dead.
class PlayerBorn : public eng::Cloneable<PlayerBorn> {
public:
    static constexpr float kRebornDelay = 3.0f;

    eng::Ref<eng::Object> playerPrefab;
    eng::Ref<eng::Object> GameMenu;
    eng::Ref<eng::Image> healthBar;
    eng::Ref<eng::Object> playerInstance;
    float rebornTimer = kRebornDelay;
    // One template per fighter type (0 swordsman, 1 spearman); when set, the record's choice
    // picks `playerPrefab` at first run.
    std::vector<eng::Ref<eng::Object>> characterPrefabs;

    void BornPlayer();

    void Start() override;
    void Update() override;
};
