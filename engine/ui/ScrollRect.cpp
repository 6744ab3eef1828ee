#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

const RectTransform* ScrollRect::View() const {
    if (const RectTransform* view = viewport.Get()) return view;
    return GetObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::ContentScale() const {
    // Canvas units of the content's parent per canvas unit: the parent's scales.
    const RectTransform* moved = content.Get();
    const Object* parent = moved ? moved->GetObject().Parent() : nullptr;
    const auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return glm::vec2(1.0f);
    const glm::vec2 pixels = parentRect->PixelScale();
    const glm::vec2 canvas = parentRect->Mapping().pixelsPerUnit;
    return glm::abs(canvas) / glm::max(pixels, glm::vec2(1e-6f));
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    moved->anchoredPosition += delta;
}

glm::vec2 ScrollRect::OutOfBounds() const {
    const RectTransform* moved = content.Get();
    const RectTransform* view = View();
    if (!moved || !view) return glm::vec2(0.0f);
    const UiRect c = moved->CanvasRect();
    const UiRect v = view->CanvasRect();
    glm::vec2 shift(0.0f);
    // x: the left edges meet when the content is narrower, else no gap at either side.
    if (c.size.x <= v.size.x || c.min.x > v.min.x)
        shift.x = v.min.x - c.min.x;
    else if (c.Max().x < v.Max().x)
        shift.x = v.Max().x - c.Max().x;
    // y (up): the top edges meet when the content is shorter.
    if (c.size.y <= v.size.y || c.Max().y < v.Max().y)
        shift.y = v.Max().y - c.Max().y;
    else if (c.min.y > v.min.y)
        shift.y = v.min.y - c.min.y;
    return shift * ContentScale();
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* moved = content.Get();
    const RectTransform* view = View();
    if (!moved || !view) return glm::vec2(0.0f);
    const UiRect c = moved->CanvasRect();
    const UiRect v = view->CanvasRect();
    glm::vec2 position(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = c.size[axis] - v.size[axis];
        position[axis] = room > 0.0f ? (v.min[axis] - c.min[axis]) / room : 0.0f;
    }
    return glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    const RectTransform* moved = content.Get();
    const RectTransform* view = View();
    if (!moved || !view) return;
    const UiRect c = moved->CanvasRect();
    const UiRect v = view->CanvasRect();
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = std::max(0.0f, c.size[axis] - v.size[axis]);
        const float wantedMin = v.min[axis] - glm::clamp(position[axis], 0.0f, 1.0f) * room;
        delta[axis] = wantedMin - c.min[axis];
    }
    MoveContent(delta * ContentScale());
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::ScrollIntoView(const RectTransform& item) {
    const RectTransform* view = View();
    if (!content || !view) return;
    const UiRect i = item.CanvasRect();
    const UiRect v = view->CanvasRect();
    glm::vec2 delta(0.0f);
    // x: the right edge first, then the left one wins; y (up): the bottom first, then the top.
    if (i.Max().x > v.Max().x) delta.x = v.Max().x - i.Max().x;
    if (i.min.x + delta.x < v.min.x) delta.x = v.min.x - i.min.x;
    if (i.min.y < v.min.y) delta.y = v.min.y - i.min.y;
    if (i.Max().y + delta.y > v.Max().y) delta.y = v.Max().y - i.Max().y;
    MoveContent(delta * ContentScale());
    MoveContent(OutOfBounds());
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    m_dragPointer = data.pointerId;
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (data.pointerId != m_dragPointer || !content) return;
    const Object* parent = content->GetObject().Parent();
    const auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return;
    const auto now = parentRect->ScreenToLocal(data.position);
    const auto before = parentRect->ScreenToLocal(data.position - data.delta);
    if (!now || !before) return;
    const glm::vec2 delta = *now - *before;
    MoveContent(delta);
    MoveContent(OutOfBounds());
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (dt > 0.0f) m_velocity = delta / dt;
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    if (data.pointerId != m_dragPointer) return;
    m_dragPointer = -2;
    if (!inertia) m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    glm::vec2 notches = data.scrollDelta;
    if (!vertical && notches.x == 0.0f) notches = {-notches.y, 0.0f};  // a wheel turns a row too
    // Turning the wheel up shows what is above: the content moves down.
    MoveContent(glm::vec2(notches.x, -notches.y) * scrollSensitivity);
    m_velocity = glm::vec2(0.0f);
    MoveContent(OutOfBounds());
}

bool ScrollRect::Step(glm::vec2 way) {
    if (!content || (way.x != 0.0f ? !horizontal : !vertical)) return false;
    // Showing what lies below moves the content up (canvas y is up); what lies right, left.
    MoveContent(glm::vec2(-way.x, way.y) * scrollSensitivity);
    m_velocity = glm::vec2(0.0f);
    MoveContent(OutOfBounds());
    return true;
}

void ScrollRect::LateUpdate() {
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (m_dragPointer == -2 && dt > 0.0f && glm::length(m_velocity) > 1.0f) {
        m_velocity *= std::pow(decelerationRate, dt);
        MoveContent(m_velocity * dt);
    }
    const glm::vec2 back = OutOfBounds();
    if (back != glm::vec2(0.0f)) {
        MoveContent(back);
        if (back.x != 0.0f) m_velocity.x = 0.0f;
        if (back.y != 0.0f) m_velocity.y = 0.0f;
    }
}

}  // namespace eng
