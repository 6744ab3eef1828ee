#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Marks a boss's fading state; it does nothing itself.
class BossFading : public eng::StateMachineBehaviour {};
