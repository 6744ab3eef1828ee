/*
 * Orders projectiles by writing aim and damage onto the shared template, then starting a delayed
 * spawn on the boss. Entry orders projectile 0, and updates order the rest of a volley, one a
 * frame. The volley and the counting mode share countime and its limit countArrow.
 */
#include "enemies/BossThrow.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/Boss.h"
#include "enemies/TemplateField.h"
#include "enemies/ThrowAim.h"
#include "engine/core/World.h"

void BossThrow::DeclareFields(eng::BehaviourFields& fields) {
    fields.Add("prefabsThrow", TemplateField::Reader(prefabsThrow));
    fields.Add("timedelay", timedelay);
    fields.Add("isArrow", isArrow);
    fields.Add("arrowFroce", arrowFroce);
    fields.Add("countArrow", countArrow);
    fields.Add("arrowVertical", arrowVertical);
    fields.Add("usedCount", usedCount);
}

void BossThrow::RefreshDamage(eng::Animator& animator) {
    if (eng::Object* original = prefabsThrow.Get()) WriteThrowerDamage(animator, *original);
}

// Template values go in before the routine starts, but the copy is made after the wait, so later
// writes to the template reach it too.
void BossThrow::Launch(eng::Animator& animator, int k) {
    eng::Object* original = prefabsThrow.Get();
    if (!original) return;
    if (isArrow) AimVolleyArrow(*original, arrowFroce, OwnerScaleX(animator), k, arrowVertical);
    RefreshDamage(animator);
    if (Boss* boss = OwnerOf<Boss>(animator)) boss->StartRoutine(boss->Spawmer(timedelay, prefabsThrow));
}

void BossThrow::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    countime = 0;
    time = timedelay;
    Launch(animator, 0);
}

void BossThrow::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    // With countArrow 2, entry orders arrow 0 and the next two updates order arrows 1 and 2, three
    // in all.
    if (isArrow && countime < countArrow) {
        countime += 1;
        Launch(animator, countime);
    }
    if (!usedCount) return;
    if (time <= 0.0f) {
        time = timedelay;
        if (countime < countArrow) {
            countime += 1;
            RefreshDamage(animator);
        }
    } else {
        time -= animator.GetObject().GetWorld().GetTime().DeltaTime();
    }
}
