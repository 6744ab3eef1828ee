#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/BehaviourFields.h"

namespace eng {

class Animator;

// Game logic placed on an animation state. Each animator has its own instances, one per
// placement on a state, made when its controller is set, so two fighters in the same
// state never share a behaviour's fields. A spawned copy of an animator gets copies of its
// template's instances, fields included (the copy constructor is the clone).
//
// The hooks run inside the animation pass of the frame, after every Update and the
// routines. They may set parameters, spawn objects and destroy objects (removal waits for
// the end of the frame). A controller swap or Play() asked for in a hook takes effect once
// this animator's step is over. They must not keep the AnimatorStateInfo past the call,
// nor load a scene other than by request.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // The frame the state is entered (by a transition, Play, or as the default state).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    // Each later frame the state stays current, after the frame's transitions.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
    // The frame the state is left, before the next state's OnStateEnter; also when the
    // animator's controller is swapped.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}

    // Names the fields that the state's JSON may set. Called when the behaviour is made.
    virtual void DeclareFields(BehaviourFields& fields) {}

    // Sets the declared fields from {"name": value, ...}; returns a line per field that is
    // unknown or of the wrong type (the caller reports them).
    std::vector<std::string> Configure(const nlohmann::json& fields);

    std::unique_ptr<StateMachineBehaviour> Clone() const { return m_clone(*this); }

protected:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = default;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;

private:
    friend class BehaviourRegistry;
    using CloneFunction = std::unique_ptr<StateMachineBehaviour> (*)(const StateMachineBehaviour&);
    CloneFunction m_clone = nullptr;
};

}  // namespace eng
