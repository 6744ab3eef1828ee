#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <stdexcept>

namespace eng {
namespace {

// Thrown inside the reader only; FromJson turns it into the error text.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& reason) {
    throw DataError(where + ": " + reason);
}

const nlohmann::json& Member(const nlohmann::json& object, const std::string& where, const char* key,
                             nlohmann::json::value_t type) {
    static const nlohmann::json kNull;
    if (!object.contains(key)) return kNull;
    const nlohmann::json& value = object[key];
    const bool numberWanted = type == nlohmann::json::value_t::number_float;
    if (numberWanted ? !value.is_number() : value.type() != type)
        Fail(where + "/" + key, "has the wrong type");
    return value;
}

ParameterType ReadType(const std::string& text, const std::string& where) {
    if (text == "trigger") return ParameterType::Trigger;
    if (text == "bool") return ParameterType::Bool;
    if (text == "float") return ParameterType::Float;
    if (text == "int") return ParameterType::Int;
    Fail(where, "unknown parameter type \"" + text + "\" (trigger, bool, float or int)");
}

ConditionMode ReadMode(const std::string& text, const std::string& where) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"If", ConditionMode::If},         {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
    for (const auto& [name, mode] : kModes)
        if (text == name) return mode;
    Fail(where, "unknown condition mode \"" + text + "\"");
}

bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::If:
            return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::IfNot:
            return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == ParameterType::Float || type == ParameterType::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == ParameterType::Int;
    }
    return false;
}

}  // namespace

class AnimatorController::Reader {
public:
    Reader(AnimatorController& controller, const nlohmann::json& data, const ClipSource& clips)
        : m_controller(controller), m_data(data), m_clipSource(clips) {}

    void Read() {
        using Type = nlohmann::json::value_t;
        if (!m_data.is_object()) Fail("/", "a controller must be an object");
        const auto& parameters = Member(m_data, "", "parameters", Type::array);
        for (std::size_t i = 0; i < parameters.size(); ++i)
            ReadParameter(parameters[i], "/parameters/" + std::to_string(i));

        const auto& states = Member(m_data, "", "states", Type::array);
        if (states.empty()) Fail("/states", "a controller needs at least one state");
        // Names first, so transitions can point at states defined later.
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string where = "/states/" + std::to_string(i);
            if (!states[i].is_object()) Fail(where, "must be an object");
            const auto& name = Member(states[i], where, "name", Type::string);
            if (name.is_null() || name.get<std::string>().empty()) Fail(where, "a state needs a name");
            if (m_controller.FindState(name.get<std::string>()) >= 0)
                Fail(where + "/name", "state \"" + name.get<std::string>() + "\" is defined twice");
            m_controller.m_states.emplace_back().name = name.get<std::string>();
        }
        for (std::size_t i = 0; i < states.size(); ++i)
            ReadState(states[i], m_controller.m_states[i], "/states/" + std::to_string(i));

        const auto& defaultState = Member(m_data, "", "defaultState", Type::string);
        if (!defaultState.is_null()) m_controller.m_defaultState = StateIndex(defaultState, "/defaultState");

        const auto& anyState = Member(m_data, "", "anyState", Type::array);
        for (std::size_t i = 0; i < anyState.size(); ++i)
            m_controller.m_anyState.push_back(ReadTransition(anyState[i], "/anyState/" + std::to_string(i)));
    }

