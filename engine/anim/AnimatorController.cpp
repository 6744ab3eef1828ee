/*
 * Turns a JSON document into a finished AnimatorController, checking it on the way so that
 * animators can index its lists without range checks. References by name to states, parameters and
 * clips become indices here, which fixes the reading order: parameters, then the names of the
 * states, then what the states and transitions contain. A fault ends the load by throwing from the
 * JSON value that caused it. The name lookups that animators use at run time also serve the
 * reader, to find duplicates and unknown names.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/BehaviourRegistry.h"
#include "engine/platform/JsonReader.h"

namespace eng {
namespace {

// Choice gives the position of the matching word, so the words and kTypes must keep the same
// order; a type inserted into one list alone would shift the others. ReadMode works the same way.
ParameterType ReadType(const JsonValue& type) {
    static constexpr ParameterType kTypes[] = {ParameterType::Trigger, ParameterType::Bool, ParameterType::Float,
                                               ParameterType::Int};
    return kTypes[type.Choice({"trigger", "bool", "float", "int"})];
}

ConditionMode ReadMode(const JsonValue& mode) {
    static constexpr ConditionMode kModes[] = {ConditionMode::If,   ConditionMode::IfNot,  ConditionMode::Greater,
                                               ConditionMode::Less, ConditionMode::Equals, ConditionMode::NotEqual};
    return kModes[mode.Choice({"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"})];
}

// Animator::ConditionHolds compares values without looking at the parameter's type, so a test that
// does not suit the type has to be stopped here. Equality is for ints alone, and a trigger takes
// only If.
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

// A name that must not be empty.
std::string ReadName(const JsonValue& entry) {
    const JsonValue name = entry.Required("name");
    std::string text = name.As<std::string>();
    if (text.empty()) name.Fail("expected a name");
    return text;
}

}  // namespace

class AnimatorController::Reader {
public:
    Reader(AnimatorController& controller, const JsonValue& data, const ClipSource& clips)
        : m_controller(controller), m_data(data), m_clipSource(clips) {}

    void Read() {
        // Parameters come first because speedParameter and the conditions look them up by name
        // while the states are read.
        if (const auto parameters = m_data.Optional("parameters"))
            for (const JsonValue& entry : parameters->Elements()) ReadParameter(entry);

        const JsonValue states = m_data.Required("states");
        if (states.Size() == 0) states.Fail("a controller needs at least one state");
        // Names first, so transitions can point at states defined later.
        for (const JsonValue& entry : states.Elements()) {
            const std::string name = ReadName(entry);
            if (m_controller.FindState(name) >= 0) entry.Required("name").Fail("state \"" + name + "\" is defined twice");
            m_controller.m_states.emplace_back().name = name;
        }
        // ReadState holds a reference into m_states, so nothing may be added to that list during
        // this pass; the names pass has already given it its full size.
        for (std::size_t i = 0; i < states.Size(); ++i) ReadState(states[i], m_controller.m_states[i]);

        // Without this key m_defaultState stays 0, the first state in the document, which the size
        // check above makes sure exists.
        if (const auto defaultState = m_data.Optional("defaultState")) m_controller.m_defaultState = StateIndex(*defaultState);
        if (const auto anyState = m_data.Optional("anyState"))
            for (const JsonValue& entry : anyState->Elements()) m_controller.m_anyState.push_back(ReadTransition(entry));
        // Inline clips that no state plays are still read, so their faults show.
        if (const auto inlineClips = m_data.Optional("clips"))
            for (const auto& [name, clip] : inlineClips->Members()) AnimationClip::FromJson(clip, name);
    }

private:
    void ReadParameter(const JsonValue& entry) {
        AnimatorParameter parameter;
        parameter.name = ReadName(entry);
        // Looked up before the new parameter joins the list, or it would find itself.
        if (m_controller.FindParameter(parameter.name) >= 0)
            entry.Required("name").Fail("parameter \"" + parameter.name + "\" is defined twice");
        // Read before the default, because the type decides how that is read: true for a bool
        // becomes 1, while an int's default is read as an int.
        parameter.type = ReadType(entry.Required("type"));
        if (const auto value = entry.Optional("default")) {
            switch (parameter.type) {
                case ParameterType::Bool:
                case ParameterType::Trigger:
                    parameter.defaultValue = value->As<bool>() ? 1.0f : 0.0f;
                    break;
                case ParameterType::Int:
                    parameter.defaultValue = static_cast<float>(value->As<int>());
                    break;
                case ParameterType::Float:
                    parameter.defaultValue = value->As<float>();
                    break;
            }
        }
        m_controller.m_parameters.push_back(std::move(parameter));
    }

    void ReadState(const JsonValue& entry, AnimatorState& state) {
        if (const auto clip = entry.Optional("clip")) {
            const std::string name = clip->As<std::string>();
            // An empty name counts as no clip, and state.clip stays -1.
            if (!name.empty()) state.clip = ClipIndex(name, *clip);
        }
        state.speed = entry.Optional("speed", state.speed);
        if (const auto multiplier = entry.Optional("speedParameter")) {
            // An unknown name ends the load inside ParameterIndex, so the index can be used at
            // once on the next line.
            state.speedParameter = ParameterIndex(*multiplier);
            if (m_controller.m_parameters[state.speedParameter].type != ParameterType::Float)
                multiplier->Fail("must name a float parameter");
        }
        if (const auto behaviours = entry.Optional("behaviours"))
            for (const JsonValue& behaviour : behaviours->Elements()) state.behaviours.push_back(ReadBehaviour(behaviour));
        if (const auto transitions = entry.Optional("transitions"))
            for (const JsonValue& transition : transitions->Elements())
                state.transitions.push_back(ReadTransition(transition));
    }

    // A registered type is tried on its fields here, so a misspelt field stops the load
    // instead of being skipped while the game runs. Types registered later are checked then.
    static BehaviourEntry ReadBehaviour(const JsonValue& entry) {
        BehaviourEntry behaviour;
        behaviour.type = entry.Required<std::string>("type");
        if (const auto fields = entry.Optional("fields")) {
            if (!fields->IsObject()) fields->Fail("expected an object");
            behaviour.fields = fields->TakeWhole();
            // The trial instance is dropped after the check; animators make their own from the
            // stored fields. An unregistered type passes here and is warned about when an animator
            // binds the controller. Of several problems only the first is reported.
            if (auto trial = BehaviourRegistry::Create(behaviour.type)) {
                const std::vector<std::string> problems = trial->Configure(behaviour.fields);
                if (!problems.empty()) fields->Fail(behaviour.type + ": " + problems.front());
            }
        }
        return behaviour;
    }

    AnimatorTransition ReadTransition(const JsonValue& entry) {
        AnimatorTransition transition;
        // Looks the destination up among the state names, so no transition may be read before the
        // names pass in Read is over. A state's own transitions and the any-state ones both come
        // through here.
        transition.destination = StateIndex(entry.Required("to"));
        if (const auto exitTime = entry.Optional("exitTime")) transition.exitTime = exitTime->As<float>();
        transition.duration = entry.Optional("duration", transition.duration);
        transition.canTransitionToSelf = entry.Optional("canTransitionToSelf", transition.canTransitionToSelf);
        if (const auto conditions = entry.Optional("conditions"))
            for (const JsonValue& condition : conditions->Elements()) transition.conditions.push_back(ReadCondition(condition));
        return transition;
    }

    // ["parameter", "Mode"] or ["parameter", "Mode", threshold].
    AnimatorCondition ReadCondition(const JsonValue& entry) {
        const nlohmann::json& raw = entry.Raw();
        if (!raw.is_array() || raw.size() < 2 || raw.size() > 3)
            entry.Fail("a condition is [parameter, mode] or [parameter, mode, threshold]");
        AnimatorCondition condition;
        // The parameter is resolved first, as its type decides both which modes are allowed and
        // whether a threshold belongs in the array.
        condition.parameter = ParameterIndex(entry[0]);
        condition.mode = ReadMode(entry[1]);
        const AnimatorParameter& parameter = m_controller.m_parameters[condition.parameter];
        if (!ModeFits(condition.mode, parameter.type))
            entry[1].Fail(raw[1].get<std::string>() + " does not apply to parameter \"" + parameter.name + "\"");
        const bool needsThreshold = parameter.type == ParameterType::Float || parameter.type == ParameterType::Int;
        // Fails both ways. For a float, two elements give true against false: a threshold is
        // missing. For a bool, three elements give false against true: there is one too many.
        // ["speed", "Greater", 0.5] passes for a float and ["open", "If"] for a bool.
        if (needsThreshold != (raw.size() == 3)) entry.Fail(needsThreshold ? "needs a threshold" : "takes no threshold");
        if (needsThreshold)
            condition.threshold = parameter.type == ParameterType::Int ? static_cast<float>(entry[2].As<int>())
                                                                       : entry[2].As<float>();
        return condition;
    }

    // Callers store the result unchecked, so an unknown name must fail here and -1 must not get
    // out. ParameterIndex keeps the same rule.
    int StateIndex(const JsonValue& name) {
        const int index = m_controller.FindState(name.As<std::string>());
        if (index < 0) name.Fail("no state named \"" + name.As<std::string>() + "\"");
        return index;
    }

    int ParameterIndex(const JsonValue& name) {
        const int index = m_controller.FindParameter(name.As<std::string>());
        if (index < 0) name.Fail("no parameter named \"" + name.As<std::string>() + "\"");
        return index;
    }

    // The clip `name`, inline in the controller or else from the clip source; `where` is the
    // value that names it.
    int ClipIndex(const std::string& name, const JsonValue& where) {
        // Clips join the list at first use, so two states that play "idle" share one index, and an
        // animator makes one binding for both. An inline clip wins over one of the same name from
        // the clip source.
        auto& clips = m_controller.m_clips;
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (clips[i]->name == name) return static_cast<int>(i);
        std::shared_ptr<const AnimationClip> clip;
        const auto inlineClips = m_data.Optional("clips");
        if (const auto own = inlineClips ? inlineClips->Optional(name) : std::nullopt) {
            clip = std::make_shared<const AnimationClip>(AnimationClip::FromJson(*own, name));
        } else {
            // An empty clip source is allowed and acts like one that finds nothing, so the
            // controller can then use inline clips only.
            clip = m_clipSource ? m_clipSource(name) : nullptr;
            if (!clip) where.Fail("no clip named \"" + name + "\"");
        }
        clips.push_back(std::move(clip));
        return static_cast<int>(clips.size() - 1);
    }

    // References, not copies: the reader is a temporary inside FromJson, and what it refers to
    // outlives that call.
    AnimatorController& m_controller;
    const JsonValue& m_data;
    const ClipSource& m_clipSource;
};

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const JsonValue& data, std::string name,
                                                                       const ClipSource& clips) {
    // Filled through a non-const pointer and handed out as const, so its holders cannot change the
    // lists. If reading throws, this local pointer is the only owner and the half-read controller
    // goes with it.
    auto controller = std::make_shared<AnimatorController>();
    controller->m_name = std::move(name);
    Reader(*controller, data, clips).Read();
    return controller;
}

// Compares whole names, case included. The reader refuses duplicate states and parameters, so the
// first match is the only one.
template <typename Named>
static int IndexByName(const std::vector<Named>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// Also called during the load, when the list holds just the parameters read so far; that is how
// ReadParameter notices a repeated name.
int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(m_parameters, name); }

int AnimatorController::FindState(std::string_view name) const { return IndexByName(m_states, name); }

}  // namespace eng
