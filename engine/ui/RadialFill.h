#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace eng {

// The part of a screen rectangle (y down) swept by a hand turning about its centre from
// `origin` (0 bottom, 1 right, 2 top, 3 left) through `amount` of a full turn, clockwise on
// screen or not. With `cornerRadius` the rectangle's corners are rounded, so a cooldown
// sweep over a rounded icon keeps the icon's outline. Returned as a fan: the centre first,
// then points along the outline in sweep order; fewer than three points when nothing is
// covered.
std::vector<glm::vec2> RadialFillFan(const UiRect& rect, float amount, int origin, bool clockwise,
                                     float cornerRadius = 0.0f);

}  // namespace eng
