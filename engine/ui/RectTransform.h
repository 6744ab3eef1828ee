#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Animatable.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Canvas;

// The rectangle of a UI object, placed in its parent's rectangle. Anchors are fractions of
// the parent's rectangle; with both anchors equal the size is `sizeDelta`, with them apart
// the rectangle stretches and `sizeDelta` is added to the stretched size. `anchoredPosition`
// moves the pivot from the anchors' reference point (the anchors blended by the pivot).
// The object's Transform localScale scales the rectangle and its children about the pivot;
// its Transform position is not used, except on a world-space canvas's root.
// Everything is computed on demand from the current fields, so a value written this frame
// is seen at once. Units are canvas units (y up), pixels are drawable pixels (y down).
class RectTransform : public Cloneable<RectTransform>, public Animatable {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Anchors and pivot at one point of the parent (0..1 each), offsets zero: a shorthand
    // for scene assembly.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void Stretch();  // fill the parent exactly

    // The rectangle in its own space: the origin is the pivot.
    UiRect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().size; }
    // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
    void SetSize(int axis, float size);
    // The rectangle in its canvas's units, every scale applied.
    UiRect CanvasRect() const;
    // The rectangle on screen; min is the top-left corner.
    UiRect ScreenRect() const;
    // The root canvas this rectangle belongs to, or nullptr outside any canvas.
    Canvas* RootCanvas() const;
    CanvasMapping Mapping() const;
    // Drawable pixels per unit of this rectangle's own space (canvas scale × every scale).
    glm::vec2 PixelScale() const;

    // A screen point (drawable pixels, origin top left) in this rectangle's own space
    // (origin at the pivot, y up). Nothing when the rectangle is not on a canvas or is
    // scaled to nothing, so it cannot be inverted.
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screenPoint) const;
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint) {
        return rect.ScreenToLocal(screenPoint);
    }

    // "anchoredPosition.x/y", "sizeDelta.x/y", "scale" (x and y together), "scale.x/y".
    std::string_view AnimatableType() const override { return "RectTransform"; }
    bool SetAnimatedValue(std::string_view property, float value) override;
    std::optional<float> GetAnimatedValue(std::string_view property) const override;

private:
    // Local space to canvas space: canvas = offset + scale * local.
    struct Placement {
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
        UiRect local;
    };
    Placement Place() const;
    const RectTransform* ParentRect() const;
    float* AnimatedField(std::string_view property);
};

}  // namespace eng
