#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Characters;

// Keeps the small health bar over an enemy readable: the same size and the right way round
// whichever way the fighter faces and however big it is drawn, just above its figure. It
// goes with the fighter's death rather than show an empty bar over the fading body.
class OverheadBar : public eng::Cloneable<OverheadBar> {
public:
    eng::Ref<Characters> fighter;   // the fighter whose root carries the bar
    float figureTop = 2.1f;         // the figure's top, in the fighter's own units
    float above = 0.35f;            // world units from there to the bar's centre
    float unitsPerCanvas = 0.01f;   // world units per canvas unit

    void LateUpdate() override;
};
