#pragma once
#include "engine/core/Animatable.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace eng {

class RectTransform;
class UiPainter;
struct CanvasMapping;
struct UiRect;

// Something the UI draws in its object's rectangle: a text or an image. Graphics are drawn
// in hierarchy order (children over parents); the topmost one under a press that is a
// raycast target receives it.
class Graphic : public Component, public Animatable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // What the UI system gives a graphic to draw with.
    struct DrawState {
        const CanvasMapping& mapping;
        const UiRect& screenRect;  // the object's rectangle on screen
        float alpha;               // of the canvas groups above
    };
    // Called by the UI system while it draws, after the world; it must not change objects,
    // only read them and draw.
    virtual void Draw(UiPainter& painter, const DrawState& state) const = 0;

    // A multiplier on `color` that only a selectable (a button's pressed look) writes, so
    // game code can set `color` freely.
    const Color& Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }
    // color × tint, alpha also × the canvas groups' alpha.
    Color DrawnColor(float groupAlpha) const;

    RectTransform* GetRectTransform() const;

    // "color.r", "color.g", "color.b", "color.a", then those of the kind of graphic.
    bool SetAnimatedValue(std::string_view property, float value) override;
    std::optional<float> GetAnimatedValue(std::string_view property) const override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    virtual float* AnimatedField(std::string_view property);

private:
    Color m_tint = Color::White();
};

}  // namespace eng
