/*
 * Enters the fighters' state behaviour types in the engine's BehaviourRegistry, each under a
 * string that matches its class name. The types share no data here, and the single function does
 * nothing but register. What each behaviour does on entering or leaving a state lives in its own
 * class.
 */
#include "fighters/FighterBehaviours.h"

#include "engine/anim/BehaviourRegistry.h"
#include "fighters/AttackBehaviour.h"
#include "fighters/BeChangeTag.h"
#include "fighters/BeDestroyObject.h"
#include "fighters/BeInstantPrefabs.h"
#include "fighters/BePlaySound.h"
#include "fighters/BePlayerSkill.h"
#include "fighters/BeStopVelocityEnter.h"
#include "fighters/ClimbBehaviour.h"
#include "fighters/Dame_behaviour.h"
#include "fighters/HiddenObject.h"
#include "fighters/IdleBehaviour.h"
#include "fighters/IgnoreColliderEnter.h"
#include "fighters/JumpAttack.h"
#include "fighters/JumpBehaviour.h"
#include "fighters/LandingBehaviour.h"
#include "fighters/RevertColliderExit.h"
#include "fighters/SlideBehaviour.h"
#include "fighters/Weaponchange.h"

void RegisterFighterBehaviours() {
    using eng::BehaviourRegistry;
    // The compiler checks the type but not the string. Renaming a class therefore leaves its
    // registered name as it was, and a misspelt name still builds.
    BehaviourRegistry::Register<AttackBehaviour>("AttackBehaviour");
    BehaviourRegistry::Register<JumpBehaviour>("JumpBehaviour");
    BehaviourRegistry::Register<SlideBehaviour>("SlideBehaviour");
    BehaviourRegistry::Register<IdleBehaviour>("IdleBehaviour");
    BehaviourRegistry::Register<JumpAttack>("JumpAttack");
    BehaviourRegistry::Register<Weaponchange>("Weaponchange");
    BehaviourRegistry::Register<BePlayerSkill>("BePlayerSkill");
    BehaviourRegistry::Register<BeStopVelocityEnter>("BeStopVelocityEnter");
    BehaviourRegistry::Register<IgnoreColliderEnter>("IgnoreColliderEnter");
    BehaviourRegistry::Register<RevertColliderExit>("RevertColliderExit");
    // Acts when its state is left, whereas IdleBehaviour and IgnoreColliderEnter act when theirs
    // is entered.
    BehaviourRegistry::Register<HiddenObject>("HiddenObject");
    BehaviourRegistry::Register<BeChangeTag>("BeChangeTag");
    BehaviourRegistry::Register<BePlaySound>("BePlaySound");
    BehaviourRegistry::Register<BeInstantPrefabs>("BeInstantPrefabs");
    BehaviourRegistry::Register<BeDestroyObject>("BeDestroyObject");
    BehaviourRegistry::Register<LandingBehaviour>("LandingBehaviour");
    // This class overrides nothing, yet it is registered by name like the others.
    BehaviourRegistry::Register<ClimbBehaviour>("ClimbBehaviour");
    BehaviourRegistry::Register<Dame_behaviour>("Dame_behaviour");
}
