#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class RectTransform;
}  // namespace eng

// Pages the map level buttons, fifteen to a page, with a left and a right arrow; the page
// strip glides to the page shown.
class ChangeLevel : public eng::Cloneable<ChangeLevel> {
public:
    glm::vec2 MenuPosition{0.0f};  // where the page strip is gliding to
    eng::Ref<eng::Object> btnLeft;
    eng::Ref<eng::Object> btnRight;
    eng::Ref<eng::RectTransform> menuContainer;
    int pos = 0;

    static constexpr float kPageWidth = 750.0f;

    void ButtonLeftorRight(bool left);

    void Start() override;
    void Update() override;

private:
    // The index of the page that holds the last level.
    int LastPage() const;
};
