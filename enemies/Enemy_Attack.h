#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Marks an enemy's attack state; the state's clip and its other behaviours do the work.
class Enemy_Attack : public eng::StateMachineBehaviour {};
