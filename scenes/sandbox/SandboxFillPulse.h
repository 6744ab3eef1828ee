#pragma once
#include "engine/core/Component.h"

// Swings the fill of the image on its object between empty and full, in game time, so the
// fill bar can be seen moving (and stopping when time stops).
class SandboxFillPulse : public eng::Cloneable<SandboxFillPulse> {
public:
    float period = 4.0f;

    void Update() override;
};
