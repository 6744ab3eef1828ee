/*
 * Turns Data/layers.json into the name-to-number table that it returns and into the collision
 * settings of the physics world. The file is read and checked in full before physics is touched,
 * so a bad entry leaves the settings as they were.
 */
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/StageBuild.h"

LayerNumbers ApplyPhysicsLayers(eng::World& world) {
    const eng::JsonDocument document = LoadStageJson(world, "Data/layers.json");
    const eng::JsonValue root = document.Root();
    LayerNumbers layers;
    for (const auto& [name, number] : root.Required("layers").Members()) {
        const int layer = number.As<int>();
        if (layer < 0 || layer >= eng::PhysicsWorld::kLayerCount)
            number.Fail("expected a layer number from 0 to " + std::to_string(eng::PhysicsWorld::kLayerCount - 1));
        layers.numbers[name] = layer;
    }
    std::vector<std::pair<int, int>> pairs;
    for (const eng::JsonValue& pair : root.Required("collide").Elements()) {
        if (!pair.IsArray() || pair.Size() != 2) pair.Fail("expected two layer names");
        pairs.emplace_back(layers.Of(pair[0]), layers.Of(pair[1]));
    }
    document.CheckAllRead();

    if (eng::PhysicsWorld* physics = world.GetSystem<eng::PhysicsWorld>()) {
        // Starting b at a clears each unordered pair once, a layer with itself included. Only the
        // pairs listed in the file are then switched on.
        for (int a = 0; a < eng::PhysicsWorld::kLayerCount; ++a)
            for (int b = a; b < eng::PhysicsWorld::kLayerCount; ++b) physics->SetLayerCollision(a, b, false);
        for (const auto& [a, b] : pairs) physics->SetLayerCollision(a, b, true);
    }
    return layers;
}
