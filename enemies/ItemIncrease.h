#pragma once
#include "enemies/Items.h"

// A stat scroll: one point in a stat drawn at random, kept in the record.
class ItemIncrease : public eng::Cloneable<ItemIncrease, Items> {
public:
    void Obtained(eng::Collider2D& other) override;
};
