/*
 * Zeroes two fields on the shared Player instance, whichever object the animator belongs to.
 */
#include "fighters/IdleBehaviour.h"

#include "fighters/Player.h"

void IdleBehaviour::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) {
    Player* player = Player::Instance();
    if (!player) return;
    player->attackCombo = 0;
    player->jump = 0;
}
