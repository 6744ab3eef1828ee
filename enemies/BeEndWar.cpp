/*
 * Calls NextLevelShow as the state is left, provided a GameMasterUI exists.
 */
#include "enemies/BeEndWar.h"

#include "screens/GameMasterUI.h"

void BeEndWar::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&) {
    if (GameMasterUI* master = GameMasterUI::Instance()) master->NextLevelShow();
}
