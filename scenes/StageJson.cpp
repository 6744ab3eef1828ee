#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/StageBuild.h"

nlohmann::json LoadStageJson(eng::World& world, const std::string& path) {
    eng::AppServices* services = world.GetService<eng::AppServices>();
    const std::optional<std::string> text = services ? services->Resources().LoadText(path) : std::nullopt;
    nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!document.is_object()) {
        eng::Log::Error(path + (text ? ": not a JSON object" : ": not found"));
        return nlohmann::json::object();
    }
    return document;
}

glm::vec2 StageVec2(const nlohmann::json& section, const char* key, glm::vec2 fallback) {
    const auto it = section.find(key);
    if (it == section.end() || !it->is_array() || it->size() != 2 || !it->at(0).is_number() || !it->at(1).is_number())
        return fallback;
    return {it->at(0).get<float>(), it->at(1).get<float>()};
}

eng::Color StageColor(const nlohmann::json& value, eng::Color fallback) {
    if (!value.is_string()) return fallback;
    return eng::ParseHtmlColor(value.get<std::string>()).value_or(fallback);
}

std::vector<eng::Color> StageColors(const nlohmann::json& section, const char* key) {
    std::vector<eng::Color> colors;
    const auto it = section.find(key);
    if (it == section.end() || !it->is_array()) return colors;
    for (const nlohmann::json& value : *it) colors.push_back(StageColor(value, eng::Color::White()));
    return colors;
}

eng::SpriteRenderer* StageSprite(eng::Object& object, const std::string& art, glm::vec2 size,
                                 const std::string& sortingLayer, int order) {
    auto* sprite = object.AddComponent<eng::SpriteRenderer>();
    sprite->sprite = art;
    sprite->size = size;
    sprite->sortingLayer = sortingLayer;
    sprite->orderInLayer = order;
    return sprite;
}

void StageTiles(eng::World& world, eng::Object& parent, const std::string& art, glm::vec2 tile, int count,
                bool stacked, const std::string& sortingLayer, int order) {
    const glm::vec2 step = stacked ? glm::vec2(0.0f, tile.y) : glm::vec2(tile.x, 0.0f);
    const glm::vec2 first = -0.5f * static_cast<float>(count - 1) * step;
    for (int i = 0; i < count; ++i) {
        eng::Object* piece = world.CreateObject(parent.Name() + "Tile", &parent);
        piece->GetTransform().localPosition = glm::vec3(first + static_cast<float>(i) * step, 0.0f);
        StageSprite(*piece, art, tile, sortingLayer, order);
    }
}
