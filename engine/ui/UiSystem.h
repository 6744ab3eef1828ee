#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Pointer.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTextureCache.h"

namespace eng {

class Canvas;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class Object;
class UiPainter;
class World;

// The UI layer: each frame it sizes and places the widgets whose layout inputs changed
// (content size fitters, then layout groups), delivers pointer presses, drags and releases to the topmost widget, and
// draws every canvas over the world. Topmost means drawn last: world-space canvases before
// screen-space ones, canvases by sorting order (equal orders in the order they were
// enabled), inside a canvas in hierarchy order, children after their parents.
class UiSystem : public WorldSystem {
public:
    static constexpr float kDragThresholdPoints = 8.0f;

    // `assetsRoot` holds the Fonts folder: the root of the app's one resource store.
    UiSystem(World& world, const std::filesystem::path& assetsRoot);
    ~UiSystem() override;

    // After the input layer has latched the frame: layout, then this frame's pointer events,
    // mouse hover and wheel from the Input system when the world has one.
    void BeginFrame(World& world) override;
    // After the world is drawn, when the display wants a picture this frame.
    void Render(World& world) override;

    // One pointer event, as the input layer reports it (tests call this directly).
    void HandlePointer(const PointerEvent& event);
    // Mouse wheel notches (y up) at a screen point.
    void HandleWheel(glm::vec2 position, glm::vec2 notches);
    // Runs the layout pass now, for code that reads positions right after building a list.
    // Only fitters and groups whose inputs changed since their last run do any work.
    void UpdateLayout();
    // How many fits and arrangements have run so far: an idle UI adds none.
    std::uint64_t LayoutWork() const { return m_layoutWork; }
    // Draws every canvas with `renderer` (what Render does with the display's renderer).
    void Draw(SDL_Renderer* renderer);
    // The object of the topmost raycast target under a screen point, or nullptr: lets game
    // code tell a press on the UI from a press on the stage.
    Object* Raycast(glm::vec2 screenPoint);

    FontCache& Fonts() const { return m_fonts; }
    // The keyboard and gamepad focus; BeginFrame runs it after the pointer events.
    FocusNavigator& Focus() { return m_focus; }
    // The drawable size, as the display says (the reference size without one).
    glm::vec2 ScreenSize() const;
    // Where the screen-space UI shows: the screen, or a phone's safe area of it.
    UiRect ShownArea() const;
    // Canvases call these when they are enabled and disabled; add the UI system before
    // any canvas comes to life.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Fitters and layout groups do the same.
    void Register(ContentSizeFitter& fitter);
    void Unregister(ContentSizeFitter& fitter);
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    // Frees the UI's textures now. They belong to the display's renderer: destroy the World
    // (which frees them) or call this before that renderer is destroyed.
    void ReleaseTextures() { m_textures.Clear(); }

private:
    struct DrawItem {
        Graphic* graphic;
        CanvasMapping mapping;
        UiRect screenRect;
        std::optional<UiRect> clip;
        float alpha;
        bool blocksRaycasts;
    };
    struct WalkState {
        CanvasMapping mapping;
        std::optional<UiRect> clip;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    struct PointerState {
        Ref<Component> press;
        Ref<Component> drag;
        Ref<Component> hover;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    std::vector<Canvas*> RootCanvases() const;
    void Collect(Object& object, WalkState state, std::vector<DrawItem>& items) const;
    std::vector<DrawItem> CollectAll() const;
    // Runs `run` on each registered step that is on an enabled canvas, by depth: deepest
    // first or last; counts the runs that did work.
    template <typename Step, typename Run>
    void RunByDepth(const std::vector<Step*>& steps, bool deepestFirst, Run run);
    template <typename Handler>
    Component* FindHandler(Object* hit) const;
    void Hover(PointerState& state, const PointerEventData& data, Component* now);
    void Press(PointerState& state, PointerEventData& data);
    void Move(PointerState& state, PointerEventData& data);
    void Release(PointerState& state, PointerEventData& data, bool cancelled);
    float DragThreshold() const;
    void DrawFocusRing(UiPainter& painter) const;

    World& m_world;
    mutable FontCache m_fonts;
    UiTextureCache m_textures;
    std::vector<Canvas*> m_canvases;  // enabled ones, in the order they were enabled
    std::vector<ContentSizeFitter*> m_fitters;
    std::vector<LayoutGroup*> m_groups;
    LayoutInputs m_layoutScratch;
    std::vector<std::pair<int, Component*>> m_layoutOrder;
    std::uint64_t m_layoutWork = 0;
    std::map<int, PointerState> m_pointers;
    glm::vec2 m_lastMouse{-1.0f};
    FocusNavigator m_focus;
};

}  // namespace eng
