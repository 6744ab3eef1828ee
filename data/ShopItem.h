#pragma once
#include <string>

// One row of the price table.
struct ShopItem {
    std::string Item;
    int Cost = 0;
};
