#include "scenes/GameScenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ResourceStore.h"
#include "scenes/SceneCommon.h"

std::string RegisterGameScenes(eng::World& world, const eng::ResourceStore& resources) {
    world.RegisterScene("Menu", [](eng::World& w) { AddSceneCommon(w); });
    world.RegisterScene("MenuSelect", [](eng::World& w) { AddSceneCommon(w); });
    world.RegisterScene("Main", [](eng::World& w) { AddSceneCommon(w); });

    const std::string fallback = "Menu";
    const nlohmann::json scenes = nlohmann::json::parse(resources.LoadText("Scenes/scenes").value_or(""), nullptr, false);
    if (!scenes.is_object() || !scenes.value("first", nlohmann::json()).is_string()) {
        eng::Log::Warning("Scenes/scenes.json: no first scene named; opening " + fallback);
        return fallback;
    }
    return scenes["first"].get<std::string>();
}
