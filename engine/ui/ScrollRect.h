#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerDragHandler.h"
#include "engine/ui/PointerScrollHandler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// A scroll view: `content` moves inside `viewport` when dragged or turned by the mouse
// wheel, along the allowed axes, and is held so it always covers the viewport (content
// smaller than the viewport rests at its top-left). After a drag it glides on and slows
// down when `inertia` is set. Give the viewport a RectMask so the rows outside are cut.
// Works in real time, so a list in a pause panel scrolls while the game is stopped.
class ScrollRect : public Cloneable<ScrollRect>, public PointerDragHandler, public PointerScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 40.0f;  // canvas units per wheel notch

    // 0..1 per axis: x 0 shows the content's left edge, y 1 its top edge.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    glm::vec2 Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    // Moves the content the least that shows `item` (a rectangle inside it) whole, or its
    // top-left part when it is larger than the viewport.
    void ScrollIntoView(const RectTransform& item);
    // Moves the view one wheel notch toward `way` (screen directions, y down), for the keys
    // when no control lies that way; false when the view cannot scroll along that axis.
    bool Step(glm::vec2 way);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;
    // Glides with the inertia and keeps the content in bounds.
    void LateUpdate() override;

private:
    const RectTransform* View() const;
    // Moves the content by `delta` in its parent's units, along the allowed axes only.
    void MoveContent(glm::vec2 delta);
    // How far the content must move (parent units) to sit back in bounds.
    glm::vec2 OutOfBounds() const;
    glm::vec2 ContentScale() const;

    glm::vec2 m_velocity{0.0f};
    int m_dragPointer = -2;  // none
};

}  // namespace eng
