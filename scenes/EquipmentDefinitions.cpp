/*
 * Loads the hats, swords, spears and gloves of Data/equipment.json into one struct, and derives
 * plain lists of glove prices and effects from it.
 */
#include "scenes/EquipmentDefinitions.h"

#include "data/GameDataJson.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/ResourceStore.h"

// Reads one element of the "gloves" array; all three keys must be present.
void ReadJson(const eng::JsonValue& value, GloveDefinition& out) {
    out.name = value.Required<std::string>("name");
    out.effect = value.Required<std::string>("effect");
    out.cost = value.Required<int>("cost");
}

// Keeps the order of gloves, so an index fits both this list and GloveEffects: costs 10 and 25
// give {10, 25}.
std::vector<int> EquipmentDefinitions::GlovePrices() const {
    std::vector<int> prices;
    for (const GloveDefinition& glove : gloves) prices.push_back(glove.cost);
    return prices;
}

std::vector<std::string> EquipmentDefinitions::GloveEffects() const {
    std::vector<std::string> effects;
    for (const GloveDefinition& glove : gloves) effects.push_back(glove.effect);
    return effects;
}

EquipmentDefinitions LoadEquipmentDefinitions(const eng::ResourceStore& resources) {
    const eng::JsonDocument document = eng::JsonDocument::Load(resources, "Data/equipment.json");
    const eng::JsonValue root = document.Root();
    EquipmentDefinitions items;
    items.hats = root.Required<std::vector<CreateItems>>("hats");
    items.swords = root.Required<std::vector<CreateItems>>("swords");
    items.spears = root.Required<std::vector<CreateItems>>("spears");
    items.gloves = root.Required<std::vector<GloveDefinition>>("gloves");
    // Follows the four reads, so their keys already count as used.
    document.CheckAllRead();
    return items;
}
