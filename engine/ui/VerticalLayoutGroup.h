#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace eng {

// A column: children top to bottom.
class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LinearLayoutGroup> {
protected:
    int MainAxis() const override { return 1; }
};

}  // namespace eng
