#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

bool ReadString(const nlohmann::json& object, const char* key, bool required, std::string& out,
                std::string& reason) {
    if (!object.contains(key)) {
        if (required) reason = std::string("\"") + key + "\" is missing";
        return !required;
    }
    if (!object[key].is_string()) {
        reason = std::string("\"") + key + "\" must be a string";
        return false;
    }
    out = object[key].get<std::string>();
    return true;
}

}  // namespace

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& data, std::string name,
                                                     std::string* error) {
    auto fail = [error](const std::string& where, const std::string& reason) {
        if (error) *error = where + ": " + reason;
        return std::nullopt;
    };
    if (!data.is_object()) return fail("/", "a clip must be an object");
    AnimationClip clip;
    clip.name = std::move(name);
    if (data.contains("loop")) {
        if (!data["loop"].is_boolean()) return fail("/loop", "must be true or false");
        clip.loop = data["loop"].get<bool>();
    }
    const nlohmann::json curves = data.value("curves", nlohmann::json::array());
    if (!curves.is_array()) return fail("/curves", "must be an array");
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::string where = "/curves/" + std::to_string(i);
        const nlohmann::json& entry = curves[i];
        if (!entry.is_object()) return fail(where, "must be an object");
        ClipCurve curve;
        std::string reason;
        if (!ReadString(entry, "path", false, curve.path, reason) ||
            !ReadString(entry, "target", true, curve.target, reason) ||
            !ReadString(entry, "property", true, curve.property, reason))
            return fail(where, reason);
        auto parsed = AnimationCurve::FromJson(entry, &reason);
        if (!parsed) return fail(where, reason);
        curve.curve = std::move(*parsed);
        clip.length = std::max(clip.length, curve.curve.Duration());
        clip.curves.push_back(std::move(curve));
    }
    if (data.contains("length")) {
        if (!data["length"].is_number() || data["length"].get<float>() < 0.0f)
            return fail("/length", "must be a number of seconds, 0 or more");
        clip.length = data["length"].get<float>();
    }
    return clip;
}

}  // namespace eng

