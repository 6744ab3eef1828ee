#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/StageBuild.h"

std::map<std::string, int> ApplyPhysicsLayers(eng::World& world) {
    std::map<std::string, int> layers;
    const nlohmann::json document = LoadStageJson(world, "Data/layers.json");
    const nlohmann::json named = document.value("layers", nlohmann::json::object());
    for (const auto& [name, number] : named.items())
        if (number.is_number_integer()) layers[name] = number.get<int>();

    eng::PhysicsWorld* physics = world.GetSystem<eng::PhysicsWorld>();
    if (!physics || layers.empty()) return layers;
    for (int a = 0; a < eng::PhysicsWorld::kLayerCount; ++a)
        for (int b = a; b < eng::PhysicsWorld::kLayerCount; ++b) physics->SetLayerCollision(a, b, false);
    for (const nlohmann::json& pair : document.value("collide", nlohmann::json::array())) {
        const bool named = pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
        const auto a = named ? layers.find(pair[0].get<std::string>()) : layers.end();
        const auto b = named ? layers.find(pair[1].get<std::string>()) : layers.end();
        if (a == layers.end() || b == layers.end()) {
            eng::Log::Warning("Data/layers.json: a collide pair is not two known layer names: " + pair.dump());
            continue;
        }
        physics->SetLayerCollision(a->second, b->second, true);
    }
    return layers;
}
