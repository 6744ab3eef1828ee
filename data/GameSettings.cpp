/*
 * Reads and writes player settings by key, with RangeOf as the one place that gives a key's limits
 * and default. Get clamps on the way out and the integer Set on the way in, so an out-of-range
 * stored number does not reach a caller of Get. Both go through Store, which gives null when the
 * world has no services.
 */
#include "data/GameSettings.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"

namespace {

struct Range {
    int low, high, fallback;
};

Range RangeOf(const char* key) {
    if (std::strcmp(key, GameSettings::kMusicVolume) == 0 || std::strcmp(key, GameSettings::kSfxVolume) == 0)
        return {0, 100, 100};
    if (std::strcmp(key, GameSettings::kFullscreen) == 0) return {0, 1, 0};
    // A key not named above counts as a switch that is on by default, so a new volume needs its
    // own case.
    return {0, 1, 1};
}

eng::PreferenceStore* Store(const eng::World& world) {
    eng::AppServices* services = world.GetService<eng::AppServices>();
    return services ? &services->Preferences() : nullptr;
}

}  // namespace

int GameSettings::Get(const eng::World& world, const char* key) {
    const Range range = RangeOf(key);
    const eng::PreferenceStore* prefs = Store(world);
    return std::clamp(prefs ? prefs->GetInt(key, range.fallback) : range.fallback, range.low, range.high);
}

void GameSettings::Set(eng::World& world, const char* key, int value) {
    const Range range = RangeOf(key);
    value = std::clamp(value, range.low, range.high);
    // Without a store the value is dropped, yet the trace below still reports it, already clamped:
    // 130 for a volume is traced as 100.
    if (eng::PreferenceStore* prefs = Store(world)) prefs->SetInt(key, value);
    eng::Trace::Emit("setting_changed", {{"key", key}, {"value", value}});
}

void GameSettings::Set(eng::World& world, const char* key, const std::string& value) {
    if (eng::PreferenceStore* prefs = Store(world)) prefs->SetString(key, value);
    eng::Trace::Emit("setting_changed", {{"key", key}, {"value", value}});
}

void GameSettings::Rumble(eng::World& world, float strength, float seconds) {
    // Switched off, a rumble leaves no trace either.
    if (Get(world, kPadRumble) == 0) return;
    // A replay traces the same as the run it repeats; the input layer keeps the pads still.
    if (eng::Input* input = world.GetSystem<eng::Input>()) input->Rumble(strength, seconds);
    eng::Trace::Emit("pad_rumble", {{"strength", strength}, {"seconds", seconds}});
}
