/*
 * Sets the player's air-attack flag, which Player::HandleMovement clears on the ground.
 */
#include "fighters/JumpAttack.h"

#include "fighters/Player.h"

void JumpAttack::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) {
    if (Player* player = Player::Instance()) player->jumpAttack = true;
}
