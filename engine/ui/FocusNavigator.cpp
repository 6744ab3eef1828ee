#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace eng {
namespace {

// Rows whose tops differ by less than this are one row when picking the top-left widget.
constexpr float kRowTolerance = 4.0f;
// How much a sideways step counts against a widget, beside the distance straight ahead.
constexpr float kSidewaysWeight = 2.0f;

Focusable* AsFocusable(Component* component) { return component ? dynamic_cast<Focusable*>(component) : nullptr; }

bool HasArea(const UiRect& rect) { return rect.size.x > 0.0f && rect.size.y > 0.0f; }

// The scroll views whose content holds `object`, innermost first.
std::vector<ScrollRect*> ScrollViewsAround(const Object& object) {
    std::vector<ScrollRect*> views;
    for (const Object* up = object.Parent(); up; up = up->Parent()) {
        auto* view = up->GetComponent<ScrollRect>();
        if (!view || !view->IsEnabled() || !view->content) continue;
        for (const Object* inside = &object; inside; inside = inside->Parent())
            if (inside == &view->content->GetObject()) {
                views.push_back(view);
                break;
            }
    }
    return views;
}

// The masks around `object` cut together, or nothing when no mask is around it.
std::optional<UiRect> MaskClip(const Object& object) {
    std::optional<UiRect> clip;
    for (const Object* up = object.Parent(); up; up = up->Parent()) {
        const auto* mask = up->GetComponent<RectMask>();
        const auto* rect = up->GetComponent<RectTransform>();
        if (!mask || !mask->IsEnabled() || !rect) continue;
        const UiRect screen = rect->ScreenRect();
        clip = clip ? clip->Intersect(screen) : screen;
    }
    return clip;
}

// Calls `visit` on `object` and every active object below it that belongs to `scope` (not to
// a scope inside it).
template <typename Visit>
void WalkScope(Object& object, const FocusScope& scope, const Visit& visit) {
    visit(object);
    for (Object* child : object.Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        if (const auto* nested = child->GetComponent<FocusScope>(); nested && nested != &scope) continue;
        WalkScope(*child, scope, visit);
    }
}

void Collect(Object& object, const FocusScope& scope, std::vector<Component*>& out) {
    WalkScope(object, scope, [&out](Object& at) {
        for (const auto& component : at.Components())
            if (AsFocusable(component.get())) out.push_back(component.get());
    });
}

// The scroll views of `scope`, in the order of its tree.
void CollectViews(Object& object, const FocusScope& scope, std::vector<ScrollRect*>& out) {
    WalkScope(object, scope, [&out](Object& at) {
        if (auto* view = at.GetComponent<ScrollRect>(); view && view->IsActiveAndEnabled()) out.push_back(view);
    });
}

}  // namespace

FocusScope* ScopeOf(const Component& widget) {
    for (Object* up = &widget.GetObject(); up; up = up->Parent())
        if (auto* scope = up->GetComponent<FocusScope>()) return scope;
    return nullptr;
}

FocusScope* FocusNavigator::TopScope() const { return m_top.Get(); }

Component* FocusNavigator::Focused() const { return m_focused.Get(); }

void FocusNavigator::Register(FocusScope& scope) {
    if (std::find(m_registered.begin(), m_registered.end(), &scope) == m_registered.end()) m_registered.push_back(&scope);
}

void FocusNavigator::Unregister(FocusScope& scope) {
    m_registered.erase(std::remove(m_registered.begin(), m_registered.end(), &scope), m_registered.end());
}

bool FocusNavigator::IsOpen(const FocusScope& scope) const {
    // A second scope on one object would own none of its widgets: the first one counts.
    if (!scope.IsActiveAndEnabled() || scope.GetObject().GetComponent<FocusScope>() != &scope) return false;
    // A panel slid off the screen is closed, though still active (a side panel at rest).
    const auto* rect = scope.GetObject().GetComponent<RectTransform>();
    return !rect || HasArea(rect->ScreenRect().Intersect(m_screen));
}

