#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

// A fixed notice: its label shows `contents` and its own rectangle takes `size`.
class UINotice : public eng::Cloneable<UINotice> {
public:
    eng::Ref<eng::Text> textContents;
    std::string contents;
    glm::vec2 size{0.0f};

    void Awake() override;
};
