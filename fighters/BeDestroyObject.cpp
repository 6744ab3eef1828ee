/*
 * Spawns `countPrefabs` effects at the owner's position, then destroys the owner on state entry.
 */
#include "fighters/BeDestroyObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

void BeDestroyObject::DeclareFields(eng::BehaviourFields& fields) {
    fields.Add("countPrefabs", countPrefabs);
}

void BeDestroyObject::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    eng::Object& owner = animator.GetObject();
    eng::World& world = owner.GetWorld();
    if (eng::Object* effect = prefabsEffect.Get()) {
        // The template itself is turned before spawning. Effects are two units apart: a count of 3
        // gives heights 0, 2 and 4.
        effect->GetTransform().SetRotation(owner.GetTransform().Rotation());
        for (int i = 0; i < countPrefabs; ++i)
            world.Spawn(*effect, owner.GetTransform().Position() + glm::vec3(0.0f, 2.0f * i, 0.0f));
    }
    world.Destroy(&owner);
}
