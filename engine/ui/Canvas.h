#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiRect.h"

namespace eng {

struct Display;

// The part of the display's drawable area that screen-space canvases cover: all of it but
// what a notch, rounded corners or a home bar hide (never less than a pixel).
UiRect SafeScreenArea(const Display& display);

// The root of a UI tree. A screen-space canvas covers the drawable area and is scaled from
// a reference resolution, so a layout made for 1280x720 keeps its proportions at any window
// size; a world-space canvas sits at its object's position in the game world (a health bar
// over a fighter), seen through the main camera (as drawn, so it moves with the picture).
// World-space canvases are drawn first, then screen-space ones, each group by sorting order.
// A canvas below another canvas is part of that canvas's tree: its own settings do not
// apply, but switching it off hides its part of the tree.
class Canvas : public Cloneable<Canvas> {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 scales by the width alone, 1 by the height alone, between: a blend in log space.
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;  // with ConstantPixelSize

    bool IsRoot() const;
    // The drawable size in pixels that a screen-space canvas covers: inside the display's safe
    // area (the reference resolution when no display is shared).
    glm::vec2 ScreenSize() const;
    // Where on the screen a screen-space canvas lies, in pixels: the safe area.
    UiRect ScreenArea() const;
    // Screen pixels per canvas unit of a screen-space canvas.
    float ScaleFactor() const;
    CanvasMapping Mapping() const;

    // Registers with the world's UI system, which draws only enabled canvases.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
