#include "data/GameDataJson.h"

#include <climits>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// Raised when a value has the wrong type; the field that holds it catches it and keeps its
// default, so one bad value never costs the rest of the document.
struct WrongType {
    std::string path;
    const char* expected;
};

std::string Member(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Line and column (both from 1, columns in characters) of the character at byte `index`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t index) {
    if (index > text.size()) index = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < index; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {  // UTF-8 continuation bytes belong to the previous character
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's texts read "[json.exception.parse_error.101] parse error at line 1, column 2: detail"
// or "[json.exception.out_of_range.406] detail"; keep only the detail, since the position is
// computed here from the document itself.
std::string ExceptionDetail(const std::string& what) {
    std::string detail = what;
    if (!detail.empty() && detail.front() == '[') {
        const std::size_t close = detail.find("] ");
        if (close != std::string::npos) detail.erase(0, close + 2);
    }
    if (detail.rfind("parse error", 0) == 0) {
        const std::size_t colon = detail.find(": ");
        if (colon != std::string::npos) detail.erase(0, colon + 2);
    }
    for (char& c : detail)
        if (c == '\n' || c == '\r') c = ' ';
    return detail;
}

class FieldReader {
public:
    FieldReader(std::string_view file, std::vector<std::string>* warnings) : m_file(file), m_warnings(warnings) {}

    // Every Read either fills `out` or throws before changing it.
    void Read(const json& j, const std::string& path, int& out) const {
        if (j.is_number_unsigned()) {
            if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) throw WrongType{path, "an integer in range"};
        } else if (j.is_number_integer()) {
            const auto value = j.get<std::int64_t>();
            if (value < INT_MIN || value > INT_MAX) throw WrongType{path, "an integer in range"};
        } else {
            throw WrongType{path, "an integer"};
        }
        out = j.get<int>();
    }

    void Read(const json& j, const std::string& path, float& out) const {
        if (!j.is_number()) throw WrongType{path, "a number"};
        out = j.get<float>();
    }

    void Read(const json& j, const std::string& path, std::string& out) const {
        if (!j.is_string()) throw WrongType{path, "a string"};
        out = j.get<std::string>();
    }

    void Read(const json& j, const std::string& path, eng::Color& out) const {
        const auto color = j.is_string() ? eng::ParseHtmlColor(j.get<std::string>()) : std::nullopt;
        if (!color) throw WrongType{path, "an HTML colour such as \"#FF0000\""};
        out = *color;
    }

    template <glm::length_t N>
    void Read(const json& j, const std::string& path, glm::vec<N, float>& out) const {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) throw WrongType{path, "an array of numbers"};
        glm::vec<N, float> value{};
        for (glm::length_t i = 0; i < N; ++i) Read(j[static_cast<std::size_t>(i)], Element(path, i), value[i]);
        out = value;
    }

    template <class T>
    void Read(const json& j, const std::string& path, std::vector<T>& out) const {
        if (!j.is_array()) throw WrongType{path, "an array"};
        std::vector<T> list(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) Read(j[i], Element(path, i), list[i]);
        out = std::move(list);
    }

    void Read(const json& j, const std::string& path, GameDataCore& out) const {
        Fields(j, path, "gameData", out.gameData);
    }

    void Read(const json& j, const std::string& path, GameData& out) const {
        Fields(j, path, "LevelUps", out.LevelUps, "ShopItems", out.ShopItems,
               "AchiementDatas", out.AchiementDatas, "ColorDatas", out.ColorDatas);
    }

    void Read(const json& j, const std::string& path, LevelData& out) const {
        Fields(j, path, "Level", out.Level, "Stats", out.Stats);
    }

    void Read(const json& j, const std::string& path, ShopItem& out) const {
        Fields(j, path, "Item", out.Item, "Cost", out.Cost);
    }

    void Read(const json& j, const std::string& path, AchimentData& out) const {
        Fields(j, path, "id", out.id, "level", out.level, "type", out.type, "kind", out.kind,
               "target", out.target, "gold", out.gold);
    }

    void Read(const json& j, const std::string& path, ColorData& out) const {
        Fields(j, path, "colorCode", out.colorCode);
    }

    void Read(const json& j, const std::string& path, CreateItems& out) const {
        Fields(j, path, "index", out.index, "name", out.name, "icon", out.icon, "image", out.image,
               "cost", out.cost, "costView", out.costView, "posEffect", out.posEffect,
               "sizeEffect", out.sizeEffect);
    }

    void Read(const json& j, const std::string& path, EnemyStatus& out) const {
        Fields(j, path, "id", out.id, "prefabsEnemy", out.prefabsEnemy, "skinHat", out.skinHat,
               "colorHat", out.colorHat, "skinWea", out.skinWea, "colorWea", out.colorWea,
               "skinWea2", out.skinWea2, "colorWea2", out.colorWea2, "color", out.color,
               "speedAttack", out.speedAttack, "speedMove", out.speedMove, "strength", out.strength,
               "agility", out.agility, "vitality", out.vitality, "energy", out.energy);
    }

    void Read(const json& j, const std::string& path, CreateLevelMap& out) const {
        Fields(j, path, "name", out.name, "typeEnemy", out.typeEnemy, "typeBoss", out.typeBoss,
               "timeBorn", out.timeBorn, "Wave1", out.Wave1, "Wave2", out.Wave2, "Wave3", out.Wave3);
    }

private:
    // Reads `object[key]` into `field` when the key is there; see GameDataJson.h for the rules.
    template <class T>
    void Field(const json& object, const std::string& path, const char* key, T& field) const {
        const auto it = object.find(key);
        if (it == object.end()) return;
        const std::string fieldPath = Member(path, key);
        try {
            Read(*it, fieldPath, field);
        } catch (const WrongType& wrong) {
            std::string text = m_file + ": " + wrong.path + ": expected " + wrong.expected;
            text += wrong.path == fieldPath ? "; kept the default" : "; " + fieldPath + " keeps its default";
            if (m_warnings) m_warnings->push_back(std::move(text));
            else eng::Log::Warning(text);
        }
    }

    // Reads a record: `rest` is its key and field pairs, in declaration order.
    template <class... Rest>
    void Fields(const json& j, const std::string& path, Rest&&... rest) const {
        RequireObject(j, path);
        FieldPairs(j, path, std::forward<Rest>(rest)...);
    }

    template <class T, class... Rest>
    void FieldPairs(const json& j, const std::string& path, const char* key, T& field, Rest&&... rest) const {
        Field(j, path, key, field);
        if constexpr (sizeof...(rest) > 0) FieldPairs(j, path, std::forward<Rest>(rest)...);
    }

    static void RequireObject(const json& j, const std::string& path) {
        if (!j.is_object()) throw WrongType{path, "an object"};
    }

    std::string m_file;
    std::vector<std::string>* m_warnings;
};

}  // namespace

template <class T>
DataLoad<T> ReadDataJson(std::string_view text, std::string_view fileName, std::vector<std::string>* warnings) {
    DataLoad<T> load;
    const std::string file(fileName);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // e.byte counts from 1 and points at the character that stopped the parser.
        const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        load.error = file + ": parse error at line " + std::to_string(line) + ", column " +
                     std::to_string(column) + ": " + ExceptionDetail(e.what());
        return load;
    } catch (const json::exception& e) {
        load.error = file + ": " + ExceptionDetail(e.what());
        return load;
    }
    try {
        FieldReader(file, warnings).Read(root, "", load.value);
    } catch (const WrongType& wrong) {
        load.value = T{};
        load.error = file + ": " + (wrong.path.empty() ? std::string("top level") : wrong.path) +
                     ": expected " + wrong.expected;
    }
    return load;
}

template DataLoad<GameDataCore> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<CreateItems> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<std::vector<CreateItems>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<EnemyStatus> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<std::vector<EnemyStatus>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<CreateLevelMap> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
template DataLoad<std::vector<CreateLevelMap>> ReadDataJson(std::string_view, std::string_view, std::vector<std::string>*);
