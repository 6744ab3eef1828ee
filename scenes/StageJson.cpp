/*
 * Helpers shared by the code that assembles a stage: loading JSON through the world's resource
 * store, turning layer names into numbers and bit masks, and adding single or repeated sprites.
 * The layer lookups depend on the table that ApplyPhysicsLayers fills, and an unknown name is an
 * error, not a default layer.
 */
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/StageBuild.h"

eng::JsonDocument LoadStageJson(eng::World& world, const std::string& path) {
    eng::AppServices* services = world.GetService<eng::AppServices>();
    if (!services) throw eng::JsonError(path + ": no resource store in this world");
    return eng::JsonDocument::Load(services->Resources(), path);
}

// Takes the JSON value itself so that the failure is reported against it. Fail must not return,
// because the iterator is dereferenced right after.
int LayerNumbers::Of(const eng::JsonValue& name) const {
    const std::string text = name.As<std::string>();
    const auto it = numbers.find(text);
    if (it == numbers.end()) name.Fail("unknown layer \"" + text + "\" (Data/layers.json lists the layers)");
    return it->second;
}

// For names fixed in code, such as "Item", where there is no JSON value to report against.
int LayerNumbers::Of(const std::string& name) const {
    const auto it = numbers.find(name);
    if (it == numbers.end()) throw eng::JsonError("Data/layers.json: /layers: the stage needs a layer \"" + name + "\"");
    return it->second;
}

std::uint32_t LayerNumbers::MaskOf(const eng::JsonValue& names) const {
    std::uint32_t mask = 0;
    // Layer n becomes bit n: layers 3 and 5 give 8 | 32 = 40. A repeated name changes nothing, and
    // an empty list gives 0.
    for (const eng::JsonValue& name : names.Elements()) mask |= 1u << Of(name);
    return mask;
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
    // Centres the run on the parent. Four tiles 2 wide give -0.5 * 3 * 2 = -3, so they stand at
    // -3, -1, 1 and 3; a single tile stands at 0.
    const glm::vec2 first = -0.5f * static_cast<float>(count - 1) * step;
    for (int i = 0; i < count; ++i) {
        eng::Object* piece = world.CreateObject(parent.Name() + "Tile", &parent);
        piece->GetTransform().localPosition = glm::vec3(first + static_cast<float>(i) * step, 0.0f);
        StageSprite(*piece, art, tile, sortingLayer, order);
    }
}
