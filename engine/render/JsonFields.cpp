/*
 * Loads a JSON document and reads typed fields from one of its objects. Each reader first asks
 * Has, then checks the type, and on a mismatch calls Fail and returns the fallback, so a loader
 * can read all fields in a row and look at the error text once at the end.
 */
#include "engine/render/JsonFields.h"

#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"

namespace eng {

std::optional<nlohmann::json> JsonFields::ReadDocument(const ResourceStore& resources, const std::string& path,
                                                       const char* kind) {
    const std::optional<std::string> text = resources.LoadText(path);
    if (!text) {
        Log::Error(std::string(kind) + " \"" + path + "\" not found under " + resources.Root().string());
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad text gives a discarded value, tested next.
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        Log::Error(std::string(kind) + " \"" + path + "\" is not valid JSON");
        return std::nullopt;
    }
    return document;
}

// The object and the error text are held by reference and must outlive this reader. Several
// readers can share one error text.
JsonFields::JsonFields(const nlohmann::json& object, std::string path, std::string& error)
    : m_object(object), m_path(std::move(path)), m_error(error) {
    // Has is then false for every key, so the readers just return their fallbacks.
    if (!object.is_object()) Fail("", "must be an object");
}

void JsonFields::Fail(const std::string& key, const std::string& what) {
    // An error already present is kept. Path "/parts/3" with key "width" gives "/parts/3/width
    // must be ..."; an empty path and key give "/".
    if (m_error.empty()) m_error = (m_path.empty() && key.empty() ? "/" : m_path) + (key.empty() ? "" : "/" + key) + " " + what;
}

float JsonFields::Number(const char* key, float fallback) {
    if (!Has(key)) return fallback;
    // The const operator[] must not be used with an absent key, hence Has before it here and in
    // the other readers.
    const auto& value = m_object[key];
    if (!value.is_number()) return Fail(key, "must be a number"), fallback;
    return value.get<float>();
}

int JsonFields::Integer(const char* key, int fallback) {
    if (!Has(key)) return fallback;
    const auto& value = m_object[key];
    // A value written as 3.0 is a float to the parser and is refused.
    if (!value.is_number_integer()) return Fail(key, "must be a whole number"), fallback;
    return value.get<int>();
}

bool JsonFields::Flag(const char* key, bool fallback) {
    if (!Has(key)) return fallback;
    const auto& value = m_object[key];
    if (!value.is_boolean()) return Fail(key, "must be true or false"), fallback;
    return value.get<bool>();
}

std::string JsonFields::Text(const char* key, const std::string& fallback, bool required) {
    if (!Has(key)) {
        // The fallback is still returned, so a missing required field shows only in the error
        // text.
        if (required) Fail(key, "is missing");
        return fallback;
    }
    const auto& value = m_object[key];
    if (!value.is_string()) return Fail(key, "must be a string"), fallback;
    return value.get<std::string>();
}

glm::vec2 JsonFields::Pair(const char* key, glm::vec2 fallback) {
    if (!Has(key)) return fallback;
    const auto& value = m_object[key];
    // A single number fills both halves: 2 becomes (2, 2).
    if (value.is_number()) return glm::vec2(value.get<float>());
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        return {value[0].get<float>(), value[1].get<float>()};
    return Fail(key, "must be a number or two numbers"), fallback;
}

void JsonFields::Colors(const char* key, Color& first, Color& second) {
    if (!Has(key)) return;
    const auto& value = m_object[key];
    const auto parse = [](const nlohmann::json& text) {
        return text.is_string() ? ParseHtmlColor(text.get<std::string>()) : std::nullopt;
    };
    if (auto single = parse(value)) {
        // Setting both the same leaves no range to pick from.
        first = second = *single;
        return;
    }
    if (value.is_array() && value.size() == 2) {
        auto a = parse(value[0]);
        auto b = parse(value[1]);
        // Both must parse before either is assigned, so a bad pair leaves the caller's colours
        // untouched.
        if (a && b) {
            first = *a;
            second = *b;
            return;
        }
    }
    Fail(key, "must be a colour (\"#RRGGBB\", \"#RRGGBBAA\") or two colours");
}

int JsonFields::Choice(const char* key, std::initializer_list<const char*> names, int fallback) {
    if (!Has(key)) return fallback;
    const auto& value = m_object[key];
    // Counts along with the names, so their order in the list decides the result. Matching is
    // exact, including case.
    int index = 0;
    for (const char* name : names) {
        if (value.is_string() && value.get<std::string>() == name) return index;
        ++index;
    }
    std::string list;
    for (const char* name : names) list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
    Fail(key, "must be one of " + list);
    return fallback;
}

}  // namespace eng