bool FocusNavigator::Reachable(const Component* widget, const FocusScope& scope) const {
    const Focusable* focusable = AsFocusable(const_cast<Component*>(widget));
    if (!focusable || !widget->IsActiveAndEnabled() || !focusable->CanFocus()) return false;
    if (ScopeOf(*widget) != &scope) return false;
    const auto* rect = widget->GetObject().GetComponent<RectTransform>();
    if (!rect) return false;
    // A row of a scroll view is scrolled to when it takes the focus; anything else must show.
    if (!ScrollViewsAround(widget->GetObject()).empty()) return true;
    UiRect shown = rect->ScreenRect().Intersect(m_screen);
    if (const auto clip = MaskClip(widget->GetObject())) shown = shown.Intersect(*clip);
    return HasArea(shown);
}

std::vector<FocusNavigator::Candidate> FocusNavigator::Candidates(const FocusScope& scope) const {
    std::vector<Component*> found;
    Collect(scope.GetObject(), scope, found);
    std::vector<Candidate> candidates;
    for (Component* component : found)
        if (Reachable(component, scope))
            candidates.push_back({component, component->GetObject().GetComponent<RectTransform>()->ScreenRect()});
    return candidates;
}

void FocusNavigator::Refresh(const UiRect& screen) {
    m_screen = screen;
    m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                [this](const Ref<FocusScope>& scope) { return !scope || !IsOpen(*scope); }),
                 m_open.end());
    for (FocusScope* scope : m_registered)
        if (IsOpen(*scope) && std::find(m_open.begin(), m_open.end(), scope) == m_open.end()) m_open.push_back(scope);

    FocusScope* top = nullptr;
    for (auto it = m_open.rbegin(); it != m_open.rend() && !top; ++it)
        if ((*it)->modal) top = it->Get();
    if (!top && !m_open.empty()) top = m_open.back().Get();
    m_top = top;
    if (top && !Reachable(m_focused.Get(), *top)) ChooseFocus(*top);
}

void FocusNavigator::ChooseFocus(FocusScope& scope) {
    for (Component* wanted : {scope.m_lastFocused.Get(), scope.firstSelected.Get(), scope.thenSelected.Get()})
        if (wanted && Reachable(wanted, scope)) {
            Place(wanted);
            return;
        }
    const std::vector<Candidate> candidates = Candidates(scope);
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (!best || c.rect.min.y < best->rect.min.y - kRowTolerance ||
            (std::abs(c.rect.min.y - best->rect.min.y) <= kRowTolerance && c.rect.min.x < best->rect.min.x))
            best = &c;
    }
    m_focused = nullptr;
    if (best) Place(best->component);
}

void FocusNavigator::Place(Component* widget) {
    m_focused = widget;
    if (FocusScope* scope = m_top.Get()) scope->m_lastFocused = widget;
    const auto* rect = widget->GetObject().GetComponent<RectTransform>();
    for (ScrollRect* view : ScrollViewsAround(widget->GetObject())) view->ScrollIntoView(*rect);
}

bool FocusNavigator::SetFocus(Component* widget) {
    FocusScope* top = m_top.Get();
    if (!top || !Reachable(widget, *top)) return false;
    Place(widget);
    return true;
}

void FocusNavigator::Navigate(Direction direction) {
    FocusScope* top = m_top.Get();
    if (!top) return;
    Component* from = m_focused.Get();
    if (!from || !Reachable(from, *top)) {
        ChooseFocus(*top);
        return;
    }
    const UiRect a = from->GetObject().GetComponent<RectTransform>()->ScreenRect();
    static const glm::vec2 kWays[] = {{0.0f, -1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}};  // screen y is down
    const glm::vec2 way = kWays[static_cast<int>(direction)];
    const int ahead = way.x != 0.0f ? 0 : 1;  // the axis moved along
    const int across = 1 - ahead;
    const float sign = way[ahead];

    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const std::vector<Candidate> candidates = Candidates(*top);
    for (const Candidate& c : candidates) {
        if (c.component == from) continue;
        // It must start past the middle of the focused widget, so a neighbour in the same
        // row (even a taller one) is never "below" it.
        const float nearEdge = sign > 0.0f ? c.rect.min[ahead] : c.rect.Max()[ahead];
        if ((nearEdge - a.Center()[ahead]) * sign < 0.0f) continue;
        const float distance = (c.rect.Center()[ahead] - a.Center()[ahead]) * sign;
        if (distance <= 0.0f) continue;
        // Widgets that overlap it across the way (a wide button under two narrow ones) are
        // straight ahead; the others cost their sideways gap.
        const float gap = std::max({0.0f, c.rect.min[across] - a.Max()[across], a.min[across] - c.rect.Max()[across]});
        const float offCentre = std::abs(c.rect.Center()[across] - a.Center()[across]);
        const float score = distance + kSidewaysWeight * gap + 0.01f * offCentre;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best) {
        Place(best->component);
        return;
    }
    // Nothing to focus that way: a list that does not fit scrolls instead, so rows without a
    // control of their own (a spent claim) can still be read from the keys or a pad. The list
    // around the focus comes first, then the scope's lists in order.
    std::vector<ScrollRect*> views = ScrollViewsAround(from->GetObject());
    CollectViews(top->GetObject(), *top, views);
    for (ScrollRect* view : views)
        if (view->Step(way)) return;
}

