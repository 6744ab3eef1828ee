#pragma once
#include <string>
#include <vector>

#include "data/CreateItems.h"

namespace eng {
class JsonValue;
class ResourceStore;
}  // namespace eng

// A glove of the shop: its picture is the glove icon of the same position (the data
// manager's uiGLO), this says what it costs and which particle effect it wears.
struct GloveDefinition {
    std::string name;
    std::string effect;  // particle preset shown at the worn weapon's effect point
    int cost = 9999;     // gold; gloves are not sold for view coins
};

void ReadJson(const eng::JsonValue& value, GloveDefinition& out);

// What the shop sells, in list order (a position is an item's ownership bit number).
struct EquipmentDefinitions {
    std::vector<CreateItems> hats;
    std::vector<CreateItems> swords;
    std::vector<CreateItems> spears;
    std::vector<GloveDefinition> gloves;

    std::vector<int> GlovePrices() const;
    std::vector<std::string> GloveEffects() const;
};

// The packaged "Data/equipment.json" (written by tools/make_equipment.py). Our own file: a
// value of the wrong type or an unknown key throws a JsonError naming the file and the path.
EquipmentDefinitions LoadEquipmentDefinitions(const eng::ResourceStore& resources);
