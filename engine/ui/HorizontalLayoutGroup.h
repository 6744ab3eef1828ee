#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace eng {

// A row: children left to right.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LinearLayoutGroup> {
protected:
    int MainAxis() const override { return 0; }
};

}  // namespace eng
