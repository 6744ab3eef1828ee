#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

// The HUD's kill counter: enemies killed in this run, as the run keeper counts them.
class KillCounter : public eng::Cloneable<KillCounter> {
public:
    eng::Ref<eng::Text> label;

    void Update() override;

private:
    int m_shown = -1;
};
