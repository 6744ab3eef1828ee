#include "engine/app/BrowserTestHook.h"

#ifdef __EMSCRIPTEN__
#include <string>
#include <utility>

#include <emscripten.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

BrowserTestView g_view;
double g_workTotal = 0.0;  // milliseconds over g_workFrames frames, since the last reset
long g_workFrames = 0;
double g_workWorst = 0.0;

// The object by name or path, else the first with that tag (spawned fighters keep their tag).
const Object* FindNamed(const World& world, const std::string& name) {
    if (name.empty()) return nullptr;
    if (const Object* object = world.Find(name)) return object;
    return world.FindWithTag(name);
}

void Describe(const Object& object, const Display* display, nlohmann::json& out) {
    const glm::vec3 position = object.GetTransform().Position();
    out["position"] = {position.x, position.y};
    if (const Animator* animator = object.GetComponentInChildren<Animator>())
        out["state"] = std::string(animator->GetCurrentAnimatorStateInfo().name);
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        // In the drawable's pixels; the page maps them onto the canvas's box itself.
        const glm::vec2 centre = rect->ScreenRect().Center();
        out["screen"] = {centre.x, centre.y};
    }
    if (display) out["pixels"] = {display->pixelWidth, display->pixelHeight};
}

}  // namespace

void ShowToBrowserTests(BrowserTestView view) { g_view = std::move(view); }

void NoteBrowserFrameWork(double milliseconds) {
    g_workTotal += milliseconds;
    ++g_workFrames;
    if (milliseconds > g_workWorst) g_workWorst = milliseconds;
}

}  // namespace eng

// The run as one line of JSON: frames run, the scene, the data folder, the mean and worst work
// per frame since the last call with `resetWork` set, and the object named `objectName` (its
// world position, its animator's state, and for a UI object the centre of its rectangle).
extern "C" EMSCRIPTEN_KEEPALIVE const char* inkblade_state(const char* objectName, int resetWork) {
    using eng::g_view;
    static std::string text;
    nlohmann::json state = nlohmann::json::object();
    if (g_view.world) {
        state["frame"] = g_view.framesRun ? g_view.framesRun() : 0;
        state["scene"] = g_view.world->ActiveSceneName();
        state["dataDir"] = g_view.dataDir.string();
        state["workMs"] = eng::g_workFrames ? eng::g_workTotal / static_cast<double>(eng::g_workFrames) : 0.0;
        state["workWorstMs"] = eng::g_workWorst;
        state["workFrames"] = eng::g_workFrames;
        if (const eng::Object* object = eng::FindNamed(*g_view.world, objectName ? objectName : "")) {
            nlohmann::json found = nlohmann::json::object();
            eng::Describe(*object, g_view.display, found);
            state["object"] = std::move(found);
        }
    }
    if (resetWork) {
        eng::g_workTotal = eng::g_workWorst = 0.0;
        eng::g_workFrames = 0;
    }
    text = state.dump();
    return text.c_str();
}

#endif
