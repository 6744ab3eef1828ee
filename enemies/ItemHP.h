#pragma once
#include "enemies/Items.h"

// A health potion: forty health back (never above the maximum).
class ItemHP : public eng::Cloneable<ItemHP, Items> {
public:
    void Obtained(eng::Collider2D& other) override;
};
