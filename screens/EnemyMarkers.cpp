/*
 * Points edge markers at living fighters that have left the view sideways. LateUpdate rebuilds the
 * list from scratch, sorts it and deals it out to the pool by index, so a marker belongs to no
 * particular enemy and may change targets between frames. Without a main camera the list stays
 * empty and the markers are hidden.
 */
#include "screens/EnemyMarkers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fighters/Characters.h"

namespace {
struct Offscreen {
    float beyond;  // pixels past the edge
    bool right;
    float height;  // 0 bottom .. 1 top
    bool boss;
};
}  // namespace

void EnemyMarkers::LateUpdate() {
    std::vector<Offscreen> away;
    if (const eng::Camera* camera = eng::Camera::Main(GetWorld())) {
        const glm::vec2 pixels(camera->PixelSize());
        for (const char* tag : {"Enemy", "Boss"}) {
            for (eng::Object* object : GetWorld().FindAllWithTag(tag)) {
                const auto* fighter = object->GetComponent<Characters>();
                if (!fighter || fighter->health <= 0.0f) continue;
                // Aim at the middle of the body rather than the feet.
                const glm::vec3 at = camera->WorldToScreenPoint(object->GetTransform().Position() + glm::vec3(0, 1, 0));
                const bool right = at.x > pixels.x;
                // Only the horizontal position counts: a fighter above or below the view but
                // between the side edges gets no marker.
                if (at.x >= 0.0f && !right) continue;
                const float beyond = right ? at.x - pixels.x : -at.x;
                // Screen y is flipped into an anchor height: y 270 of 1080 gives 0.75.
                away.push_back({beyond, right, 1.0f - at.y / std::max(1.0f, pixels.y), fighter->isBoss});
            }
        }
    }
    // Nearest first, so a short pool drops the farthest: 50 pixels past the left edge goes before
    // 80 past the right.
    std::sort(away.begin(), away.end(), [](const Offscreen& a, const Offscreen& b) { return a.beyond < b.beyond; });
    for (std::size_t i = 0; i < markers.size(); ++i) {
        eng::Image* marker = markers[i].Get();
        if (!marker) continue;
        const bool shown = i < away.size();
        if (marker->GetObject().ActiveSelf() != shown) marker->GetObject().SetActive(shown);
        if (!shown) continue;
        const Offscreen& target = away[i];
        auto* rect = marker->GetObject().GetComponent<eng::RectTransform>();
        const float side = target.right ? 1.0f : 0.0f;
        const float height = std::clamp(target.height, lowest, highest);
        // Equal anchors pin the marker to one point of the edge; the offset then moves it inwards
        // by margin.
        rect->anchorMin = rect->anchorMax = {side, height};
        rect->anchoredPosition = {target.right ? -margin : margin, 0.0f};
        marker->GetObject().GetTransform().localScale.x = target.right ? 1.0f : -1.0f;
        marker->color = target.boss ? bossColor : enemyColor;
    }
}
