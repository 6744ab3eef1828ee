#pragma once
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// One fighter on the character-select screen.
struct BtnCharacter {
    eng::Ref<eng::Object> particle1;
    eng::Ref<eng::Object> particle2;  // the selection highlight
    eng::Ref<eng::Object> lockobj;    // the lock mark
    eng::Ref<eng::Object> button;     // the fighter's button; its animator has a trigger "select"
};
