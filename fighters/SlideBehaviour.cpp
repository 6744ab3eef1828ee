/*
 * Switches the player's slide flag with the animation state, while Player::HandleMovement turns
 * that flag into speed.
 */
#include "fighters/SlideBehaviour.h"

#include "data/GameManagerAudio.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/AttachTo.h"
#include "fighters/Player.h"

void SlideBehaviour::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (Player* player = Player::Instance()) player->isSlide = true;
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("PlayDash01");
    eng::Object* effect = dasheffect.Get();
    if (!effect) return;
    eng::Object& owner = animator.GetObject();
    // Set on the template before spawning, so that the copy appears at the fighter's scale.
    effect->GetTransform().localScale = owner.GetTransform().localScale;
    eng::Object* copy =
        owner.GetWorld().Spawn(*effect, owner.GetTransform().Position() + glm::vec3(0.0f, -0.5f, 0.0f));
    // The trail's second part travels with the fighter; the rest stays where the slide began.
    if (eng::Object* trail = copy->Child(1)) AttachTo(*trail, owner);
}

void SlideBehaviour::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (Player* player = Player::Instance()) player->isSlide = false;
    // A slide press made during the slide would otherwise stay set and could start another one.
    animator.ResetTrigger("slide");
    // Drops the vertical freeze that HandleMovement set; left in place, it would hold the fighter
    // at this height.
    if (auto* body = animator.GetObject().GetComponent<eng::Rigidbody2D>())
        body->SetConstraints(eng::Constraints2D::kFreezeRotation);
}
