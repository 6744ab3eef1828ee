/*
 * Times animation at two scales: whole world frames in which many animators follow their state
 * machine and write curve values into their targets, and one curve sampled on its own. The
 * controller is built from JSON in memory before the timed loop and shared by the animators, so
 * the frame benchmark measures playback and not loading. Its loop sets the parameters first and
 * then runs the frame, so each frame acts on fresh values.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Animatable.h"
#include "engine/core/World.h"

namespace {

constexpr std::array<const char*, 8> kBones = {"Head", "Torso", "ArmL", "ArmR", "ForearmL", "ForearmR", "LegL", "LegR"};

// A skeleton-like target: eight bone angles looked up by name, as a renderer would.
class Bones : public eng::Cloneable<Bones>, public eng::Animatable {
public:
    std::array<float, kBones.size()> angles{};
    std::string_view AnimatableType() const override { return "Bones"; }
    // Finds the bone by comparing names in order, so a later bone costs more: Head takes one
    // comparison, LegR eight. An unknown name changes nothing and returns false.
    bool SetAnimatedValue(std::string_view property, float value) override {
        for (std::size_t i = 0; i < kBones.size(); ++i)
            if (property == kBones[i]) {
                angles[i] = value;
                return true;
            }
        return false;
    }
};

// Idle and Run, each a looping clip of eight bone curves, a body bob and a hitbox flag;
// run speed and ground flag come from parameters, as a fighter's would.
std::shared_ptr<const eng::AnimatorController> FighterController() {
    nlohmann::json clip = {{"loop", true}, {"length", 0.6}, {"curves", nlohmann::json::array()}};
    for (const char* bone : kBones)
        clip["curves"].push_back({{"target", "Bones"}, {"property", bone},
                                  {"keys", {{0, -20}, {0.3, 20}, {0.6, -20}}}});
    clip["curves"].push_back({{"path", "Body"}, {"target", "Transform"}, {"property", "localPosition.y"},
                              {"keys", {{0, 0}, {0.3, 0.1}, {0.6, 0}}}});
    clip["curves"].push_back({{"path", "Hitbox"}, {"target", "Object"}, {"property", "active"},
                              {"keys", {{0, 0}, {0.6, 0}}}, {"interpolation", "step"}});
    nlohmann::json controller = nlohmann::json::parse(R"({
      "parameters": [{"name": "hspeed", "type": "float"}, {"name": "onground", "type": "bool"},
                     {"name": "attack", "type": "trigger"}],
      "anyState": [{"to": "Run", "conditions": [["attack", "If"]]}],
      "states": [
        {"name": "Idle", "clip": "idle",
         "transitions": [{"to": "Run", "conditions": [["hspeed", "Greater", 0.5], ["onground", "If"]]}]},
        {"name": "Run", "clip": "run", "transitions": [{"to": "Idle", "conditions": [["hspeed", "Less", 0.5]]}]}
      ]
    })");
    // Both states play the same curves, so switching between them adds the cost of a transition
    // without changing how many curves there are to evaluate.
    controller["clips"] = {{"idle", clip}, {"run", clip}};
    const auto document = eng::JsonDocument::FromData(std::move(controller), "bench");
    return eng::AnimatorController::FromJson(document.Root(), "bench", nullptr);
}

// 500 fighters (or state.range(0)) stepping one frame each, with two parameters set by
// name per fighter per frame and a state change every 30 frames.
void BM_AnimatorsFrame(benchmark::State& state) {
    eng::World world;
    world.AddSystem(std::make_unique<eng::AnimationSystem>());
    const auto controller = FighterController();
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        eng::Object* root = world.CreateObject("Fighter");
        // The two children bear the names in the clip's path entries: Body for the bob, Hitbox for
        // the active flag.
        world.CreateObject("Body", root);
        world.CreateObject("Hitbox", root);
        root->AddComponent<Bones>();
        auto* animator = root->AddComponent<eng::Animator>();
        animator->SetController(controller);
        animators.push_back(animator);
    }
    int frame = 0;
    for (auto _ : state) {
        // Frames 0 to 29 give 0, frames 30 to 59 give 1, then it repeats. The values lie on either
        // side of the 0.5 in both transitions, so each flip moves the fighters between Idle and
        // Run.
        const float speed = (frame++ / 30) % 2 ? 1.0f : 0.0f;
        for (eng::Animator* animator : animators) {
            animator->SetFloat("hspeed", speed);
            animator->SetBool("onground", true);
        }
        world.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CurveEvaluate(benchmark::State& state) {
    const eng::AnimationCurve curve({{0, 0}, {0.1f, 1}, {0.25f, -1}, {0.5f, 2}, {1, 0}});
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        // The 77th step brings t to about 1.001, which is still sampled once, just past the last
        // key, before t returns to 0.
        t = t > 1.0f ? 0.0f : t + 0.013f;
    }
}
BENCHMARK(BM_CurveEvaluate);

}  // namespace
