#include "core/PlayerBorn.h"

#include <algorithm>

#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "fighters/Player.h"

namespace {
// One-way platforms find the player by this name, whatever its template is called.
constexpr const char* kPlayerName = "Player";
constexpr int kSelectedFighterSlot = 9;
}  // namespace

void PlayerBorn::Start() {
    if (!characterPrefabs.empty()) {
        int type = 0;
        if (GameManagerData* data = GameManagerData::Instance()) type = data->GetEquip(kSelectedFighterSlot);
        type = std::clamp(type, 0, static_cast<int>(characterPrefabs.size()) - 1);
        if (characterPrefabs[type]) playerPrefab = characterPrefabs[type];
    }
    BornPlayer();
}

void PlayerBorn::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    rebornTimer -= dt;
    if (!playerInstance) {
        rebornTimer -= dt;
        if (rebornTimer <= 0.0f) BornPlayer();
    }
    // A player born this frame has not had its set-up yet: no maximum health, and a health
    // of 0 that does not mean it died.
    Player* player = Player::Instance();
    if (player && player->healthStat.MaxVal() > 0.0f && player->isDead() && GameMenu) GameMenu->SetActive(true);
}

void PlayerBorn::BornPlayer() {
    rebornTimer = kRebornDelay;
    if (!playerPrefab) return;
    eng::Object* player = GetWorld().Spawn(*playerPrefab, GetTransform().Position());
    player->SetName(kPlayerName);
    playerInstance = player;
}
