#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Implemented by components that follow a moving pointer (a scroll view, a stick). Found
// like a press handler. When the same component also takes the press, dragging starts with
// the first movement; otherwise after a few pixels, and the press handler in front (a button
// in a list) is then released without a click. The hooks may do what PointerPressHandler's
// may: change fields, start routines or request destroys, never destroy objects at once.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) {}
};

}  // namespace eng
