/*
 * Walks the enabled canvases into one flat list of graphics in drawing order, each with its screen
 * rectangle, clip and opacity already worked out. Draw paints that list forwards and Raycast
 * searches it backwards, so what is seen on top is also what is hit first. Pointer events run
 * through Press, Move and Release, which share one state per pointer id between events. Layout is
 * brought up to date before events are handled and again before drawing, because both read the
 * rectangles it produces.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDragHandler.h"
#include "engine/ui/PointerPressHandler.h"
#include "engine/ui/PointerScrollHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace eng {

namespace {

// Tests only the component's own switch, not whether its object or a parent is active; Collect
// skips inactive children itself.
template <typename T>
T* Enabled(const Object& object) {
    T* component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

// A second registration keeps the first position, which matters because equal sorting orders and
// equal depths fall back on list order.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Looks the reference up afresh at each use, because a handler called a moment earlier may have
// switched the widget off. Gives nullptr when the reference is empty, the component is inactive or
// it lacks the interface.
template <typename Handler>
Handler* As(const Ref<Component>& ref) {
    Component* component = ref.Get();
    return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world, const std::filesystem::path& assetsRoot)
    : m_world(world), m_fonts(assetsRoot) {}

UiSystem::~UiSystem() = default;

void UiSystem::BeginFrame(World& world) {
    UpdateLayout();
    const Input* input = world.GetSystem<Input>();
    if (!input) {
        m_focus.Refresh(ShownArea());
        return;
    }
    for (const PointerEvent& event : input->PointerEvents()) HandlePointer(event);
    // Hover follows the mouse also with no button held; the input layer reports only drags.
    const glm::vec2 mouse = input->MousePosition();
    // Id -1 is the mouse. A mouse that has not moved sends nothing, so a widget sliding under it
    // is not entered until the next pointer event.
    if (!input->IsPointerDown(-1) && mouse != m_lastMouse) HandlePointer({-1, PointerPhase::Move, mouse});
    m_lastMouse = mouse;
    if (input->MouseWheel() != glm::vec2(0.0f)) HandleWheel(mouse, input->MouseWheel());
    // Runs after the pointer events, so a press in this frame has already reached the focus
    // through PointerUsed.
    m_focus.Update(input, world.GetTime().UnscaledDeltaTime(), ShownArea());
}

glm::vec2 UiSystem::ScreenSize() const {
    const Display* display = m_world.GetService<Display>();
    if (!display) return {1280.0f, 720.0f};
    return {static_cast<float>(display->pixelWidth), static_cast<float>(display->pixelHeight)};
}

void UiSystem::Render(World& world) {
    const Display* display = world.GetService<Display>();
    if (!display || !display->renderer || !display->drawThisFrame) return;
    Draw(display->renderer);
}

// ---- layout

void UiSystem::Register(Canvas& canvas) { AddOnce(m_canvases, &canvas); }
void UiSystem::Unregister(Canvas& canvas) { RemoveFrom(m_canvases, &canvas); }

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : m_canvases)
        if (canvas->IsRoot()) roots.push_back(canvas);
    // The sort must be stable to keep enabling order among equals. For example, screen canvases of
    // order 5 and 0 and a world canvas of order 9 come out as world 9, screen 0, screen 5.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->renderMode == Canvas::RenderMode::WorldSpace;
        const bool bWorld = b->renderMode == Canvas::RenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void UiSystem::Register(ContentSizeFitter& fitter) { AddOnce(m_fitters, &fitter); }
void UiSystem::Unregister(ContentSizeFitter& fitter) { RemoveFrom(m_fitters, &fitter); }
void UiSystem::Register(LayoutGroup& group) { AddOnce(m_groups, &group); }
void UiSystem::Unregister(LayoutGroup& group) { RemoveFrom(m_groups, &group); }

// Children fit before their parents, since a list's size follows its rows; parents arrange
// before their children, since a row's size may come from its list. Separate trees do not
// depend on each other, so every canvas is laid out in the same two passes.
void UiSystem::UpdateLayout() {
    RunByDepth(m_fitters, true, [this](ContentSizeFitter& fitter) { return fitter.FitIfChanged(m_layoutScratch); });
    RunByDepth(m_groups, false, [this](LayoutGroup& group) { return group.ArrangeIfChanged(m_layoutScratch); });
}

// Depth counts the objects from the step up to the top of its tree. Deepest first negates it:
// depths 1 and 3 become -1 and -3, so the ascending sort runs the one at depth 3 first.
template <typename Step, typename Run>
void UiSystem::RunByDepth(const std::vector<Step*>& steps, bool deepestFirst, Run run) {
    m_layoutOrder.clear();
    for (Step* step : steps) {
        int depth = 0;
        const Canvas* root = nullptr;
        // The climb does not stop at the first canvas, so `root` ends as the topmost one. Steps
        // under an unregistered root are left out.
        for (const Object* up = &step->GetObject(); up; up = up->Parent(), ++depth)
            if (const auto* canvas = up->GetComponent<Canvas>()) root = canvas;
        if (root && std::find(m_canvases.begin(), m_canvases.end(), root) != m_canvases.end())
            m_layoutOrder.push_back({deepestFirst ? -depth : depth, step});
    }
    std::stable_sort(m_layoutOrder.begin(), m_layoutOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The cast holds because the list was cleared and refilled from `steps` of this same type in
    // this call.
    for (const auto& [depth, step] : m_layoutOrder)
        if (run(*static_cast<Step*>(step))) ++m_layoutWork;
}

UiRect UiSystem::ShownArea() const {
    const Display* display = m_world.GetService<Display>();
    return display ? SafeScreenArea(*display) : UiRect{glm::vec2(0.0f), ScreenSize()};
}

// ---- what is drawn, in order

std::vector<UiSystem::DrawItem> UiSystem::CollectAll() const {
    std::vector<DrawItem> items;
    const UiRect screen{glm::vec2(0.0f), ScreenSize()};
    for (Canvas* canvas : RootCanvases()) {
        WalkState state;
        state.mapping = canvas->Mapping();
        // Inside a phone's safe area, what a panel parks beside the canvas stays unseen and
        // untouched, as it is beside the screen elsewhere.
        if (const UiRect area = canvas->ScreenArea(); canvas->renderMode == Canvas::RenderMode::ScreenSpace &&
                                                      area != screen)
            state.clip = area;
        Collect(canvas->GetObject(), state, items);
    }
    return items;
}

// `state` is taken by value, so what an object changes reaches its own subtree but not its
// siblings.
void UiSystem::Collect(Object& object, WalkState state, std::vector<DrawItem>& items) const {
    // A canvas switched off hides its tree, also below another canvas (a bar shown on hits).
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return;
    if (const auto* group = Enabled<CanvasGroup>(object)) {
        // Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25.
        // Raycast blocking can only be turned off on the way down; an inner group cannot turn it
        // back on.
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const UiRect screenRect = rect ? state.mapping.ToScreen(rect->CanvasRect()) : UiRect{};
    if (rect && object.GetComponent<Graphic>())
        for (const auto& component : object.Components())
            if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsEnabled())
                items.push_back({graphic, state.mapping, screenRect, state.clip, state.alpha, state.blocksRaycasts});
    // Comes after the object's own graphics are added, so a mask cuts its children but not its own
    // background. Nested masks leave their common part.
    if (rect && Enabled<RectMask>(object)) state.clip = state.clip ? state.clip->Intersect(screenRect) : screenRect;
    for (Object* child : object.Children())
        if (child->ActiveSelf() && !child->IsDestroyed()) Collect(*child, state, items);
}

// ---- drawing

void UiSystem::Draw(SDL_Renderer* renderer) {
    // Events and game code may have changed layout inputs since BeginFrame; unchanged ones cost no
    // new fit.
    UpdateLayout();
    const std::vector<DrawItem> items = CollectAll();
    // Must come before any graphic draws, so that textures cached for another renderer are dropped
    // first.
    m_textures.BeginFrame(renderer);
    UiPainter painter(renderer, m_textures, m_fonts);
    for (const DrawItem& item : items) {
        painter.SetClip(item.clip);
        item.graphic->Draw(painter, {item.mapping, item.screenRect, item.alpha});
    }
    DrawFocusRing(painter);
    // Lifts the last clip, so it does not stay on the renderer for whatever draws next.
    painter.SetClip(std::nullopt);
    m_textures.EndFrame();
    m_fonts.EndFrame();
}

// A bright frame with a dark edge, so it shows on light and dark panels alike.
void UiSystem::DrawFocusRing(UiPainter& painter) const {
    const std::optional<UiRect> ring = m_focus.RingRect();
    if (!ring) return;
    painter.SetClip(m_focus.RingClip());
    // A 720 pixel high screen gives 3 pixels, 1080 gives 4.5 rounded to 5, and small screens stay
    // at 2.
    const float width = std::max(2.0f, std::round(ScreenSize().y / 240.0f));
    // The side bars are shortened by the thickness at both ends, so no corner is painted twice;
    // with a translucent colour an overlap would show as a darker square.
    const auto frame = [&](float outset, float thickness, const Color& color) {
        const UiRect r{ring->min - glm::vec2(outset), ring->size + glm::vec2(2.0f * outset)};
        painter.FillRect({r.min, {r.size.x, thickness}}, color);
        painter.FillRect({{r.min.x, r.Max().y - thickness}, {r.size.x, thickness}}, color);
        painter.FillRect({{r.min.x, r.min.y + thickness}, {thickness, r.size.y - 2.0f * thickness}}, color);
        painter.FillRect({{r.Max().x - thickness, r.min.y + thickness}, {thickness, r.size.y - 2.0f * thickness}}, color);
    };
    // With width 3 the dark frame covers 7 to 2 pixels outside the ring and the bright one 6 to 3,
    // which leaves one dark pixel on either side.
    frame(2.0f * width + 1.0f, width + 2.0f, Color{0.05f, 0.05f, 0.05f, 0.85f});
    frame(2.0f * width, width, Color{1.0f, 0.84f, 0.25f, 1.0f});
}

// ---- pointer events

Object* UiSystem::Raycast(glm::vec2 screenPoint) {
    const std::vector<DrawItem> items = CollectAll();
    // Last drawn is topmost, so the first match from the end wins. Graphics that are not targets
    // let the point through, while opacity is not looked at: a fully transparent target still
    // catches it.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (!it->screenRect.Contains(screenPoint)) continue;
        if (it->clip && !it->clip->Contains(screenPoint)) continue;
        return &it->graphic->GetObject();
    }
    return nullptr;
}

// Climbs from the hit object to the nearest one with an enabled handler, so a press on a label
// inside a button reaches the button. A null hit gives nullptr.
template <typename Handler>
Component* UiSystem::FindHandler(Object* hit) const {
    for (Object* object = hit; object; object = object->Parent())
        for (const auto& component : object->Components())
            if (component->IsEnabled() && dynamic_cast<Handler*>(component.get())) return component.get();
    return nullptr;
}

// Points become pixels here: at 2 pixels per point the threshold is 16 pixels.
float UiSystem::DragThreshold() const {
    const Display* display = m_world.GetService<Display>();
    return kDragThresholdPoints * (display ? display->pixelsPerPoint : 1.0f);
}

void UiSystem::HandlePointer(const PointerEvent& event) {
    UpdateLayout();
    // Creates the state on an id's first event. Its last position is then zero, which is why Down
    // clears the delta below.
    PointerState& state = m_pointers[event.pointerId];
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.delta = event.position - state.lastPosition;
    switch (event.phase) {
        case PointerPhase::Down:
            if (state.down) Release(state, data, true);  // a release we never heard of
            data.delta = glm::vec2(0.0f);
            Press(state, data);
            break;
        case PointerPhase::Move:
            Move(state, data);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            Release(state, data, event.phase == PointerPhase::Cancel);
            break;
    }
    // Updated after the handlers have run, since the delta was measured from the old position.
    state.lastPosition = event.position;
    // Fingers are forgotten once lifted; the mouse stays to keep its hover.
    if (!state.down && event.pointerId >= 0) m_pointers.erase(event.pointerId);
}

void UiSystem::HandleWheel(glm::vec2 position, glm::vec2 notches) {
    UpdateLayout();
    Component* target = FindHandler<PointerScrollHandler>(Raycast(position));
    if (!target) return;
    PointerEventData data;
    data.position = position;
    data.scrollDelta = notches;
    // Cannot be null: FindHandler chose this component by the same cast.
    dynamic_cast<PointerScrollHandler*>(target)->OnScroll(data);
}

// Compares handlers, not hit objects, so moving between two labels of one button sends nothing.
// The old widget's exit comes before the new one's enter, and a null `now` only exits.
void UiSystem::Hover(PointerState& state, const PointerEventData& data, Component* now) {
    if (now == state.hover.Get()) return;
    if (auto* old = As<PointerPressHandler>(state.hover)) old->OnPointerExit(data);
    state.hover = now;
    if (auto* entered = As<PointerPressHandler>(state.hover)) entered->OnPointerEnter(data);
}

// Press and drag handlers are searched separately and may differ: a button inside a scroll view
// gets the press while the view waits to take over the drag.
void UiSystem::Press(PointerState& state, PointerEventData& data) {
    Object* hit = Raycast(data.position);
    Component* press = FindHandler<PointerPressHandler>(hit);
    state.press = press;
    state.drag = FindHandler<PointerDragHandler>(hit);
    state.pressPosition = data.position;
    state.down = true;
    state.dragging = false;
    state.eligibleForClick = true;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    // A finger has no earlier move, so entering here makes sure enter comes before down.
    Hover(state, data, press);
    m_focus.PointerUsed(press);
    if (auto* handler = As<PointerPressHandler>(state.press)) handler->OnPointerDown(data);
}

void UiSystem::Move(PointerState& state, PointerEventData& data) {
    data.pressPosition = state.pressPosition;
    // Hover follows the pointer while it is held too, but `press` stays: leaving a button and
    // coming back before the release can still click it.
    Hover(state, data, FindHandler<PointerPressHandler>(Raycast(data.position)));
    if (!state.down) return;
    auto* drag = As<PointerDragHandler>(state.drag);
    if (drag && !state.dragging) {
        // One component handling both press and drag, such as a slider, starts at the first move.
        // Otherwise the pointer must travel the threshold: at 16 pixels, a move of 12 is still a
        // press.
        const bool sameWidget = state.drag.Get() == state.press.Get();
        if (sameWidget || glm::distance(data.position, state.pressPosition) >= DragThreshold()) {
            state.dragging = true;
            if (!sameWidget) {
                // A scroll view behind a button takes the pointer: the button lets go unclicked.
                state.eligibleForClick = false;
                data.eligibleForClick = false;
                if (auto* press = As<PointerPressHandler>(state.press)) press->OnPointerUp(data);
                state.press = nullptr;
            }
            drag->OnBeginDrag(data);
        }
    }
    // The move that begins a drag also delivers its first OnDrag, with the delta of that move
    // alone and not the whole way from the press.
    if (drag && state.dragging) drag->OnDrag(data);
}

void UiSystem::Release(PointerState& state, PointerEventData& data, bool cancelled) {
    if (!state.down) return;
    data.pressPosition = state.pressPosition;
    Component* over = FindHandler<PointerPressHandler>(Raycast(data.position));
    // A click needs the release over the same handler that took the press, with no cancel and no
    // drag takeover in between.
    data.eligibleForClick = !cancelled && state.eligibleForClick && state.press.Get() && over == state.press.Get();
    state.down = false;
    // Sent on a cancel as well, so the widget can leave its pressed look; the eligibility flag
    // tells it not to click.
    if (auto* press = As<PointerPressHandler>(state.press)) press->OnPointerUp(data);
    if (state.dragging)
        if (auto* drag = As<PointerDragHandler>(state.drag)) drag->OnEndDrag(data);
    state.press = nullptr;
    state.drag = nullptr;
    state.dragging = false;
    // A lifted finger or a cancelled pointer hovers over nothing, while a released mouse stays
    // over what is beneath it.
    Hover(state, data, data.pointerId >= 0 || cancelled ? nullptr : over);
}

}  // namespace eng
