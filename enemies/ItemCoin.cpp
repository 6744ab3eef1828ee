/*
 * Gives each coin a random even scale once the shared pick-up set-up has run, and on collection
 * adds one to both the gold and the `countGold` tally.
 */
#include "enemies/ItemCoin.h"

#include "core/GameManagerCore.h"
#include "data/GameManagerAudio.h"
#include "engine/core/World.h"

void ItemCoin::Start() {
    Items::Start();
    const float q = GetWorld().GetRandom().Range(0.8f, 1.0f);
    GetTransform().localScale = {q, q, 1.0f};
}

void ItemCoin::Obtained(eng::Collider2D&) {
    if (GameManagerCore* core = GameManagerCore::Instance()) {
        core->AddGold(1);
        core->countGold += 1;
    }
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("CoinHit");
    ShowText("+1 Gold");
}
