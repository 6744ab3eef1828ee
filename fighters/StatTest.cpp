/*
 * Keeps a bounded number and its bar in step; SetCurrentVal clamps against maxVal, so a new
 * maximum has to be set first.
 */
#include "fighters/StatTest.h"

#include <algorithm>

#include "fighters/BarScript.h"

void StatTest::SetCurrentVal(float value) {
    currentVal = std::clamp(value, 0.0f, maxVal);
    if (BarScript* shown = bar.Get()) shown->SetValue(currentVal);
}

void StatTest::SetMaxVal(float value) {
    maxVal = value;
    if (BarScript* shown = bar.Get()) shown->MaxValue = value;
}

void StatTest::Initialize(float health) {
    maxVal = health;
    currentVal = health;
    SetMaxVal(maxVal);
    SetCurrentVal(currentVal);
}
