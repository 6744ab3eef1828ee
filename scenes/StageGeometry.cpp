#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "fighters/Collider_Ground.h"
#include "fighters/DoorOpen.h"
#include "fighters/MoveInToMap.h"
#include "scenes/StageBuild.h"

namespace {
constexpr const char* kStageLayer = "Stage";

int LayerOf(const std::map<std::string, int>& layers, const char* name) {
    const auto it = layers.find(name);
    return it == layers.end() ? 0 : it->second;
}

eng::BoxCollider2D* Box(eng::Object& object, glm::vec2 size, glm::vec2 offset, bool trigger) {
    auto* box = object.AddComponent<eng::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetTrigger(trigger);
    return box;
}

eng::Object* Solid(eng::World& world, const std::string& name, glm::vec2 center, int layer) {
    eng::Object* object = world.CreateObject(name);
    object->SetTag("Ground");
    object->SetLayer(layer);
    object->GetTransform().localPosition = {center, 0.0f};
    return object;
}

eng::Object* BuildGround(eng::World& world, const nlohmann::json& ground, int layer) {
    const float top = ground.value("top", 0.0f);
    const float halfWidth = ground.value("halfWidth", 40.0f);
    const glm::vec2 tile = StageVec2(ground, "tile", {12.0f, 6.0f});
    eng::Object* strip = Solid(world, "Ground", {0.0f, top - tile.y * 0.5f}, layer);
    Box(*strip, {halfWidth * 2.0f, tile.y}, {0.0f, 0.0f}, false);
    const int tiles = static_cast<int>(std::ceil(halfWidth * 2.0f / tile.x));
    StageTiles(world, *strip, ground.value("art", ""), tile, tiles, false, kStageLayer, ground.value("order", 0));
    return strip;
}

eng::Object* BuildWall(eng::World& world, const nlohmann::json& walls, float groundTop, float side, int layer) {
    const glm::vec2 tile = StageVec2(walls, "tile", {2.0f, 4.0f});
    const int tiles = walls.value("tiles", 7);
    const float height = tile.y * static_cast<float>(tiles);
    const float x = side * walls.value("x", 40.0f);
    eng::Object* wall = Solid(world, side < 0.0f ? "WallLeft" : "WallRight", {x, groundTop + height * 0.5f}, layer);
    Box(*wall, {walls.value("thickness", tile.x), height}, {0.0f, 0.0f}, false);
    StageTiles(world, *wall, walls.value("art", ""), tile, tiles, true, kStageLayer, walls.value("order", 0));
    return wall;
}

// A one-way platform: its solid top and, around its lower part, the zone in which the
// player passes through. The zone stops below the top surface, so a fighter standing on the
// platform is outside it and a fighter landing from above does not fall through.
eng::Object* BuildPlatforms(eng::World& world, const nlohmann::json& platforms, int layer) {
    eng::Object* group = world.CreateObject("Platforms");
    const float thickness = platforms.value("thickness", 0.5f);
    const glm::vec2 pad = StageVec2(platforms, "triggerPad", {0.6f, 2.4f});
    const float artHeight = platforms.value("artHeight", 1.0f);
    int index = 0;
    for (const nlohmann::json& entry : platforms.value("list", nlohmann::json::array())) {
        const float width = entry.value("width", 6.0f);
        eng::Object* platform = Solid(world, "Platform" + std::to_string(index++),
                                      {entry.value("x", 0.0f), entry.value("y", 0.0f)}, layer);
        platform->SetParent(group);
        // The zone is an untagged child: a fighter sliding under a platform must not take it
        // for something that hits (every tagged contact counts for the slide's evasion).
        eng::Object* zone = world.CreateObject("PassZone", platform);
        auto* oneWay = zone->AddComponent<Collider_Ground>();
        oneWay->platformCollider = Box(*platform, {width, thickness}, {0.0f, 0.0f}, false);
        const float zoneTop = 0.0f;  // the platform's middle
        const float zoneBottom = -thickness * 0.5f - pad.y;
        zone->SetLayer(layer);
        oneWay->platformTrigger = Box(*zone, {width + pad.x, zoneTop - zoneBottom},
                                      {0.0f, (zoneTop + zoneBottom) * 0.5f}, true);
        // The art's top edge sits on the collider's top; its brackets hang below.
        eng::Object* art = world.CreateObject("PlatformArt", platform);
        art->GetTransform().localPosition = {0.0f, thickness * 0.5f - artHeight * 0.5f, 0.0f};
        StageSprite(*art, platforms.value("art", ""), {width, artHeight}, kStageLayer, platforms.value("order", 0));
    }
    return group;
}

// The exit gate with the door inside it; hidden until the boss is beaten, and the door's
// zone with it.
eng::Object* BuildGate(eng::World& world, const nlohmann::json& gateData, float groundTop) {
    const glm::vec2 size = StageVec2(gateData, "size", {6.0f, 8.0f});
    eng::Object* gate = world.CreateObject("Gate");
    gate->GetTransform().localPosition = {gateData.value("x", 0.0f), groundTop + size.y * 0.5f, 0.0f};
    StageSprite(*gate, gateData.value("art", ""), size, kStageLayer, gateData.value("order", 0));

    const nlohmann::json door = gateData.value("door", nlohmann::json::object());
    const glm::vec2 doorSize = StageVec2(door, "size", {2.5f, 4.0f});
    eng::Object* doorObject = world.CreateObject("Door", gate);
    doorObject->GetTransform().localPosition = {0.0f, doorSize.y * 0.5f - size.y * 0.5f, 0.0f};
    StageSprite(*doorObject, door.value("art", ""), doorSize, kStageLayer, gateData.value("order", 0) + 1);
    Box(*doorObject, StageVec2(door, "trigger", doorSize), {0.0f, 0.0f}, true);
    doorObject->AddComponent<DoorOpen>();
    gate->SetActive(false);
    return gate;
}

std::vector<eng::Object*> BuildEnemySpots(eng::World& world, const nlohmann::json& layout) {
    std::vector<eng::Object*> spots;
    eng::Object* group = world.CreateObject("EnemySpawns");
    for (const nlohmann::json& point : layout.value("enemySpawns", nlohmann::json::array())) {
        if (!point.is_array() || point.size() != 2) continue;
        eng::Object* spot = world.CreateObject("EnemySpot" + std::to_string(spots.size()), group);
        spot->GetTransform().localPosition = {point[0].get<float>(), point[1].get<float>(), 0.0f};
        spots.push_back(spot);
    }
    return spots;
}

void BuildOutOfMap(eng::World& world, const nlohmann::json& zone) {
    eng::Object* pit = world.CreateObject("OutOfMap");
    pit->GetTransform().localPosition = {0.0f, zone.value("y", -15.0f), 0.0f};
    Box(*pit, StageVec2(zone, "size", {300.0f, 4.0f}), {0.0f, 0.0f}, true);
    pit->AddComponent<MoveInToMap>();
}
}  // namespace

StageGeometry BuildStageGeometry(eng::World& world, const nlohmann::json& layout,
                                 const std::map<std::string, int>& layers) {
    const nlohmann::json ground = layout.value("ground", nlohmann::json::object());
    const nlohmann::json walls = layout.value("walls", nlohmann::json::object());
    const float top = ground.value("top", 0.0f);
    const int groundLayer = LayerOf(layers, "Ground");

    StageGeometry geometry;
    geometry.grounds.push_back(BuildGround(world, ground, groundLayer));
    geometry.grounds.push_back(BuildWall(world, walls, top, -1.0f, groundLayer));
    geometry.grounds.push_back(BuildWall(world, walls, top, 1.0f, groundLayer));
    geometry.grounds.push_back(
        BuildPlatforms(world, layout.value("platforms", nlohmann::json::object()), LayerOf(layers, "Platform")));
    geometry.gate = BuildGate(world, layout.value("gate", nlohmann::json::object()), top);
    geometry.enemySpots = BuildEnemySpots(world, layout);
    BuildOutOfMap(world, layout.value("outOfMap", nlohmann::json::object()));
    return geometry;
}
