/*
 * Shared helpers that run animator controllers written as inline JSON in a small world and observe
 * what they do. A test makes an AnimWorld first, which registers Recorder and empties its log,
 * then builds a controller, hangs it on an object with Animated and steps time with Frames.
 * Afterwards it reads the hooks from Recorder::Log or the current state from StateOf.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "engine/platform/JsonReader.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BehaviourRegistry.h"
#include "engine/core/World.h"

namespace animtest {

constexpr float kFrame = 1.0f / 60.0f;

// Writes every hook it receives as "<object> <hook> <state>" into one shared log.
class Recorder : public eng::StateMachineBehaviour {
public:
    // One log for all recorders, so hooks of several animators appear in the order they ran. It
    // outlives a test, which is why AnimWorld clears it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

    std::string label;
    float volume = 1.0f;

    void DeclareFields(eng::BehaviourFields& fields) override {
        fields.Add("label", label);
        fields.Add("volume", volume);
    }
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override {
        Note(animator, "enter", state);
    }
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override {
        Note(animator, "update", state);
    }
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override {
        Note(animator, "exit", state);
    }

private:
    void Note(eng::Animator& animator, const char* hook, const eng::AnimatorStateInfo& state) {
        Log().push_back(animator.GetObject().Name() + " " + hook + " " + std::string(state.name));
    }
};

// A controller from inline JSON; clips must be inline too.
inline std::shared_ptr<const eng::AnimatorController> Controller(const std::string& text,
                                                                 const std::string& name = "test") {
    const eng::JsonDocument document(text, "anim/" + name + ".json");
    auto controller = eng::AnimatorController::FromJson(document.Root(), name, nullptr);
    // Must come after FromJson: it reports the keys the reader never asked for, so a misspelt key
    // fails the test.
    document.CheckAllRead();
    return controller;
}

// A world with the animation layer, the way the host assembles it.
struct AnimWorld {
    // Declared before `system`, whose initialiser already uses it.
    eng::World world;
    eng::AnimationSystem* system;

    AnimWorld() : system(world.AddSystem(std::make_unique<eng::AnimationSystem>())) {
        // A behaviour type has to be known before a controller naming it is used, so every world
        // registers it.
        eng::BehaviourRegistry::Register<Recorder>("Recorder");
        Recorder::Log().clear();
    }

    eng::Animator* Animated(const std::string& name, std::shared_ptr<const eng::AnimatorController> controller) {
        eng::Object* object = world.CreateObject(name);
        auto* animator = object->AddComponent<eng::Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }

    // Steps `count` frames of 1/60 s each: 30 frames are half a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
};

inline std::string StateOf(const eng::Animator& animator) {
    return std::string(animator.GetCurrentAnimatorStateInfo().name);
}

}  // namespace animtest
