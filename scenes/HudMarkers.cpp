/*
 * Prepares a fixed set of marker pictures on a layer over the canvas and lists them in the
 * EnemyMarkers component there. The layout's "count" sets how many are made, and a count of 0
 * leaves the list empty. Each starts switched off, so no marker shows until one is turned on.
 */
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "screens/EnemyMarkers.h"

void BuildEnemyMarkers(eng::World& world, eng::Object& canvas, const eng::JsonValue& layout) {
    const eng::JsonValue look = layout.Required("enemyMarkers");
    eng::Object* layer = MakeFill(world, "EnemyMarkers", &canvas);
    auto* markers = layer->AddComponent<EnemyMarkers>();
    markers->margin = look.Required<float>("margin");
    const glm::vec2 size = look.Required<glm::vec2>("size");
    const std::string art = look.Required<std::string>("art");
    const int count = look.Required<int>("count");
    for (int i = 0; i < count; ++i) {
        // Centred, so that a marker mirrored for the left edge stays where it is.
        eng::Image* marker = MakeIcon(world, "Marker" + std::to_string(i), layer, UiPlace{{0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size}, art);
        marker->GetObject().SetActive(false);
        markers->markers.emplace_back(marker);
    }
}
