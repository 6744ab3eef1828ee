#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"

namespace eng {

// The configurable fields of a state behaviour, declared by name so that the fields of a
// state's JSON land on them: `fields.Add("nameSound", nameSound);`. Field kinds without a
// plain JSON form (an object template, say) pass their own reader.
class BehaviourFields {
public:
    // Returns false when the JSON value does not fit the field.
    using Reader = std::function<bool(const nlohmann::json&)>;

    void Add(std::string name, bool& field);
    void Add(std::string name, int& field);
    void Add(std::string name, float& field);
    void Add(std::string name, std::string& field);
    void Add(std::string name, glm::vec2& field);  // [x, y]
    void Add(std::string name, glm::vec3& field);  // [x, y, z]
    void Add(std::string name, Color& field);      // [r, g, b, a] in 0..1, or "#RRGGBB(AA)"
    void Add(std::string name, Reader reader);

    enum class Result { Set, Unknown, WrongType };
    Result Read(std::string_view name, const nlohmann::json& value) const;

private:
    struct Entry {
        std::string name;
        Reader reader;
    };
    std::vector<Entry> m_entries;
};

}  // namespace eng
