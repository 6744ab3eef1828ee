#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Marks a state; it does nothing itself.
class ClimbBehaviour : public eng::StateMachineBehaviour {};
