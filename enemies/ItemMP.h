#pragma once
#include "enemies/Items.h"

// A mana potion: forty mana back.
class ItemMP : public eng::Cloneable<ItemMP, Items> {
public:
    void Obtained(eng::Collider2D& other) override;
};
