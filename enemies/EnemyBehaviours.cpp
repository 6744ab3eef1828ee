/*
 * Registers the enemies' state behaviours under the strings that controller data uses. Those
 * strings must keep matching the data even if a class is renamed, and a new state needs its own
 * line.
 */
#include "enemies/EnemyBehaviours.h"

#include "enemies/BeCameraShake.h"
#include "enemies/Enemy_Attack.h"
#include "enemies/Enemy_Idle.h"
#include "enemies/Enemy_Move.h"
#include "enemies/Enemy_Throw.h"
#include "engine/anim/BehaviourRegistry.h"

void RegisterEnemyBehaviours() {
    using eng::BehaviourRegistry;
    BehaviourRegistry::Register<Enemy_Attack>("Enemy_Attack");
    BehaviourRegistry::Register<BeCameraShake>("BeCameraShake");
    BehaviourRegistry::Register<Enemy_Idle>("Enemy_Idle");
    BehaviourRegistry::Register<Enemy_Move>("Enemy_Move");
    BehaviourRegistry::Register<Enemy_Throw>("Enemy_Throw");
}
