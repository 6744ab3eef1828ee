/*
 * Runs a countdown that spawns one spike each time it expires, then sets the animBack trigger once
 * the count is reached. Entry restarts both the counter and the wait, so a second visit begins
 * afresh.
 */
#include "enemies/BossRiseUp.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/TemplateField.h"
#include "engine/core/World.h"
#include "fighters/ElementRiseUp.h"

void BossRiseUp::DeclareFields(eng::BehaviourFields& fields) {
    fields.Add("prefabsRiseUp", TemplateField::Reader(prefabsRiseUp));
    fields.Add("timedelay", timedelay);
    fields.Add("countRiseUp", countRiseUp);
    fields.Add("animBack", animBack);
}

void BossRiseUp::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) {
    countime = 0;
    time = timedelay;
}

// With countRiseUp 3, the first three expiries spawn and the fourth sets the trigger. A missing
// prefab still advances the counter, so the state can end.
void BossRiseUp::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    eng::Object& owner = animator.GetObject();
    if (time > 0.0f) {
        time -= owner.GetWorld().GetTime().DeltaTime();
        return;
    }
    eng::Object* original = prefabsRiseUp.Get();
    if (countime < countRiseUp) {
        if (original) {
            // Set before Spawn so that the copy carries the boss's current x.
            if (auto* spike = original->GetComponent<ElementRiseUp>()) spike->pos = owner.GetTransform().Position().x;
            WriteThrowerDamage(animator, *original);
            const eng::Transform& stored = original->GetTransform();
            owner.GetWorld().Spawn(*original, stored.Position(), stored.Rotation());
        }
        countime += 1;
    } else {
        animator.SetTrigger(animBack);
    }
    time = timedelay;
}
