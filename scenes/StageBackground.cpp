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

StageBackdrop BuildStageBackground(eng::World& world, const eng::JsonValue& layout, glm::vec2 cameraStart) {
    eng::Object* background = world.CreateObject("Background");
    background->AddComponent<ParallaxBackground>();
    // The view's height at which the layers were drawn: only camera moves away from it shift them.
    const glm::vec2 origin{0.0f, layout.Required("camera").Required<float>("yMin")};
    const glm::vec2 start = cameraStart - origin;

    // Sky pieces keep their own colours: the theme tints only the land.
    const std::vector<eng::JsonValue> sky = layout.Required("sky").Elements();
    int skyOrder = -static_cast<int>(sky.size());
    for (const eng::JsonValue& piece : sky) {
        eng::Object* body = Layer(world, *background, piece.Required<std::string>("name"), piece.Optional("factor", 1.0f),
                                  piece.Required<glm::vec2>("position"), start);
        StageSprite(*body, piece.Required<std::string>("art"), piece.Required<glm::vec2>("size"), kBackgroundLayer,
                    skyOrder++)
            ->color = piece.Optional("color", eng::Color::White());
    }

    StageBackdrop backdrop;
    int order = 0;
    for (const eng::JsonValue& entry : layout.Required("background").Elements()) {
        eng::Object* layer = Layer(world, *background, entry.Required<std::string>("name"), entry.Optional("factor", 0.0f),
                                   {0.0f, entry.Optional("y", 0.0f)}, start);
        StageTiles(world, *layer, entry.Required<std::string>("art"), entry.Required<glm::vec2>("tile"),
                   entry.Optional("tiles", 1), false, kBackgroundLayer, order++);
        if (entry.Optional("grass", false))
            backdrop.grass = layer;
        else
            backdrop.pictures.push_back(layer);
    }
    return backdrop;
}
