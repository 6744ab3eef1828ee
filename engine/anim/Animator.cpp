/*
 * Runs an AnimatorController as a state machine and writes the current state's clip to the object.
 * The controller is shared and read-only, so what changes while running lives here, mostly in
 * arrays whose indices match the controller's own lists. Game code sets parameters or asks for a
 * state by name; the state itself advances in Step, which moves time, changes state at most once,
 * runs the hooks and then samples the pose. Hooks may call back into the animator, so Play leaves
 * its request for the next step, and a SetController made during a step waits for that step's end.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/BehaviourRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// A state without a clip, or with a still pose (length 0), runs on a one-second clock, so
// its exit times still come.
constexpr float kLengthWithoutClip = 1.0f;

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger: return "trigger";
        case ParameterType::Bool: return "bool";
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
    }
    return "?";
}

// Once the normalized time has reached `exitTime`; for a looping state with an exit time
// inside the loop, again in every later loop (from that point to the loop's end, or when a
// frame wraps past it).
bool ExitTimeReached(float before, float now, float exitTime, bool loops) {
    if (now < exitTime) return false;
    // One threshold is enough here: the answer is true for every time past it, so a transition
    // still waiting for a condition can fire in a later frame.
    if (!loops || exitTime >= 1.0f) return true;
    // With exitTime 0.75, a frame from 1.6 to 1.8 passes by its fraction 0.8. A frame from 1.7 to
    // 2.1 has a fraction of 0.1 but passes because the whole part grew from 1 to 2, so a long
    // frame cannot skip the exit point.
    return now - std::floor(now) >= exitTime || std::floor(now) > std::floor(before);
}

}  // namespace

std::uint64_t Animator::s_nextCreationOrder = 0;

Animator::Animator() : m_creationOrder(s_nextCreationOrder++) {}

// Copies the settings, controller and parameter values but not the run: state, time, pending
// requests and rest pose start afresh, and the copy gets its own creation number.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      speed(other.speed),
      useUnscaledTime(other.useUnscaledTime),
      m_controller(other.m_controller),
      m_values(other.m_values),
      m_creationOrder(s_nextCreationOrder++) {
    for (const BehaviourList& list : other.m_behaviours) {
        BehaviourList& copies = m_behaviours.emplace_back();
        for (const auto& behaviour : list) copies.push_back(behaviour->Clone());
    }
    // Empty slots, since a ClipBinding is built for one object; the copy makes its own on first
    // use.
    if (m_controller) m_bindings.resize(m_controller->Clips().size());
}

Animator::~Animator() = default;

void Animator::Awake() {
    m_system = GetWorld().GetSystem<AnimationSystem>();
    if (m_system)
        m_system->Add(*this);
    else
        Log::Warning("Animator on \"" + GetObject().Name() + "\" will not run: the world has no AnimationSystem");
}

void Animator::OnDestroy() {
    if (m_system) m_system->Remove(*this);
    m_system = nullptr;
}

// ---------------------------------------------------------------- controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Also true during the exit hooks run below. Swapping now would destroy the behaviour whose
    // hook makes this call, and the list RunHooks is walking. A later request in the same step
    // replaces an earlier one.
    if (m_inStep) {
        m_pendingController = std::move(controller);
        return;
    }
    if (controller == m_controller) return;
    // The exit hooks run while the old controller, values and state are in place, as they may read
    // them through the animator.
    if (m_state >= 0) {
        m_inStep = true;
        Exit();
        m_inStep = false;
    }
    Bind(std::move(controller));
}

// Replaces what is indexed by the old controller's lists. The new values are worked out before
// m_controller changes, because that needs both controllers side by side. No state is entered
// here; m_state -1 leaves that to the next Step.
void Animator::Bind(std::shared_ptr<const AnimatorController> controller) {
    // The new controller's clips find the objects as they were before the old one posed them.
    m_restPose.RestoreAllBut({});
    m_restPose.Clear();
    std::vector<double> values;
    if (controller) {
        for (const AnimatorParameter& parameter : controller->Parameters()) {
            const int old = m_controller ? m_controller->FindParameter(parameter.name) : -1;
            // A float "speed" at 3.5 stays 3.5 if the new controller also has a float "speed", but
            // takes the new default if it is an int there.
            const bool kept = old >= 0 && m_controller->Parameters()[old].type == parameter.type;
            values.push_back(kept ? m_values[old] : parameter.defaultValue);
        }
    }
    m_controller = std::move(controller);
    m_values = std::move(values);
    m_state = -1;
    m_time = 0.0f;
    // A Play not yet carried out holds a state index of the old controller, which may mean another
    // state, or none, in the new one.
    m_pendingPlay = -1;
    m_bindings.clear();
    if (m_controller) m_bindings.resize(m_controller->Clips().size());
    CreateBehaviours();
}

void Animator::CreateBehaviours() {
    m_behaviours.clear();
    if (!m_controller) return;
    for (const AnimatorState& state : m_controller->States()) {
        // Added even for a state without behaviours, so that m_behaviours can be indexed by state.
        BehaviourList& list = m_behaviours.emplace_back();
        for (const BehaviourEntry& declared : state.behaviours) {
            const std::string where =
                "Animator controller \"" + m_controller->Name() + "\", state \"" + state.name + "\": ";
            auto behaviour = BehaviourRegistry::Create(declared.type);
            // An unknown type is skipped and the state's other behaviours are still made; one with
            // field problems is kept after the warnings.
            if (!behaviour) {
                m_controller->Warnings().Warn(where + "no behaviour class \"" + declared.type + "\" is registered");
                continue;
            }
            for (const std::string& problem : behaviour->Configure(declared.fields))
                m_controller->Warnings().Warn(where + declared.type + ": " + problem);
            list.push_back(std::move(behaviour));
        }
    }
}

// ---------------------------------------------------------------- parameters

int Animator::Parameter(std::string_view name, ParameterType type) const {
    // Warnings belong to the controller, so without one the call is ignored silently: writes do
    // nothing and reads give 0.
    if (!m_controller) return -1;
    const int index = m_controller->FindParameter(name);
    if (index >= 0 && m_controller->Parameters()[index].type == type) return index;
    m_controller->Warnings().Warn("Animator controller \"" + m_controller->Name() + "\" has no " +
                                  TypeName(type) + " parameter \"" + std::string(name) + "\"");
    return -1;
}

void Animator::Write(std::string_view name, ParameterType type, double value) {
    const int index = Parameter(name, type);
    if (index >= 0) m_values[index] = value;
}

double Animator::Read(std::string_view name, ParameterType type) const {
    const int index = Parameter(name, type);
    return index >= 0 ? m_values[index] : 0.0;
}

void Animator::SetTrigger(std::string_view name) {
    // Told before the name is looked up, so it also hears of triggers this controller does not
    // have.
    if (s_triggerObserver) s_triggerObserver(*this, name);
    Write(name, ParameterType::Trigger, 1.0);
}
void Animator::ResetTrigger(std::string_view name) { Write(name, ParameterType::Trigger, 0.0); }
void Animator::SetBool(std::string_view name, bool value) { Write(name, ParameterType::Bool, value ? 1.0 : 0.0); }
bool Animator::GetBool(std::string_view name) const { return Read(name, ParameterType::Bool) != 0.0; }
void Animator::SetFloat(std::string_view name, float value) { Write(name, ParameterType::Float, value); }
float Animator::GetFloat(std::string_view name) const { return static_cast<float>(Read(name, ParameterType::Float)); }
void Animator::SetInteger(std::string_view name, int value) { Write(name, ParameterType::Int, value); }
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(Read(name, ParameterType::Int)); }

// ---------------------------------------------------------------- states

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    if (!m_controller || m_state < 0) return {};
    const AnimatorState& state = m_controller->States()[m_state];
    return {state.name, m_time, StateLength(), StateSpeed(), StateLoops()};
}

void Animator::Play(std::string_view stateName) {
    if (!m_controller) return;
    const int index = m_controller->FindState(stateName);
    if (index < 0) {
        m_controller->Warnings().Warn("Animator controller \"" + m_controller->Name() + "\" has no state \"" +
                                      std::string(stateName) + "\"");
        return;
    }
    m_pendingPlay = index;
}

float Animator::StateSpeed() const {
    const AnimatorState& state = m_controller->States()[m_state];
    const double multiplier = state.speedParameter >= 0 ? m_values[state.speedParameter] : 1.0;
    return state.speed * static_cast<float>(multiplier);
}

float Animator::StateLength() const {
    const int clip = m_controller->States()[m_state].clip;
    const float length = clip >= 0 ? m_controller->Clips()[clip]->length : 0.0f;
    // Step divides by this, so it must not be 0.
    return length > 0.0f ? length : kLengthWithoutClip;
}

bool Animator::StateLoops() const {
    const int clip = m_controller->States()[m_state].clip;
    return clip >= 0 && m_controller->Clips()[clip]->loop;
}

void Animator::Step(float deltaTime) {
    if (!m_controller) return;
    m_inStep = true;
    bool entered = false;
    // A Play() from a hook of this step belongs to the next one.
    const int played = std::exchange(m_pendingPlay, -1);
    // The first step after a bind only enters a state: no time passes and no transition is tested.
    if (m_state < 0) {
        Enter(played >= 0 ? played : m_controller->DefaultState());
        entered = true;
    } else {
        const float before = m_time;
        // 0.1 s at animator speed 1 and state speed 2 on a 0.5 s clip adds 0.4. The sum is not
        // wrapped for loops, as ExitTimeReached compares whole parts.
        m_time += deltaTime * speed * StateSpeed() / StateLength();
        // Time has already advanced, so an exit time passed in this frame counts at once. A
        // pending Play wins, and as PickTransition is then not called, set triggers stay set.
        const int next = played >= 0 ? played : PickTransition(before);
        if (next >= 0) {
            // Exit hooks need the old m_state, which Enter overwrites.
            Exit();
            Enter(next);
            entered = true;
        }
    }
    if (!entered) RunHooks(Hook::Update);
    Sample();
    // Cleared before the waiting swap is made, or SetController would only queue it again.
    m_inStep = false;
    // The optional tells a request for no controller (it holds null) from no request at all.
    if (m_pendingController) {
        auto controller = std::move(*m_pendingController);
        // Reset before the call, because exit hooks run by SetController may leave a new request
        // here that a later reset would lose.
        m_pendingController.reset();
        SetController(std::move(controller));
    }
}

int Animator::PickTransition(float timeBefore) {
    const AnimatorTransition* chosen = nullptr;
    for (const AnimatorTransition& transition : m_controller->AnyStateTransitions()) {
        // Otherwise an any-state transition whose conditions stay true would restart its own
        // destination at every step.
        if (transition.destination == m_state && !transition.canTransitionToSelf) continue;
        if (Passes(transition, timeBefore)) {
            chosen = &transition;
            break;
        }
    }
    if (!chosen)
        for (const AnimatorTransition& transition : m_controller->States()[m_state].transitions)
            if (Passes(transition, timeBefore)) {
                chosen = &transition;
                break;
            }
    if (!chosen) return -1;
    // Only the transition that fires uses up its triggers.
    for (const AnimatorCondition& condition : chosen->conditions)
        if (m_controller->Parameters()[condition.parameter].type == ParameterType::Trigger)
            m_values[condition.parameter] = 0.0;
    return chosen->destination;
}

// The exit time and the conditions must all hold; with neither, the transition passes at once. For
// an any-state transition the exit time is measured on the current state's clock.
bool Animator::Passes(const AnimatorTransition& transition, float timeBefore) const {
    if (transition.exitTime && !ExitTimeReached(timeBefore, m_time, *transition.exitTime, StateLoops()))
        return false;
    for (const AnimatorCondition& condition : transition.conditions)
        if (!ConditionHolds(condition)) return false;
    return true;
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    const double value = m_values[condition.parameter];
    switch (condition.mode) {
        case ConditionMode::If: return value != 0.0;
        case ConditionMode::IfNot: return value == 0.0;
        case ConditionMode::Greater: return value > condition.threshold;
        case ConditionMode::Less: return value < condition.threshold;
        case ConditionMode::Equals: return value == condition.threshold;
        case ConditionMode::NotEqual: return value != condition.threshold;
    }
    return false;
}

void Animator::Enter(int state) {
    m_state = state;
    m_time = 0.0f;
    if (Trace::Enabled())
        Trace::Emit("anim_state", {{"object", GetObject().Name()}, {"state", m_controller->States()[state].name}});
    // Write defaults before the enter hooks, so that what a hook sets stands.
    const ClipBinding* binding = Binding(m_controller->States()[state].clip);
    // What the new clip drives is left out, as Sample writes it later in this step. The rest goes
    // back instead of keeping the last state's pose; for a state without a clip nothing is left
    // out.
    m_restPose.RestoreAllBut(binding ? binding->Driven() : std::vector<int>{});
    RunHooks(Hook::Enter);
}

void Animator::Exit() { RunHooks(Hook::Exit); }

void Animator::RunHooks(Hook hook) {
    const BehaviourList& list = m_behaviours[m_state];
    if (list.empty()) return;
    // Taken once, so the whole list gets the same info even if a hook changes the parameter that
    // scales the speed.
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (const auto& behaviour : list) {
        switch (hook) {
            case Hook::Enter: behaviour->OnStateEnter(*this, info); break;
            case Hook::Update: behaviour->OnStateUpdate(*this, info); break;
            case Hook::Exit: behaviour->OnStateExit(*this, info); break;
        }
    }
}

ClipBinding* Animator::Binding(int clip) {
    if (clip < 0) return nullptr;
    auto& binding = m_bindings[clip];
    if (!binding) binding = std::make_unique<ClipBinding>(GetObject(), *m_controller->Clips()[clip], m_restPose);
    return binding.get();
}

void Animator::Sample() {
    const int clip = m_controller->States()[m_state].clip;
    if (clip < 0) return;
    // A time of 2.25 gives 0.25 when looping; without a loop it is held at 1, the clip's end.
    const float progress = StateLoops() ? m_time - std::floor(m_time) : std::min(m_time, 1.0f);
    // Uses the clip's own length, not StateLength, so a still pose of length 0 is sampled at 0
    // however far its clock has run.
    Binding(clip)->Apply(progress * m_controller->Clips()[clip]->length);
}

}  // namespace eng
