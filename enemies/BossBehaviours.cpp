/*
 * Fills the engine's behaviour registry with the boss state classes, pairing each class with a
 * string key. Nothing else happens here: the states run later, when an animator enters, updates or
 * leaves them.
 */
#include "enemies/BossBehaviours.h"

#include "enemies/B_Mino_Throw.h"
#include "enemies/BeEndWar.h"
#include "enemies/BeResetBool.h"
#include "enemies/BeWellCome.h"
#include "enemies/BossAttack.h"
#include "enemies/BossDame.h"
#include "enemies/BossFading.h"
#include "enemies/BossIdle.h"
#include "enemies/BossJump.h"
#include "enemies/BossMove.h"
#include "enemies/BossRiseUp.h"
#include "enemies/BossSlide.h"
#include "enemies/BossTeleport.h"
#include "enemies/BossThrow.h"
#include "enemies/BossThrowBack.h"
#include "engine/anim/BehaviourRegistry.h"

void RegisterBossBehaviours() {
    using eng::BehaviourRegistry;
    // The string, not the C++ type name, is the key that controller data has to match. Renaming a
    // class therefore leaves existing data working as long as its string stays as it is, and a new
    // boss state needs its own line here.
    BehaviourRegistry::Register<BossAttack>("BossAttack");
    BehaviourRegistry::Register<BossDame>("BossDame");
    BehaviourRegistry::Register<BeResetBool>("BeResetBool");
    BehaviourRegistry::Register<BossFading>("BossFading");
    BehaviourRegistry::Register<BossIdle>("BossIdle");
    BehaviourRegistry::Register<BossJump>("BossJump");
    BehaviourRegistry::Register<BossMove>("BossMove");
    BehaviourRegistry::Register<BossRiseUp>("BossRiseUp");
    BehaviourRegistry::Register<BossSlide>("BossSlide");
    BehaviourRegistry::Register<BossTeleport>("BossTeleport");
    BehaviourRegistry::Register<BossThrow>("BossThrow");
    BehaviourRegistry::Register<BossThrowBack>("BossThrowBack");
    BehaviourRegistry::Register<B_Mino_Throw>("B_Mino_Throw");
    BehaviourRegistry::Register<BeEndWar>("BeEndWar");
    BehaviourRegistry::Register<BeWellCome>("BeWellCome");
}