void FocusNavigator::Confirm() {
    FocusScope* top = m_top.Get();
    Component* focused = m_focused.Get();
    if (top && focused && Reachable(focused, *top)) AsFocusable(focused)->Submit();
}

void FocusNavigator::Back() {
    if (FocusScope* top = m_top.Get(); top && top->onBack.ListenerCount() > 0) top->onBack.Invoke();
}

std::optional<UiRect> FocusNavigator::RingRect() const {
    FocusScope* top = m_top.Get();
    Component* focused = m_focused.Get();
    if (!m_ringVisible || !top || !focused || !Reachable(focused, *top)) return std::nullopt;
    return focused->GetObject().GetComponent<RectTransform>()->ScreenRect();
}

std::optional<UiRect> FocusNavigator::RingClip() const {
    Component* focused = m_focused.Get();
    return focused ? MaskClip(focused->GetObject()) : std::nullopt;
}

void FocusNavigator::PointerUsed(Component* pressed) {
    m_ringVisible = false;
    FocusScope* top = m_top.Get();
    if (pressed && top && Reachable(pressed, *top)) {
        m_focused = pressed;
        top->m_lastFocused = pressed;
    }
}

void FocusNavigator::Update(const Input* input, float unscaledDeltaTime, const UiRect& screen) {
    Refresh(screen);
    if (!input || m_suspended) {
        m_heldDirection = -1;
        return;
    }
    ReadKeys(*input, unscaledDeltaTime);
}

void FocusNavigator::ReadKeys(const Input& input, float unscaledDeltaTime) {
    const std::string* ways[] = {&actions.up, &actions.down, &actions.left, &actions.right};
    int pressed = -1;
    for (int i = 0; i < 4; ++i)
        if (input.GetActionDown(*ways[i])) pressed = i;
    if (pressed >= 0) {
        m_heldDirection = pressed;
        m_heldFor = 0.0f;
    } else if (m_heldDirection >= 0 && input.GetAction(*ways[m_heldDirection])) {
        m_heldFor += unscaledDeltaTime;
        if (m_heldFor >= kRepeatDelay) {
            pressed = m_heldDirection;
            m_heldFor = kRepeatDelay - kRepeatInterval;
        }
    } else {
        m_heldDirection = -1;
    }
    if (!m_top) return;
    const bool confirm = input.GetActionDown(m_top->confirmAction.empty() ? actions.confirm : m_top->confirmAction);
    const bool back = input.GetActionDown(actions.back);
    if (back) {
        m_ringVisible = true;
        Back();
        return;
    }
    if (pressed < 0 && !confirm) return;
    // After a pointer, the first direction only shows where the focus is (the widget last
    // pressed, or the panel's start), so the player sees the step before taking one; confirm
    // acts at once, as back does: that press is never lost.
    const bool ringWasHidden = !m_ringVisible;
    m_ringVisible = true;
    if (pressed >= 0 && !ringWasHidden) {
        const auto direction = static_cast<Direction>(pressed);
        Focusable* focused = AsFocusable(m_focused.Get());
        const bool sideways = direction == Direction::Left || direction == Direction::Right;
        if (!(sideways && focused && focused->Adjust(direction == Direction::Left ? -1 : 1))) Navigate(direction);
    }
    if (confirm) Confirm();
}

}  // namespace eng
