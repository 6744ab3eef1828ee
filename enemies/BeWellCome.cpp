#include "enemies/BeWellCome.h"

#include "core/CameraFollow.h"
#include "enemies/BehaviourOwner.h"
#include "engine/core/Trace.h"
#include "fighters/Characters.h"

void BeWellCome::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    GM_CORE* core = GM_CORE::Instance();
    if (!core) return;
    temp = core->CurrentStatus();
    core->SetStatus(GM_CORE::GameStatus::Watching);
    eng::Trace::Emit("boss_entrance_begun",
                     {{"object", animator.GetObject().Name()}, {"status", GM_CORE::StatusName(temp)}});
}

void BeWellCome::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (CameraFollow* camera = CameraFollow::Instance()) camera->followPlayer = true;
    GM_CORE* core = GM_CORE::Instance();
    // Only the entrance's own hold is lifted: a status that moved on meanwhile (the player
    // died, the boss was killed) stays, or the fight could never end.
    if (core && core->CurrentStatus() == GM_CORE::GameStatus::Watching) core->SetStatus(temp);
    if (Characters* fighter = OwnerOf<Characters>(animator)) fighter->canMove = true;
    eng::Trace::Emit("boss_entrance_ended",
                     {{"object", animator.GetObject().Name()},
                      {"status", core ? GM_CORE::StatusName(core->CurrentStatus()) : "none"}});
}
