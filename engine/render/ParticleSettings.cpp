/*
 * Turns a JSON preset into ParticleSettings. Load opens the document, FromJson copies its fields
 * over the defaults, and CheckAllRead runs last, once the fields have been asked for. Numbers with
 * a lower limit are clamped here instead of being reported as errors.
 */
#include "engine/render/ParticleSettings.h"

#include <algorithm>

#include "engine/platform/JsonReader.h"

namespace eng {
namespace {

// A number, or two numbers (a random pick between them), lowest first.
glm::vec2 Range(const JsonValue& preset, const char* key, glm::vec2 fallback) {
    const std::optional<JsonValue> value = preset.Optional(key);
    if (!value) return fallback;
    glm::vec2 range = value->Raw().is_number() ? glm::vec2(value->As<float>()) : value->As<glm::vec2>();
    // Written as [3, 1] it becomes (1, 3), so x is the low end in every range read here.
    if (range.x > range.y) std::swap(range.x, range.y);
    return range;
}

// A number for both, or [x, y].
glm::vec2 Pair(const JsonValue& preset, const char* key, glm::vec2 fallback) {
    const std::optional<JsonValue> value = preset.Optional(key);
    if (!value) return fallback;
    return value->Raw().is_number() ? glm::vec2(value->As<float>()) : value->As<glm::vec2>();
}

// A colour, or two colours (a random pick between them).
void Colors(const JsonValue& preset, const char* key, Color& first, Color& second) {
    const std::optional<JsonValue> value = preset.Optional(key);
    if (!value) return;
    // An array of any other length falls through to the Fail branch.
    if (value->IsArray() && value->Size() == 2) {
        first = (*value)[0].As<Color>();
        second = (*value)[1].As<Color>();
    } else if (value->IsString()) {
        first = second = value->As<Color>();
    } else {
        value->Fail("expected a colour such as \"#FF8800\" or two of them");
    }
}

}  // namespace

ParticleSettings ParticleSettings::FromJson(const JsonValue& f) {
    // Starts with the struct's defaults; most reads pass the current value as the fallback, so an
    // absent field keeps it.
    ParticleSettings s;
    // Never zero or negative, whatever the preset says.
    s.duration = std::max(0.01f, f.Optional("duration", s.duration));
    s.looping = f.Optional("looping", s.looping);
    s.prewarm = f.Optional("prewarm", s.prewarm);
    s.playOnAwake = f.Optional("playOnAwake", s.playOnAwake);
    s.destroyWhenDone = f.Optional("destroyWhenDone", s.destroyWhenDone);
    s.maxParticles = std::max(0, f.Optional("maxParticles", s.maxParticles));
    s.rateOverTime = std::max(0.0f, f.Optional("rate", s.rateOverTime));
    s.startLifetime = Range(f, "lifetime", s.startLifetime);
    s.startSpeed = Range(f, "speed", s.startSpeed);
    s.startSize = Range(f, "size", s.startSize);
    s.startRotation = Range(f, "rotation", s.startRotation);
    Colors(f, "color", s.startColor, s.startColorMax);
    // The end colour has no second value to pick from, but Colors writes two, so the other lands
    // here and is dropped.
    Color unused;
    Colors(f, "endColor", s.endColor, unused);
    s.endSize = std::max(0.0f, f.Optional("endSize", s.endSize));
    s.gravityModifier = f.Optional("gravity", s.gravityModifier);
    s.drag = std::max(0.0f, f.Optional("drag", s.drag));
    // The index of the chosen name is cast straight to the enum, so the names must stay in the
    // order of Space.
    s.simulationSpace =
        static_cast<Space>(f.OptionalChoice("space", {"local", "world"}, static_cast<int>(s.simulationSpace)));
    s.texture = f.Optional("texture", s.texture);
    s.stretch = std::max(0.0f, f.Optional("stretch", s.stretch));
    // Same rule: "add" is index 1, which is BlendMode::Additive. A new mode needs its name at the
    // matching place.
    s.blend = static_cast<BlendMode>(f.OptionalChoice("blend", {"alpha", "add", "opaque"}, static_cast<int>(s.blend)));

    // An empty burst object means one particle at time 0; a negative time or count becomes 0.
    if (const auto bursts = f.Optional("bursts"))
        for (const JsonValue& burst : bursts->Elements())
            s.bursts.push_back({std::max(0.0f, burst.Optional("time", 0.0f)), std::max(0, burst.Optional("count", 1))});
    if (const auto sh = f.Optional("shape")) {
        EmissionShape& shape = s.shape;
        // Here the fallback is index 0, "point", whatever default the struct holds.
        shape.type = static_cast<Shape>(sh->OptionalChoice("type", {"point", "circle", "box"}, 0));
        shape.radius = std::max(0.0f, sh->Optional("radius", shape.radius));
        // Read with Pair and not Range: x and y are separate axes and must not be swapped into
        // order.
        shape.size = Pair(*sh, "size", shape.size);
        shape.scale = Pair(*sh, "scale", shape.scale);
        shape.angle = sh->Optional("angle", shape.angle);
        // Limited to a full turn, so 400 becomes 360 and -10 becomes 0.
        shape.spread = std::clamp(sh->Optional("spread", shape.spread), 0.0f, 360.0f);
        shape.radial = sh->Optional("radial", shape.radial);
    }
    return s;
}

ParticleSettings ParticleSettings::Load(const ResourceStore& resources, const std::string& path) {
    const JsonDocument document = JsonDocument::Load(resources, path);
    ParticleSettings settings = FromJson(document.Root());
    // Has to follow FromJson, since before it no field has been read.
    document.CheckAllRead();
    return settings;
}

}  // namespace eng
