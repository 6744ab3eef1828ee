#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}

// Small arrows at the left and right edges of the screen, one per living enemy or boss that
// is out of view on that side, at its height: the player knows where the next fight comes from.
class EnemyMarkers : public eng::Cloneable<EnemyMarkers> {
public:
    // The pool, hidden at first; more enemies out of view than markers show only the nearest.
    std::vector<eng::Ref<eng::Image>> markers;
    float margin = 36.0f;      // canvas units from the edge to the marker's centre
    // The band of the screen's height the markers keep to, clear of the counters at the top.
    float lowest = 0.12f;
    float highest = 0.8f;
    eng::Color enemyColor = eng::Color::White();
    eng::Color bossColor{0.75f, 0.45f, 1.0f, 1.0f};

    // After the camera has moved for the frame.
    void LateUpdate() override;
};
