#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace eng {
class Object;
class SpriteRenderer;
class World;
}  // namespace eng

// Pieces of the stage builder, each driven by its section of Stage/stage.json.

// A packaged JSON object by resource path, or an empty object with an error logged.
nlohmann::json LoadStageJson(eng::World& world, const std::string& path);
glm::vec2 StageVec2(const nlohmann::json& section, const char* key, glm::vec2 fallback);
eng::Color StageColor(const nlohmann::json& value, eng::Color fallback);
std::vector<eng::Color> StageColors(const nlohmann::json& section, const char* key);

// A picture on `object`, drawn in `sortingLayer` at `order`.
eng::SpriteRenderer* StageSprite(eng::Object& object, const std::string& art, glm::vec2 size,
                                 const std::string& sortingLayer, int order);
// `count` copies of a picture side by side (along x, or stacked along y), centred on the
// parent, so long strips stay within the texture size limit.
void StageTiles(eng::World& world, eng::Object& parent, const std::string& art, glm::vec2 tile, int count,
                bool stacked, const std::string& sortingLayer, int order);

// The layer matrix of Data/layers.json applied to the physics world: only the listed pairs
// meet. Returns the layer numbers by name (empty when the file is missing).
std::map<std::string, int> ApplyPhysicsLayers(eng::World& world);

struct StageGeometry {
    std::vector<eng::Object*> grounds;  // tinted with the theme's ground colour
    eng::Object* gate = nullptr;
    std::vector<eng::Object*> enemySpots;
};
StageGeometry BuildStageGeometry(eng::World& world, const nlohmann::json& layout,
                                 const std::map<std::string, int>& layers);

struct StageBackdrop {
    std::vector<eng::Object*> pictures;  // tinted with the theme's background colour
    eng::Object* grass = nullptr;
};
// The parallax layers, laid out for a camera that starts at `cameraStart`.
StageBackdrop BuildStageBackground(eng::World& world, const nlohmann::json& layout, glm::vec2 cameraStart);

// The four pick-up templates in type order: coin, health potion, mana potion, stat scroll.
std::vector<eng::Object*> BuildPickupTemplates(eng::World& world, const nlohmann::json& layout,
                                               const std::map<std::string, int>& layers);
