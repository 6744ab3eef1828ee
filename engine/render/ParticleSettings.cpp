#include "engine/render/ParticleSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/JsonFields.h"

namespace eng {
namespace {

glm::vec2 Range(JsonFields& fields, const char* key, glm::vec2 fallback) {
    glm::vec2 range = fields.Pair(key, fallback);
    if (range.x > range.y) std::swap(range.x, range.y);
    return range;
}

}  // namespace

std::optional<ParticleSettings> ParticleSettings::FromJson(const nlohmann::json& document, std::string& error) {
    ParticleSettings s;
    JsonFields f(document, "", error);
    s.duration = std::max(0.01f, f.Number("duration", s.duration));
    s.looping = f.Flag("looping", s.looping);
    s.prewarm = f.Flag("prewarm", s.prewarm);
    s.playOnAwake = f.Flag("playOnAwake", s.playOnAwake);
    s.destroyWhenDone = f.Flag("destroyWhenDone", s.destroyWhenDone);
    s.maxParticles = std::max(0, f.Integer("maxParticles", s.maxParticles));
    s.rateOverTime = std::max(0.0f, f.Number("rate", s.rateOverTime));
    s.startLifetime = Range(f, "lifetime", s.startLifetime);
    s.startSpeed = Range(f, "speed", s.startSpeed);
    s.startSize = Range(f, "size", s.startSize);
    s.startRotation = Range(f, "rotation", s.startRotation);
    f.Colors("color", s.startColor, s.startColorMax);
    Color unused;
    f.Colors("endColor", s.endColor, unused);
    s.endSize = std::max(0.0f, f.Number("endSize", s.endSize));
    s.gravityModifier = f.Number("gravity", s.gravityModifier);
    s.drag = std::max(0.0f, f.Number("drag", s.drag));
    s.simulationSpace = static_cast<Space>(f.Choice("space", {"local", "world"}, static_cast<int>(s.simulationSpace)));
    s.texture = f.Text("texture", s.texture);
    s.stretch = std::max(0.0f, f.Number("stretch", s.stretch));
    s.blend = static_cast<BlendMode>(f.Choice("blend", {"alpha", "add", "opaque"}, static_cast<int>(s.blend)));

    if (f.Has("bursts")) {
        const auto& bursts = f["bursts"];
        if (!bursts.is_array()) f.Fail("bursts", "must be a list");
        for (std::size_t i = 0; error.empty() && i < bursts.size(); ++i) {
            JsonFields b(bursts[i], "/bursts/" + std::to_string(i), error);
            s.bursts.push_back({std::max(0.0f, b.Number("time", 0.0f)), std::max(0, b.Integer("count", 1))});
        }
    }
    if (f.Has("shape")) {
        JsonFields sh(f["shape"], "/shape", error);
        EmissionShape& shape = s.shape;
        shape.type = static_cast<Shape>(sh.Choice("type", {"point", "circle", "box"}, 0));
        shape.radius = std::max(0.0f, sh.Number("radius", shape.radius));
        shape.size = sh.Pair("size", shape.size);
        shape.scale = sh.Pair("scale", shape.scale);
        shape.angle = sh.Number("angle", shape.angle);
        shape.spread = std::clamp(sh.Number("spread", shape.spread), 0.0f, 360.0f);
        shape.radial = sh.Flag("radial", shape.radial);
    }
    if (!error.empty()) return std::nullopt;
    return s;
}

std::optional<ParticleSettings> ParticleSettings::Load(const ResourceStore& resources, const std::string& path) {
    const auto document = JsonFields::ReadDocument(resources, path, "Particle preset");
    if (!document) return std::nullopt;
    std::string error;
    auto settings = FromJson(*document, error);
    if (!settings) Log::Error("Particle preset \"" + path + "\": " + error);
    return settings;
}

}  // namespace eng
