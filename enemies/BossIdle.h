#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Marks a boss's idle state; it does nothing itself.
class BossIdle : public eng::StateMachineBehaviour {};
