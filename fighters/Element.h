#pragma once
#include "fighters/Arrow.h"

// A thrown blade: it flies like an arrow but keeps its angle, shows after `timerActive`,
// and sticks in a sliding player too (a slide does not pass it).
class Element : public eng::Cloneable<Element, Arrow> {
public:
    float timerActive = 0.0f;

    void Update() override {}

protected:
    float ShowDelay() const override { return timerActive; }
    bool PassesSlidingPlayer() const override { return false; }
};
