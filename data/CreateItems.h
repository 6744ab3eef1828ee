#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// One equipment item (hat, sword or spear) of the shop.
struct CreateItems {
    int index = 0;  // position in its list and bit number in the ownership masks, below 32
    std::string name = "Stupid name";
    std::string icon;   // sprite resource path of the shop picture; empty for none
    std::string image;  // sprite resource path of the worn picture; empty for none
    int cost = 9999;      // gold
    int costView = 9999;  // view coins; 11 or more means not sold for view coins
    glm::vec3 posEffect{0.0f};   // x, y: glove effect point on the weapon; z: its rotation in degrees
    glm::vec2 sizeEffect{0.0f};  // width and height of the glove effect
};
