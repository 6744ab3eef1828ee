#pragma once
#include <glm/glm.hpp>

namespace eng {

// What a widget is told about a pointer. Positions are in drawable pixels, origin top left,
// as the pointer events arrive; a widget converts them with RectTransform::ScreenToLocal.
struct PointerEventData {
    int pointerId = -1;           // -1 the mouse, 0.. fingers
    glm::vec2 position{0.0f};     // where the pointer is now
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};        // movement since the pointer's last event
    glm::vec2 scrollDelta{0.0f};  // wheel notches, y up; only for OnScroll
    // On release: true when the pointer was released over the widget it pressed, and the
    // press was neither cancelled nor taken over by a drag of a scroll view behind it.
    bool eligibleForClick = false;
};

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

// Implemented by components that follow a moving pointer (a scroll view, a stick). Found
// like a press handler. When the same component also takes the press, dragging starts with
// the first movement; otherwise after a few pixels, and the press handler in front (a button
// in a list) is then released without a click. Same rules as above for what hooks may do.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) {}
};

// Implemented by components that take the mouse wheel over them (a scroll view).
class PointerScrollHandler {
public:
    virtual ~PointerScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace eng
