#include "enemies/EnemyBornV2.h"

#include "core/GM_CORE.h"

eng::InstanceSlot<EnemyBornV2, eng::SlotPolicy::LastCreatedWins> EnemyBornV2::instance;

void EnemyBornV2::Awake() { instance.Offer(*this); }

void EnemyBornV2::Start() {
    if (GM_CORE* core = GM_CORE::Instance()) currentLevel = core->CurrentGameLevel;
    timeForNextEnemy = 0.0f;
    currentWave = 0;
    enough = true;
}
