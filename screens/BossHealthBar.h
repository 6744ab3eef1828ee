#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// Shows the boss's health bar at the top of the screen while a boss is on the stage and
// alive; the boss's health drives the bar itself (its health stat is bound to it).
class BossHealthBar : public eng::Cloneable<BossHealthBar> {
public:
    eng::Ref<eng::Object> bar;

    void LateUpdate() override;
};
