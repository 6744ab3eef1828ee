#pragma once
#include "enemies/Items.h"

// A coin: one gold for the record; coins differ a little in size.
class ItemCoin : public eng::Cloneable<ItemCoin, Items> {
public:
    void Start() override;
    void Obtained(eng::Collider2D& other) override;
};
