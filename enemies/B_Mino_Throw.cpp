/*
 * Counts frame time down while the state runs and spawns a copy of the template at an offset from
 * the owner.
 */
#include "enemies/B_Mino_Throw.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/TemplateField.h"
#include "engine/core/World.h"

void B_Mino_Throw::DeclareFields(eng::BehaviourFields& fields) {
    fields.Add("prefabsThrow", TemplateField::Reader(prefabsThrow));
    fields.Add("timedelay", timedelay);
    fields.Add("pos", pos);
}

void B_Mino_Throw::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) { timetemp = timedelay; }

void B_Mino_Throw::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    eng::Object& owner = animator.GetObject();
    timetemp -= owner.GetWorld().GetTime().DeltaTime();
    if (timetemp > 0.0f) return;
    // Restarted before the template is checked, so a missing template also waits ten seconds. With
    // timedelay 0.5, throws come at about 0.5 and 10.5 seconds.
    timetemp = kRepeat;
    const eng::Object* original = prefabsThrow.Get();
    if (!original) return;
    const glm::vec3 at = owner.GetTransform().Position();
    owner.GetWorld().Spawn(*original, {at.x + pos.x, at.y + pos.y, 0.0f});
}
