#pragma once
#include <string>

#include "engine/core/Color.h"

// One enemy or boss kind: the template to spawn and the values written onto it first.
// Empty pictures keep the template's own, and a clear tint (0,0,0,0) keeps its colouring.
struct EnemyStatus {
    int id = 0;
    std::string prefabsEnemy;  // object template name
    std::string skinHat;       // sprite resource path
    eng::Color colorHat = eng::Color::Clear();
    std::string skinWea;
    eng::Color colorWea = eng::Color::Clear();
    std::string skinWea2;
    eng::Color colorWea2 = eng::Color::Clear();
    eng::Color color = eng::Color::Clear();
    float speedAttack = 2.0f;  // seconds between two attacks of an ordinary enemy
    int speedMove = 5;
    int strength = 0;
    int agility = 0;
    int vitality = 0;
    int energy = 0;
};
