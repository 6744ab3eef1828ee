#include "screens/OverheadBar.h"

#include <cmath>

#include "engine/core/Object.h"
#include "fighters/Characters.h"

void OverheadBar::LateUpdate() {
    Characters* owner = fighter.Get();
    if (!owner || owner->isDead()) {
        GetObject().SetActive(false);
        return;
    }
    // The fighter turns round by negating its x scale; dividing by it undoes the mirror.
    const glm::vec3 scale = owner->GetTransform().localScale;
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    eng::Transform& transform = GetTransform();
    transform.localScale = {unitsPerCanvas / scale.x, unitsPerCanvas / std::abs(scale.y), 1.0f};
    transform.localPosition = {0.0f, figureTop + above / std::abs(scale.y), transform.localPosition.z};
}
