/*
 * Passes the owner's x scale to GotoPlay every frame; on exit it zeroes both velocity components,
 * so no walking speed carries over.
 */
#include "enemies/BossMove.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/Boss.h"
#include "engine/physics/Rigidbody2D.h"

void BossMove::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (Boss* boss = OwnerOf<Boss>(animator)) boss->GotoPlay(OwnerScaleX(animator));
}

void BossMove::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (auto* body = OwnerOf<eng::Rigidbody2D>(animator)) body->SetVelocity({0.0f, 0.0f});
}
