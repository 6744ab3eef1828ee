#include "core/ParallaxBackground.h"
#include "core/ParallaxLayer.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/StageBuild.h"

namespace {
constexpr const char* kBackgroundLayer = "Background";

// A layer that moves by `factor` of the camera's movement is placed where it would have
// moved to from a camera at the origin, so the art stays centred on the stage.
eng::Object* Layer(eng::World& world, eng::Object& background, const std::string& name, float factor,
                   glm::vec2 designed, glm::vec2 cameraStart) {
    eng::Object* layer = world.CreateObject(name, &background);
    layer->AddComponent<ParallaxLayer>()->parallaxFactor = factor;
    layer->GetTransform().localPosition = {designed + factor * cameraStart, 0.0f};
    return layer;
}
}  // namespace

StageBackdrop BuildStageBackground(eng::World& world, const nlohmann::json& layout, glm::vec2 cameraStart) {
    eng::Object* background = world.CreateObject("Background");
    background->AddComponent<ParallaxBackground>();
    // The view's height at which the layers were drawn: only camera moves away from it shift them.
    const glm::vec2 origin{0.0f, layout.value("camera", nlohmann::json::object()).value("yMin", 0.0f)};
    const glm::vec2 start = cameraStart - origin;

    // Sky pieces keep their own colours: the theme tints only the land.
    int skyOrder = -static_cast<int>(layout.value("sky", nlohmann::json::array()).size());
    for (const nlohmann::json& piece : layout.value("sky", nlohmann::json::array())) {
        eng::Object* body = Layer(world, *background, piece.value("name", "Sky"), piece.value("factor", 1.0f),
                                  StageVec2(piece, "position", {0.0f, 10.0f}), start);
        StageSprite(*body, piece.value("art", ""), StageVec2(piece, "size", {5.0f, 5.0f}), kBackgroundLayer, skyOrder++)
            ->color = StageColor(piece.value("color", nlohmann::json()), eng::Color::White());
    }

    StageBackdrop backdrop;
    int order = 0;
    for (const nlohmann::json& entry : layout.value("background", nlohmann::json::array())) {
        eng::Object* layer = Layer(world, *background, entry.value("name", "Layer"), entry.value("factor", 0.0f),
                                   {0.0f, entry.value("y", 0.0f)}, start);
        StageTiles(world, *layer, entry.value("art", ""), StageVec2(entry, "tile", {40.0f, 10.0f}),
                   entry.value("tiles", 1), false, kBackgroundLayer, order++);
        if (entry.value("grass", false))
            backdrop.grass = layer;
        else
            backdrop.pictures.push_back(layer);
    }
    return backdrop;
}
