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

eng::Object* BuildGround(eng::World& world, const eng::JsonValue& ground, int layer) {
    const float top = ground.Optional("top", 0.0f);
    const float halfWidth = ground.Optional("halfWidth", 40.0f);
    const glm::vec2 tile = ground.Optional("tile", glm::vec2(12.0f, 6.0f));
    eng::Object* strip = Solid(world, "Ground", {0.0f, top - tile.y * 0.5f}, layer);
    Box(*strip, {halfWidth * 2.0f, tile.y}, {0.0f, 0.0f}, false);
    const int tiles = static_cast<int>(std::ceil(halfWidth * 2.0f / tile.x));
    StageTiles(world, *strip, ground.Required<std::string>("art"), tile, tiles, false, kStageLayer, ground.Optional("order", 0));
    return strip;
}

eng::Object* BuildWall(eng::World& world, const eng::JsonValue& walls, float groundTop, float side, int layer) {
    const glm::vec2 tile = walls.Optional("tile", glm::vec2(2.0f, 4.0f));
    const int tiles = walls.Optional("tiles", 7);
    const float height = tile.y * static_cast<float>(tiles);
    const float x = side * walls.Optional("x", 40.0f);
    eng::Object* wall = Solid(world, side < 0.0f ? "WallLeft" : "WallRight", {x, groundTop + height * 0.5f}, layer);
    Box(*wall, {walls.Optional("thickness", tile.x), height}, {0.0f, 0.0f}, false);
    StageTiles(world, *wall, walls.Required<std::string>("art"), tile, tiles, true, kStageLayer, walls.Optional("order", 0));
    return wall;
}

// A one-way platform: its solid top and, around its lower part, the zone in which the
// player passes through. The zone stops below the top surface, so a fighter standing on the
// platform is outside it and a fighter landing from above does not fall through.
eng::Object* BuildPlatforms(eng::World& world, const eng::JsonValue& platforms, int layer) {
    eng::Object* group = world.CreateObject("Platforms");
    const float thickness = platforms.Optional("thickness", 0.5f);
    const glm::vec2 pad = platforms.Optional("triggerPad", glm::vec2(0.6f, 2.4f));
    const float artHeight = platforms.Optional("artHeight", 1.0f);
    const std::string artPath = platforms.Required<std::string>("art");
    const int order = platforms.Optional("order", 0);
    int index = 0;
    for (const eng::JsonValue& entry : platforms.Required("list").Elements()) {
        const float width = entry.Optional("width", 6.0f);
        eng::Object* platform = Solid(world, "Platform" + std::to_string(index++),
                                      {entry.Required<float>("x"), entry.Required<float>("y")}, layer);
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
        StageSprite(*art, artPath, {width, artHeight}, kStageLayer, order);
    }
    return group;
}

// The exit gate with the door inside it; hidden until the boss is beaten, and the door's
// zone with it.
eng::Object* BuildGate(eng::World& world, const eng::JsonValue& gateData, float groundTop) {
    const glm::vec2 size = gateData.Optional("size", glm::vec2(6.0f, 8.0f));
    eng::Object* gate = world.CreateObject("Gate");
    gate->GetTransform().localPosition = {gateData.Optional("x", 0.0f), groundTop + size.y * 0.5f, 0.0f};
    const int order = gateData.Optional("order", 0);
    StageSprite(*gate, gateData.Required<std::string>("art"), size, kStageLayer, order);

    const eng::JsonValue door = gateData.Required("door");
    const glm::vec2 doorSize = door.Optional("size", glm::vec2(2.5f, 4.0f));
    eng::Object* doorObject = world.CreateObject("Door", gate);
    doorObject->GetTransform().localPosition = {0.0f, doorSize.y * 0.5f - size.y * 0.5f, 0.0f};
    StageSprite(*doorObject, door.Required<std::string>("art"), doorSize, kStageLayer, order + 1);
    Box(*doorObject, door.Optional("trigger", doorSize), {0.0f, 0.0f}, true);
    doorObject->AddComponent<DoorOpen>();
    gate->SetActive(false);
    return gate;
}

std::vector<eng::Object*> BuildEnemySpots(eng::World& world, const eng::JsonValue& layout) {
    std::vector<eng::Object*> spots;
    eng::Object* group = world.CreateObject("EnemySpawns");
    for (const glm::vec2 point : layout.Required<std::vector<glm::vec2>>("enemySpawns")) {
        eng::Object* spot = world.CreateObject("EnemySpot" + std::to_string(spots.size()), group);
        spot->GetTransform().localPosition = {point, 0.0f};
        spots.push_back(spot);
    }
    return spots;
}

// The pit under the whole stage and far beyond its walls: a leap or a knock-back can fling a
// body over a wall, and one that missed the pit would fall forever (a wave waiting for it
// would never end). A body moves at most 2 units a physics step, 100 units a second; even
// the lightest falling shot lands within about 7000 units of the stage, so 20000 wide
// holds everything.
void BuildOutOfMap(eng::World& world, const eng::JsonValue& zone, int layer) {
    eng::Object* pit = world.CreateObject("OutOfMap");
    pit->SetLayer(layer);
    pit->GetTransform().localPosition = {0.0f, zone.Optional("y", -15.0f), 0.0f};
    Box(*pit, zone.Optional("size", glm::vec2(20000.0f, 4.0f)), {0.0f, 0.0f}, true);
    pit->AddComponent<MoveInToMap>();
}
}  // namespace

StageGeometry BuildStageGeometry(eng::World& world, const eng::JsonValue& layout, const LayerNumbers& layers) {
    const eng::JsonValue ground = layout.Required("ground");
    const eng::JsonValue walls = layout.Required("walls");
    const float top = ground.Optional("top", 0.0f);
    const int groundLayer = layers.Of(std::string("Ground"));

    StageGeometry geometry;
    geometry.grounds.push_back(BuildGround(world, ground, groundLayer));
    geometry.grounds.push_back(BuildWall(world, walls, top, -1.0f, groundLayer));
    geometry.grounds.push_back(BuildWall(world, walls, top, 1.0f, groundLayer));
    geometry.grounds.push_back(
        BuildPlatforms(world, layout.Required("platforms"), layers.Of(std::string("Platform"))));
    geometry.gate = BuildGate(world, layout.Required("gate"), top);
    geometry.enemySpots = BuildEnemySpots(world, layout);
    BuildOutOfMap(world, layout.Required("outOfMap"), layers.Of(std::string("OutOfMap")));
    return geometry;
}
