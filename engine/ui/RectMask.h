#pragma once
#include "engine/core/Component.h"

namespace eng {

// Clips everything below its object to its rectangle, for drawing and for presses: the
// viewport of a scroll view, the window of a prize strip. Masks nest by intersection.
class RectMask : public Cloneable<RectMask> {};

}  // namespace eng
