/*
 * Maps the data records to their JSON keys and turns document text into a record or an error line.
 * ReadDataJson parses the text and asks the root for the wanted type. The ReadJson overloads name
 * the keys of their record and pass them to Fields, which reads one pair after another. Nested
 * records and lists, such as typeBoss and typeEnemy, are filled through the overload of their own
 * type.
 */
#include "data/GameDataJson.h"

#include <utility>

#include "engine/core/Log.h"

namespace {

// Reads a record's fields: `rest` is its key and field pairs, in declaration order. A key left
// out keeps the field's constructor value.
template <class T, class... Rest>
void Fields(const eng::JsonValue& record, const char* key, T& field, Rest&&... rest) {
    // The field's present value is the fallback, so a fresh EnemyStatus without a "speedMove" key
    // keeps 5.
    field = record.Optional(key, field);
    // Each call takes one key and field pair off the front. The test is made at compile time, so
    // the last pair ends the recursion, and a key without a field does not compile.
    if constexpr (sizeof...(rest) > 0) Fields(record, std::forward<Rest>(rest)...);
}

}  // namespace

void ReadJson(const eng::JsonValue& value, GameDataCore& out) { Fields(value, "gameData", out.gameData); }

void ReadJson(const eng::JsonValue& value, GameData& out) {
    Fields(value, "LevelUps", out.LevelUps, "ShopItems", out.ShopItems, "AchiementDatas", out.AchiementDatas,
           "ColorDatas", out.ColorDatas);
}

void ReadJson(const eng::JsonValue& value, LevelData& out) { Fields(value, "Level", out.Level, "Stats", out.Stats); }

void ReadJson(const eng::JsonValue& value, ShopItem& out) { Fields(value, "Item", out.Item, "Cost", out.Cost); }

void ReadJson(const eng::JsonValue& value, AchimentData& out) {
    Fields(value, "id", out.id, "level", out.level, "type", out.type, "kind", out.kind, "target", out.target, "gold",
           out.gold);
}

void ReadJson(const eng::JsonValue& value, ColorData& out) { Fields(value, "colorCode", out.colorCode); }

void ReadJson(const eng::JsonValue& value, CreateItems& out) {
    Fields(value, "index", out.index, "name", out.name, "icon", out.icon, "image", out.image, "cost", out.cost,
           "costView", out.costView, "posEffect", out.posEffect, "sizeEffect", out.sizeEffect);
}

void ReadJson(const eng::JsonValue& value, EnemyStatus& out) {
    Fields(value, "id", out.id, "prefabsEnemy", out.prefabsEnemy, "skinHat", out.skinHat, "colorHat", out.colorHat,
           "skinWea", out.skinWea, "colorWea", out.colorWea, "skinWea2", out.skinWea2, "colorWea2", out.colorWea2,
           "color", out.color, "speedAttack", out.speedAttack, "speedMove", out.speedMove, "strength", out.strength,
           "agility", out.agility, "vitality", out.vitality, "energy", out.energy);
}

void ReadJson(const eng::JsonValue& value, CreateLevelMap& out) {
    Fields(value, "name", out.name, "typeEnemy", out.typeEnemy, "typeBoss", out.typeBoss, "timeBorn", out.timeBorn,
           "Wave1", out.Wave1, "Wave2", out.Wave2, "Wave3", out.Wave3);
}

template <class T>
DataLoad<T> ReadDataJson(std::string_view text, std::string_view fileName, std::vector<std::string>* warnings) {
    DataLoad<T> load;
    try {
        const eng::JsonDocument document(text, std::string(fileName), eng::JsonRules::Lenient);
        // Must come before the warnings are collected: a wrong type is only noticed when a field
        // is read.
        load.value = document.Root().As<T>();
        for (const std::string& warning : document.Warnings()) {
            if (warnings)
                warnings->push_back(warning);
            else
                eng::Log::Warning(warning);
        }
    } catch (const eng::JsonError& error) {
        // A failed load hands out a default record, never a partly filled one. The exception also
        // skips the loop above if parsing or conversion threw, so the caller gets the error
        // without the warnings.
        load.value = T{};
        load.error = error.what();
    }
    return load;
}

// The template body is visible only in this source file, so other files link against these
// instantiations. A new document type needs a line here and a matching extern line in the header.
template DataLoad<GameDataCore> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<CreateItems> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<std::vector<CreateItems>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<EnemyStatus> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<std::vector<EnemyStatus>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<CreateLevelMap> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<std::vector<CreateLevelMap>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
