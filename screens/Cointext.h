#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

// Holds one gold label for the screens that refresh it.
class Cointext : public eng::Cloneable<Cointext> {
public:
    eng::Ref<eng::Text> goldText;
};
