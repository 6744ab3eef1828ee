#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/RestPose.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace eng {

class AnimationSystem;

// Runs a controller on its object: parameter values, the current state, the state
// behaviours and the pose. The AnimationSystem steps every enabled animator on an active
// object once per frame, in creation order.
//
// Parameters are set by name; a name the controller does not have as a parameter of that
// type is reported once per controller and ignored. A trigger stays set until a
// transition that tests it fires, or until ResetTrigger.
class Animator : public Cloneable<Animator> {
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    // Multiplies the speed of every state; 0 holds the pose (transitions still run).
    float speed = 1.0f;
    // Advance with real time instead of game time, for UI that moves while paused.
    bool useUnscaledTime = false;

    // Binds a controller: new behaviour instances (configured from the data), parameters
    // set to their defaults except those whose name and type the old controller shared,
    // which keep their values. If a state was running, its exit hooks run now; the new
    // default state is entered, with its enter hooks, at the next animation step. Called
    // from a state hook of this animator, the swap waits until its step is over.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }

    void SetTrigger(std::string_view name);
    // Told of every SetTrigger call on any animator, before the trigger is set; one at a time
    // (the game traces the triggers set on fighters through it). Null removes it.
    using TriggerObserver = void (*)(Animator& animator, std::string_view trigger);
    static void SetTriggerObserver(TriggerObserver observer) { s_triggerObserver = observer; }
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // An empty info (no name) before the first step or without a controller.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // Jumps to a state at the next step, as a transition would: exit hooks of the current
    // state, then enter hooks of that one, from its start.
    void Play(std::string_view stateName);

    // The behaviour instances of this animator of class T, in state order, on the named
    // state only if one is given; for scene code that fills fields the JSON cannot carry
    // (object templates) on a template's animator before it is spawned.
    template <typename T>
    std::vector<T*> GetBehaviours(std::string_view state = {}) const;
    template <typename T>
    T* GetBehaviour(std::string_view state = {}) const;

    // Called by the AnimationSystem once per frame: transitions, then exit and enter hooks,
    // then the current state's update hooks (not in the frame it was entered), then the
    // pose. Not for game code.
    void Step(float deltaTime);
    std::uint64_t CreationOrder() const { return m_creationOrder; }

    void Awake() override;
    void OnDestroy() override;

private:
    using BehaviourList = std::vector<std::unique_ptr<StateMachineBehaviour>>;

    int Parameter(std::string_view name, ParameterType type) const;
    void Write(std::string_view name, ParameterType type, double value);
    double Read(std::string_view name, ParameterType type) const;
    void Bind(std::shared_ptr<const AnimatorController> controller);
    void CreateBehaviours();
    int PickTransition(float timeBefore);
    bool Passes(const AnimatorTransition& transition, float timeBefore) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    void Enter(int state);
    void Exit();
    enum class Hook { Enter, Update, Exit };
    void RunHooks(Hook hook);
    float StateSpeed() const;
    float StateLength() const;
    bool StateLoops() const;
    ClipBinding* Binding(int clip);
    void Sample();

    static std::uint64_t s_nextCreationOrder;
    static inline TriggerObserver s_triggerObserver = nullptr;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<double> m_values;  // per parameter; bools and triggers 0 or 1
    std::vector<BehaviourList> m_behaviours;  // per state
    std::vector<std::unique_ptr<ClipBinding>> m_bindings;  // per clip, made on first use
    RestPose m_restPose;  // of what this controller's bound clips drive
    int m_state = -1;
    float m_time = 0.0f;  // normalized
    int m_pendingPlay = -1;
    std::optional<std::shared_ptr<const AnimatorController>> m_pendingController;
    bool m_inStep = false;
    std::uint64_t m_creationOrder;
    AnimationSystem* m_system = nullptr;
};

template <typename T>
std::vector<T*> Animator::GetBehaviours(std::string_view state) const {
    std::vector<T*> found;
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        if (!state.empty() && m_controller->States()[i].name != state) continue;
        for (const auto& behaviour : m_behaviours[i])
            if (auto* typed = dynamic_cast<T*>(behaviour.get())) found.push_back(typed);
    }
    return found;
}

template <typename T>
T* Animator::GetBehaviour(std::string_view state) const {
    const std::vector<T*> found = GetBehaviours<T>(state);
    return found.empty() ? nullptr : found.front();
}

}  // namespace eng
