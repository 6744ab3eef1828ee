/*
 * Spawns one copy of the template on state entry, at the fighter's `spawner` or, without one, at
 * the owner's own position. The copy can be tinted and attached to the owner.
 */
#include "fighters/BeInstantPrefabs.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "fighters/AttachTo.h"
#include "fighters/Characters.h"

void BeInstantPrefabs::DeclareFields(eng::BehaviourFields& fields) {
    fields.Add("isParticle", isParticle);
    fields.Add("c", c);
    fields.Add("isChild", isChild);
}

void BeInstantPrefabs::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    eng::Object* effect = prefabsInstant.Get();
    if (!effect) return;
    eng::Object& owner = animator.GetObject();
    // The colour goes onto the template before Spawn, so the template keeps it for later spawns
    // too.
    if (isParticle)
        if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->settings.SetStartColor(c);
    auto* fighter = owner.GetComponent<Characters>();
    const eng::Object* point = fighter ? fighter->spawner.Get() : nullptr;
    const glm::vec3 where = point ? point->GetTransform().Position() : owner.GetTransform().Position();
    eng::Object* copy = owner.GetWorld().Spawn(*effect, where);
    if (isChild) AttachTo(*copy, owner);
}
