#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/platform/JsonReader.h"

namespace eng {
class Object;
class SpriteRenderer;
class World;
}  // namespace eng

// Pieces of the stage builder, each driven by its section of Stage/stage.json. The files are
// read strictly: a missing or broken file, a wrong type, an unknown key or an unknown layer
// name throws a JsonError that names the file and the JSON path, and the scene is not built.

// A packaged JSON document by resource path.
eng::JsonDocument LoadStageJson(eng::World& world, const std::string& path);

// The physics layers of Data/layers.json by name.
struct LayerNumbers {
    std::map<std::string, int> numbers;

    // The layer a data file names; an unknown name fails at that value.
    int Of(const eng::JsonValue& name) const;
    // A layer the stage code itself relies on.
    int Of(const std::string& name) const;
    // The layers of a list of names, as a bit mask.
    std::uint32_t MaskOf(const eng::JsonValue& names) const;
};

// A picture on `object`, drawn in `sortingLayer` at `order`.
eng::SpriteRenderer* StageSprite(eng::Object& object, const std::string& art, glm::vec2 size,
                                 const std::string& sortingLayer, int order);
// `count` copies of a picture side by side (along x, or stacked along y), centred on the
// parent, so long strips stay within the texture size limit.
void StageTiles(eng::World& world, eng::Object& parent, const std::string& art, glm::vec2 tile, int count,
                bool stacked, const std::string& sortingLayer, int order);

// The layer matrix of Data/layers.json applied to the physics world: only the listed pairs
// meet. Returns the layer numbers by name.
LayerNumbers ApplyPhysicsLayers(eng::World& world);

struct StageGeometry {
    std::vector<eng::Object*> grounds;  // tinted with the theme's ground colour
    eng::Object* gate = nullptr;
    std::vector<eng::Object*> enemySpots;
};
StageGeometry BuildStageGeometry(eng::World& world, const eng::JsonValue& layout, const LayerNumbers& layers);

struct StageBackdrop {
    std::vector<eng::Object*> pictures;  // tinted with the theme's background colour
    eng::Object* grass = nullptr;
};
// The parallax layers, laid out for a camera that starts at `cameraStart`.
StageBackdrop BuildStageBackground(eng::World& world, const eng::JsonValue& layout, glm::vec2 cameraStart);

// The four pick-up templates in type order: coin, health potion, mana potion, stat scroll.
std::vector<eng::Object*> BuildPickupTemplates(eng::World& world, const eng::JsonValue& layout,
                                               const LayerNumbers& layers);
