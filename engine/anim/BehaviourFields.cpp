/*
 * Turns JSON values into writes on a behaviour's own members. The typed Add overloads wrap a
 * reference to the member in a reader that checks the value's type, and the Reader overload stores
 * it under its name; Read later finds that reader and runs it. A typed reader that refuses a value
 * leaves its member as it was. The readers hold plain references, so the table must not outlive
 * the object whose members were added.
 */
#include "engine/anim/BehaviourFields.h"

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Takes only an array of exactly N numbers: ReadNumbers<2> gives nothing for [1, 2, 3] or [1,
// "a"], so a vector is never half written.
template <std::size_t N>
std::optional<std::array<float, N>> ReadNumbers(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != N) return std::nullopt;
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!value[i].is_number()) return std::nullopt;
        numbers[i] = value[i].get<float>();
    }
    return numbers;
}

}  // namespace

void BehaviourFields::Add(std::string name, bool& field) {
    // The lambda fits only the Reader overload, so this does not call itself.
    Add(std::move(name), [&field](const nlohmann::json& value) {
        if (!value.is_boolean()) return false;
        field = value.get<bool>();
        return true;
    });
}

void BehaviourFields::Add(std::string name, int& field) {
    Add(std::move(name), [&field](const nlohmann::json& value) {
        // The JSON library holds 2.0 as a floating-point number, so it is refused here, while the
        // float overload takes both 2 and 2.5.
        if (!value.is_number_integer()) return false;
        field = value.get<int>();
        return true;
    });
}

void BehaviourFields::Add(std::string name, float& field) {
    Add(std::move(name), [&field](const nlohmann::json& value) {
        if (!value.is_number()) return false;
        field = value.get<float>();
        return true;
    });
}

void BehaviourFields::Add(std::string name, std::string& field) {
    Add(std::move(name), [&field](const nlohmann::json& value) {
        if (!value.is_string()) return false;
        field = value.get<std::string>();
        return true;
    });
}

void BehaviourFields::Add(std::string name, glm::vec2& field) {
    Add(std::move(name), [&field](const nlohmann::json& value) {
        const auto numbers = ReadNumbers<2>(value);
        if (numbers) field = {(*numbers)[0], (*numbers)[1]};
        return numbers.has_value();
    });
}

void BehaviourFields::Add(std::string name, glm::vec3& field) {
    Add(std::move(name), [&field](const nlohmann::json& value) {
        const auto numbers = ReadNumbers<3>(value);
        if (numbers) field = {(*numbers)[0], (*numbers)[1], (*numbers)[2]};
        return numbers.has_value();
    });
}

void BehaviourFields::Add(std::string name, Color& field) {
    Add(std::move(name), [&field](const nlohmann::json& value) {
        // A string that does not parse as a color is refused at once; the array form is tried only
        // for other values.
        if (value.is_string()) {
            const auto parsed = ParseHtmlColor(value.get<std::string>());
            if (parsed) field = *parsed;
            return parsed.has_value();
        }
        const auto numbers = ReadNumbers<4>(value);
        if (numbers) field = {(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
        return numbers.has_value();
    });
}

void BehaviourFields::Add(std::string name, Reader reader) {
    m_entries.push_back({std::move(name), std::move(reader)});
}

BehaviourFields::Result BehaviourFields::Read(std::string_view name, const nlohmann::json& value) const {
    // The first entry with the name decides, so order matters if a name is added twice.
    for (const Entry& entry : m_entries)
        if (entry.name == name) return entry.reader(value) ? Result::Set : Result::WrongType;
    return Result::Unknown;
}

}  // namespace eng
