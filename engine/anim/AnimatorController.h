#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/WarnOnce.h"

namespace eng {

class JsonValue;

enum class ParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    // Bools and triggers: 0 or 1; ints: a whole number.
    float defaultValue = 0.0f;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1;  // state index
    std::vector<AnimatorCondition> conditions;
    // Normalized time of the source state from which the transition may fire; none when
    // only the conditions decide.
    std::optional<float> exitTime;
    // Kept from the data; the animator snaps (no cross-fade).
    float duration = 0.0f;
    // Any-state transitions only: may fire while the destination is already current.
    bool canTransitionToSelf = false;
};

// A behaviour placed on a state: its registered type name and its configured fields.
struct BehaviourEntry {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into clips; -1 for a state that only carries behaviours
    float speed = 1.0f;
    int speedParameter = -1;  // float parameter multiplying the speed, or -1
    std::vector<BehaviourEntry> behaviours;
    std::vector<AnimatorTransition> transitions;
};

// A state machine as data: shared by every animator that uses it, never changed once
// loaded. Animators keep their own parameter values, behaviour instances and bindings.
class AnimatorController {
public:
    // Finds a clip that the controller file does not carry inline: null when there is no
    // such clip; a clip file that is there but broken throws its own JsonError.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

    // Reads a controller document (format in engine/anim/README.md). A fault throws a
    // JsonError naming the file and the JSON path.
    static std::shared_ptr<const AnimatorController> FromJson(const JsonValue& data, std::string name,
                                                              const ClipSource& clips);

    const std::string& Name() const { return m_name; }
    const std::vector<AnimatorParameter>& Parameters() const { return m_parameters; }
    const std::vector<AnimatorState>& States() const { return m_states; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return m_anyState; }
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return m_clips; }
    int DefaultState() const { return m_defaultState; }

    // -1 when there is none. A short linear scan: controllers have a handful of each.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    // Unknown names and behaviour types met while running are reported once per controller.
    WarnOnce& Warnings() const { return m_warnings; }

private:
    class Reader;

    std::string m_name;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_anyState;
    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    int m_defaultState = 0;
    mutable WarnOnce m_warnings;
};

}  // namespace eng
