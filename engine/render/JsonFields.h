#pragma once
#include <initializer_list>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace eng {

class ResourceStore;

// Reads optional typed fields of one JSON object of a render data file. A missing field
// keeps the given default; a field of the wrong kind keeps it too and records the first
// error with its JSON path ("/parts/3/width must be ..."), which the loader reports.
class JsonFields {
public:
    // The parsed document at `path` under the resources; null after logging an error that
    // names the file (`kind` says what it is: "Skeleton", "Particle preset").
    static std::optional<nlohmann::json> ReadDocument(const ResourceStore& resources, const std::string& path,
                                                      const char* kind);

    JsonFields(const nlohmann::json& object, std::string path, std::string& error);

    bool Has(const char* key) const { return m_object.is_object() && m_object.contains(key); }
    const nlohmann::json& operator[](const char* key) const { return m_object[key]; }
    const std::string& Path() const { return m_path; }

    float Number(const char* key, float fallback);
    int Integer(const char* key, int fallback);
    bool Flag(const char* key, bool fallback);
    std::string Text(const char* key, const std::string& fallback, bool required = false);
    // A number, or two numbers (a range, a start and an end, a size).
    glm::vec2 Pair(const char* key, glm::vec2 fallback);
    // An HTML colour text, or two of them (a random pick between them).
    void Colors(const char* key, Color& first, Color& second);
    // One of `names`, as its index in the list.
    int Choice(const char* key, std::initializer_list<const char*> names, int fallback);

    void Fail(const std::string& key, const std::string& what);

private:
    const nlohmann::json& m_object;
    std::string m_path;
    std::string& m_error;
};

}  // namespace eng
