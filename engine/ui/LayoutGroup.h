#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class RectTransform;

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Places the active children of its object's rectangle (rows, columns, grids). The UI
// system runs the groups parents before children, after the content size fitters, and only
// when what a group reads (its rectangle, settings and children) changed; a group writes its children's anchors, positions and perhaps sizes, and must not
// create or destroy objects. Children are placed from the top-left corner of the padded
// area, the block of them moved by `childAlignment` when it is smaller than that area.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void ArrangeChildren() = 0;
    // The size the children need with the padding, in the rectangle's units.
    virtual glm::vec2 PreferredSize() const = 0;
    // Arranges when what the arrangement reads differs from its last run; true when it ran.
    bool ArrangeIfChanged(LayoutInputs& scratch);
    // Everything the arrangement and the preferred size read: the rectangle's size, the
    // settings, and each layout child's rectangle fields.
    void AddLayoutInputs(LayoutInputs& inputs) const;

    // Registers with the world's UI system, which lays out only enabled groups.
    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    RectTransform* OwnRect() const;
    // The active children that have a rectangle, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    glm::vec2 InnerSize() const;
    // Where a block of `blockSize` starts inside the padding, from the top-left corner
    // (y down), by `childAlignment`.
    glm::vec2 BlockStart(glm::vec2 blockSize) const;
    // Puts a child's top-left corner at `fromTopLeft` (y down) of this rectangle, sized `size`.
    static void Place(RectTransform& child, glm::vec2 fromTopLeft, glm::vec2 size);
    // The settings of the kind of group, for AddLayoutInputs.
    virtual void AddSettings(LayoutInputs& inputs) const = 0;

private:
    LayoutInputs m_lastInputs;
};

}  // namespace eng
