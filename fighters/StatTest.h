#pragma once
#include "engine/core/Ref.h"

class BarScript;

// A bounded value (health or mana) bound to a fill bar: every change is clamped and shown.
class StatTest {
public:
    eng::Ref<BarScript> bar;
    float maxVal = 0.0f;
    float currentVal = 0.0f;

    float CurrentVal() const { return currentVal; }
    // Clamps to 0..maxVal, stores, and moves the bar.
    void SetCurrentVal(float value);
    float MaxVal() const { return maxVal; }
    void SetMaxVal(float value);

    // Maximum and current both become `health`, through the setters so the bar follows.
    void Initialize(float health);
};
