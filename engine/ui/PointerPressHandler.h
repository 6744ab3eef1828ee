#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Implemented by components that take presses (buttons, an on-screen stick). The UI system
// sends a press to the first such component found on the topmost raycast target under the
// pointer or its parents, and the matching release to the same component wherever the
// pointer is then. The hooks run inside the UI system's frame step: they may change
// fields, start routines or request destroys, but must not destroy objects immediately.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
    // The pointer came over or left the widget (hover for the mouse; a finger enters on its
    // press and leaves on its release).
    virtual void OnPointerEnter(const PointerEventData& data) {}
    virtual void OnPointerExit(const PointerEventData& data) {}
};

}  // namespace eng
