/*
 * On each late update the bar is made active only while an object tagged "Boss" has a Characters
 * that is not dead.
 */
#include "screens/BossHealthBar.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "fighters/Characters.h"

void BossHealthBar::LateUpdate() {
    eng::Object* shown = bar.Get();
    if (!shown) return;
    const eng::Object* boss = GetWorld().FindWithTag("Boss");
    const Characters* fighter = boss ? boss->GetComponent<Characters>() : nullptr;
    const bool alive = fighter && !fighter->isDead();
    if (shown->ActiveSelf() != alive) shown->SetActive(alive);
}
