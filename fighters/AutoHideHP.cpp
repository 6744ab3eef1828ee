/*
 * Counts `t` down while the bar is active and hides it at zero; each ActiveObj call restarts the
 * full `timehide`.
 */
#include "fighters/AutoHideHP.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

void AutoHideHP::ActiveObj() {
    t = timehide;
    if (eng::Object* bar = obj.Get()) bar->SetActive(true);
}

void AutoHideHP::Start() { t = timehide; }

void AutoHideHP::Update() {
    eng::Object* bar = obj.Get();
    if (!bar || !bar->ActiveSelf()) return;
    t -= GetWorld().GetTime().DeltaTime();
    if (t <= 0.0f) bar->SetActive(false);
}