private:
    void ReadParameter(const nlohmann::json& entry, const std::string& where) {
        using Type = nlohmann::json::value_t;
        if (!entry.is_object()) Fail(where, "must be an object");
        AnimatorParameter parameter;
        const auto& name = Member(entry, where, "name", Type::string);
        if (name.is_null() || name.get<std::string>().empty()) Fail(where, "a parameter needs a name");
        parameter.name = name.get<std::string>();
        if (m_controller.FindParameter(parameter.name) >= 0)
            Fail(where + "/name", "parameter \"" + parameter.name + "\" is defined twice");
        const auto& type = Member(entry, where, "type", Type::string);
        if (type.is_null()) Fail(where, "a parameter needs a type");
        parameter.type = ReadType(type.get<std::string>(), where + "/type");
        if (entry.contains("default")) {
            const auto& value = entry["default"];
            const bool flag = parameter.type == ParameterType::Bool || parameter.type == ParameterType::Trigger;
            if (flag ? !value.is_boolean() : !value.is_number())
                Fail(where + "/default", flag ? "must be true or false" : "must be a number");
            if (parameter.type == ParameterType::Int && !value.is_number_integer())
                Fail(where + "/default", "must be a whole number");
            parameter.defaultValue = flag ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>();
        }
        m_controller.m_parameters.push_back(std::move(parameter));
    }

    void ReadState(const nlohmann::json& entry, AnimatorState& state, const std::string& where) {
        using Type = nlohmann::json::value_t;
        const auto& clip = Member(entry, where, "clip", Type::string);
        if (!clip.is_null() && !clip.get<std::string>().empty())
            state.clip = ClipIndex(clip.get<std::string>(), where + "/clip");
        const auto& speed = Member(entry, where, "speed", Type::number_float);
        if (!speed.is_null()) state.speed = speed.get<float>();
        const auto& multiplier = Member(entry, where, "speedParameter", Type::string);
        if (!multiplier.is_null()) {
            state.speedParameter = ParameterIndex(multiplier, where + "/speedParameter");
            if (m_controller.m_parameters[state.speedParameter].type != ParameterType::Float)
                Fail(where + "/speedParameter", "must name a float parameter");
        }
        const auto& behaviours = Member(entry, where, "behaviours", Type::array);
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            const std::string at = where + "/behaviours/" + std::to_string(i);
            if (!behaviours[i].is_object()) Fail(at, "must be an object");
            const auto& type = Member(behaviours[i], at, "type", Type::string);
            if (type.is_null()) Fail(at, "a behaviour needs a type");
            const auto& fields = Member(behaviours[i], at, "fields", Type::object);
            state.behaviours.push_back({type.get<std::string>(), fields.is_null() ? nlohmann::json::object() : fields});
        }
        const auto& transitions = Member(entry, where, "transitions", Type::array);
        for (std::size_t i = 0; i < transitions.size(); ++i)
            state.transitions.push_back(ReadTransition(transitions[i], where + "/transitions/" + std::to_string(i)));
    }

    AnimatorTransition ReadTransition(const nlohmann::json& entry, const std::string& where) {
        using Type = nlohmann::json::value_t;
        if (!entry.is_object()) Fail(where, "must be an object");
        AnimatorTransition transition;
        const auto& to = Member(entry, where, "to", Type::string);
        if (to.is_null()) Fail(where, "a transition needs \"to\"");
        transition.destination = StateIndex(to, where + "/to");
        const auto& exitTime = Member(entry, where, "exitTime", Type::number_float);
        if (!exitTime.is_null()) transition.exitTime = exitTime.get<float>();
        const auto& duration = Member(entry, where, "duration", Type::number_float);
        if (!duration.is_null()) transition.duration = duration.get<float>();
        const auto& toSelf = Member(entry, where, "canTransitionToSelf", Type::boolean);
        if (!toSelf.is_null()) transition.canTransitionToSelf = toSelf.get<bool>();
        const auto& conditions = Member(entry, where, "conditions", Type::array);
        for (std::size_t i = 0; i < conditions.size(); ++i)
            transition.conditions.push_back(ReadCondition(conditions[i], where + "/conditions/" + std::to_string(i)));
        return transition;
    }

    // ["parameter", "Mode"] or ["parameter", "Mode", threshold].
    AnimatorCondition ReadCondition(const nlohmann::json& entry, const std::string& where) {
        if (!entry.is_array() || entry.size() < 2 || entry.size() > 3 || !entry[0].is_string() ||
            !entry[1].is_string() || (entry.size() == 3 && !entry[2].is_number()))
            Fail(where, "a condition is [parameter, mode] or [parameter, mode, threshold]");
        AnimatorCondition condition;
        condition.parameter = ParameterIndex(entry[0], where + "/0");
        condition.mode = ReadMode(entry[1].get<std::string>(), where + "/1");
        const AnimatorParameter& parameter = m_controller.m_parameters[condition.parameter];
        if (!ModeFits(condition.mode, parameter.type))
            Fail(where + "/1", entry[1].get<std::string>() + " does not apply to parameter \"" + parameter.name + "\"");
        const bool needsThreshold = parameter.type == ParameterType::Float || parameter.type == ParameterType::Int;
        if (needsThreshold != (entry.size() == 3))
            Fail(where, needsThreshold ? "needs a threshold" : "takes no threshold");
        if (needsThreshold) condition.threshold = entry[2].get<float>();
        if (parameter.type == ParameterType::Int && condition.threshold != std::floor(condition.threshold))
            Fail(where + "/2", "an int condition needs a whole number");
        return condition;
    }

    int StateIndex(const nlohmann::json& name, const std::string& where) {
        const int index = m_controller.FindState(name.get<std::string>());
        if (index < 0) Fail(where, "no state named \"" + name.get<std::string>() + "\"");
        return index;
    }

    int ParameterIndex(const nlohmann::json& name, const std::string& where) {
        const int index = m_controller.FindParameter(name.get<std::string>());
        if (index < 0) Fail(where, "no parameter named \"" + name.get<std::string>() + "\"");
        return index;
    }

    int ClipIndex(const std::string& name, const std::string& where) {
        auto& clips = m_controller.m_clips;
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (clips[i]->name == name) return static_cast<int>(i);
        std::string reason;
        std::shared_ptr<const AnimationClip> clip;
        const auto& inline_ = Member(m_data, "", "clips", nlohmann::json::value_t::object);
        if (inline_.contains(name)) {
            auto parsed = AnimationClip::FromJson(inline_[name], name, &reason);
            if (!parsed) throw DataError("/clips/" + name + reason);
            clip = std::make_shared<const AnimationClip>(std::move(*parsed));
        } else {
            clip = m_clipSource ? m_clipSource(name, &reason) : nullptr;
            if (!clip) Fail(where, "clip \"" + name + "\": " + (reason.empty() ? "not found" : reason));
        }
        clips.push_back(std::move(clip));
        return static_cast<int>(clips.size() - 1);
    }

    AnimatorController& m_controller;
    const nlohmann::json& m_data;
    const ClipSource& m_clipSource;
};

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& data, std::string name,
                                                                       const ClipSource& clips, std::string* error) {
    auto controller = std::make_shared<AnimatorController>();
    controller->m_name = std::move(name);
    try {
        Reader(*controller, data, clips).Read();
    } catch (const DataError& failure) {
        if (error) *error = failure.what();
        return nullptr;
    }
    return controller;
}

template <typename Named>
static int IndexByName(const std::vector<Named>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(m_parameters, name); }

int AnimatorController::FindState(std::string_view name) const { return IndexByName(m_states, name); }

}  // namespace eng
