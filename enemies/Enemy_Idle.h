#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Marks an enemy's resting state.
class Enemy_Idle : public eng::StateMachineBehaviour {};
