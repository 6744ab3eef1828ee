#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace eng {

class ResourceStore;

// A fault in a data file, as one line that names the file and the place in it:
// "Fighters/player.json: /body/mass: expected a number".
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& line, std::string path = {})
        : std::runtime_error(line), m_path(std::move(path)) {}

    // The JSON pointer of the value at fault ("" for the file as a whole).
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// How a document treats what its reader does not expect.
enum class JsonRules {
    // Our own files (scenes, templates, levels, controllers, sounds): a wrong type, a missing
    // required key and, at CheckAllRead, a key no reader asked for are errors.
    Strict,
    // Packaged game data: unknown keys are ignored, and an optional value of the wrong type
    // keeps its default with one warning naming its path (see Warnings()).
    Lenient,
};

class JsonValue;

// One parsed data file. Values read from it carry their JSON pointer ("/states/3/clip"),
// so every error can say where it is. Files are named by their path under the assets
// root, as data refers to them.
class JsonDocument {
public:
    // Text that is not JSON throws "<file>: parse error at line L, column C: <reason>"
    // (columns count characters, not bytes).
    JsonDocument(std::string_view text, std::string file, JsonRules rules = JsonRules::Strict);
    // A document built in code (a benchmark's data, say).
    static JsonDocument FromData(nlohmann::json data, std::string file, JsonRules rules = JsonRules::Strict);
    // A resource of the store; a missing file throws "<path>: not found".
    static JsonDocument Load(const ResourceStore& resources, const std::string& path,
                             JsonRules rules = JsonRules::Strict);

    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    JsonDocument(JsonDocument&&) = default;

    JsonValue Root() const;
    const std::string& File() const { return m_file; }
    JsonRules Rules() const { return m_rules; }

    // Strict documents (a no-op for lenient ones): throws "<file>: <path>: unknown key" for the first member of an
    // object that no reader asked for (a typo in a key would otherwise be a silent default).
    void CheckAllRead() const;

    // Lenient documents: the wrong-typed values that kept their defaults, one line each,
    // each value once.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    friend class JsonValue;
    struct Built {};
    JsonDocument(Built, nlohmann::json data, std::string file, JsonRules rules)
        : m_data(std::move(data)), m_file(std::move(file)), m_rules(rules) {}
    void CheckRead(const nlohmann::json& node, const std::string& path) const;

    nlohmann::json m_data;
    std::string m_file;
    JsonRules m_rules;
    // Values a reader looked at, and values handed on whole to code that reads them itself.
    mutable std::unordered_set<const nlohmann::json*> m_seen;
    mutable std::unordered_set<const nlohmann::json*> m_takenWhole;
    mutable std::vector<std::string> m_warnings;
};

// A value inside a document: cheap to copy, valid while its document lives.
//
// Typed reads (`As<T>()`, `Required<T>(key)`, `Optional(key, fallback)`) know bool, int
// (whole numbers in range), float, std::string, glm::vec2 / vec3 ([x, y] / [x, y, z]),
// Color ("#RRGGBB" or "#RRGGBBAA"), std::vector of any of these, and any type with a
// `void ReadJson(const eng::JsonValue&, T&)` found by argument-dependent lookup (a record
// type reads its own fields that way). A wrong type throws a JsonError, except through
// Optional on a lenient document, which warns and keeps the default.
class JsonValue {
public:
    JsonValue(const JsonDocument& document, const nlohmann::json& node, std::string path)
        : m_document(&document), m_node(&node), m_path(std::move(path)) {}

    // The JSON pointer of this value: "" for the top level, "/body/mass" inside.
    const std::string& Path() const { return m_path; }
    const JsonDocument& Document() const { return *m_document; }

    bool IsObject() const { return m_node->is_object(); }
    bool IsArray() const { return m_node->is_array(); }
    bool IsString() const { return m_node->is_string(); }

    // ---- objects: a value that is not an object fails "expected an object"
    bool Has(std::string_view key) const;
    // A missing key fails "<path>/<key>: missing".
    JsonValue Required(std::string_view key) const;
    std::optional<JsonValue> Optional(std::string_view key) const;
    template <class T>
    T Required(std::string_view key) const {
        return Required(key).As<T>();
    }
    // The documented default when the key is left out.
    template <class T>
    T Optional(std::string_view key, T fallback) const;
    std::string Optional(std::string_view key, const char* fallback) const {
        return Optional(key, std::string(fallback));
    }
    // One of `names`, as its index; anything else fails "expected one of "a", "b"".
    int Choice(std::initializer_list<const char*> names) const;
    int OptionalChoice(std::string_view key, std::initializer_list<const char*> names, int fallback) const {
        const std::optional<JsonValue> member = Optional(key);
        return member ? member->Choice(names) : fallback;
    }
    // Every member in key order, for maps keyed by name.
    std::vector<std::pair<std::string, JsonValue>> Members() const;

    // ---- arrays: a value that is not an array fails "expected an array"
    std::size_t Size() const;
    JsonValue operator[](std::size_t index) const;
    std::vector<JsonValue> Elements() const;

    template <class T>
    T As() const {
        T value{};
        ReadJson(*this, value);
        return value;
    }

    // The value as it is, for code that reads it itself later (a behaviour's fields); the
    // unknown-key check leaves everything below it alone.
    const nlohmann::json& TakeWhole() const;
    const nlohmann::json& Raw() const { return *m_node; }

    // Throws "<file>: <path>: <reason>".
    [[noreturn]] void Fail(const std::string& reason) const;
    // The same text, for callers that report rather than throw.
    std::string Describe(const std::string& reason) const;

private:
    const nlohmann::json& Object() const;
    const nlohmann::json& Array() const;
    void Warn(const JsonError& wrong, const std::string& kept) const;

    const JsonDocument* m_document;
    const nlohmann::json* m_node;
    std::string m_path;
};

void ReadJson(const JsonValue& value, bool& out);
void ReadJson(const JsonValue& value, int& out);
void ReadJson(const JsonValue& value, float& out);
void ReadJson(const JsonValue& value, std::string& out);
void ReadJson(const JsonValue& value, glm::vec2& out);
void ReadJson(const JsonValue& value, glm::vec3& out);
void ReadJson(const JsonValue& value, Color& out);

// A list is read whole or not at all: with one bad element it fails, so entries never slide
// into one another's places.
template <class T>
void ReadJson(const JsonValue& value, std::vector<T>& out) {
    std::vector<T> list;
    for (const JsonValue& element : value.Elements()) list.push_back(element.As<T>());
    out = std::move(list);
}

template <class T>
T JsonValue::Optional(std::string_view key, T fallback) const {
    const std::optional<JsonValue> member = Optional(key);
    if (!member) return fallback;
    if (m_document->Rules() == JsonRules::Strict) return member->As<T>();
    try {
        return member->As<T>();
    } catch (const JsonError& wrong) {
        Warn(wrong, member->Path());
        return fallback;
    }
}

}  // namespace eng
