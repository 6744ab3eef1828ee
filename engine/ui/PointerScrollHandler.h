#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Implemented by components that take the mouse wheel over them (a scroll view). Called
// inside the UI system's frame step, under the same rules as PointerPressHandler's hooks.
class PointerScrollHandler {
public:
    virtual ~PointerScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace eng
