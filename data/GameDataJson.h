#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/CreateItems.h"
#include "data/CreateLevelMap.h"
#include "data/EnemyStatus.h"
#include "data/GameDataCore.h"
#include "engine/platform/JsonReader.h"

// What reading one packaged data document gives: the record, or one line that says why not.
template <class T>
struct DataLoad {
    T value{};
    std::string error;  // empty when the document was read

    bool ok() const { return error.empty(); }
};

// Fills a record from JSON text by field name, as packaged data is written (a lenient
// document of engine/platform/JsonReader.h):
// - keys that match no field are ignored, and a missing key keeps the constructor value;
// - lists keep the document's order;
// - a value of the wrong type counts as missing: the field keeps its constructor value and
//   a warning names the file and the JSON pointer, once per value. A list with one bad
//   element is dropped as a whole, since shifting its entries would silently change their
//   meaning (wave counts are matched to enemy kinds by position);
// - colours are HTML colour texts ("#RRGGBB" or "#RRGGBBAA"), vectors are arrays of numbers.
// Text that is not JSON, or a top level that is not an object (an array for the lists),
// fails with "<fileName>: parse error at line L, column C: ..." or a similar single line.
// The warnings go to the log, or into `warnings` when given (a caller that reads the same
// document many times in a run says them once).
template <class T>
DataLoad<T> ReadDataJson(std::string_view text, std::string_view fileName,
                         std::vector<std::string>* warnings = nullptr);

extern template DataLoad<GameDataCore> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
extern template DataLoad<CreateItems> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
extern template DataLoad<std::vector<CreateItems>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
extern template DataLoad<EnemyStatus> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
extern template DataLoad<std::vector<EnemyStatus>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
extern template DataLoad<CreateLevelMap> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
extern template DataLoad<std::vector<CreateLevelMap>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);

// The records' fields by name, for reading them from any document: through a lenient one as
// above, or through a strict one (a level file), where a wrong type or an unknown key is an
// error.
void ReadJson(const eng::JsonValue& value, GameDataCore& out);
void ReadJson(const eng::JsonValue& value, GameData& out);
void ReadJson(const eng::JsonValue& value, LevelData& out);
void ReadJson(const eng::JsonValue& value, ShopItem& out);
void ReadJson(const eng::JsonValue& value, AchimentData& out);
void ReadJson(const eng::JsonValue& value, ColorData& out);
void ReadJson(const eng::JsonValue& value, CreateItems& out);
void ReadJson(const eng::JsonValue& value, EnemyStatus& out);
void ReadJson(const eng::JsonValue& value, CreateLevelMap& out);
