/*
 * Maps a sine of game time onto a fill of 0 to 1; with period 4 it is 0.5 at 0 s, 1 at 1 s and 0
 * at 3 s.
 */
#include "scenes/sandbox/SandboxFillPulse.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"

void SandboxFillPulse::Update() {
    auto* image = GetObject().GetComponent<eng::Image>();
    if (!image || period <= 0.0f) return;
    const double phase = GetWorld().GetTime().GameTime() * 2.0 * 3.14159265358979 / period;
    image->fillAmount = static_cast<float>(0.5 + 0.5 * std::sin(phase));
}
