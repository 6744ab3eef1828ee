/*
 * Turns one animation state into one throw or a volley. Entering orders launch 0 and resets
 * `countime`, which then holds the index of the last launch ordered. Updates continue from there.
 */
#include "enemies/Enemy_Throw.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/Enemy.h"
#include "enemies/TemplateField.h"
#include "enemies/ThrowAim.h"

void Enemy_Throw::DeclareFields(eng::BehaviourFields& fields) {
    fields.Add("prefabsThrow", TemplateField::Reader(prefabsThrow));
    fields.Add("timedelay", timedelay);
    fields.Add("isArrow", isArrow);
    fields.Add("arrowFroce", arrowFroce);
    fields.Add("countArrow", countArrow);
    fields.Add("arrowVertical", arrowVertical);
}

void Enemy_Throw::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    countime = 0;
    Order(animator, 0);
}

void Enemy_Throw::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    // With `countArrow` 3 the updates order arrows 1, 2 and 3, so four fly in all.
    if (!isArrow || countime >= countArrow) return;
    countime += 1;
    Order(animator, countime);
}

void Enemy_Throw::Order(eng::Animator& animator, int k) {
    Enemy* enemy = OwnerOf<Enemy>(animator);
    eng::Object* projectile = prefabsThrow.Get();
    if (!enemy || !projectile) return;
    // Velocity and damage go onto the template before the routine starts, since the copies are
    // made from it.
    if (isArrow) AimVolleyArrow(*projectile, arrowFroce, OwnerScaleX(animator), k, arrowVertical);
    WriteThrowerDamage(animator, *projectile);
    enemy->StartRoutine(enemy->Spawmer(timedelay, prefabsThrow));
}
