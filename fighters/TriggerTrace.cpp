/*
 * Hooks one observer into the animators and writes a trace record for each trigger set on a
 * fighter.
 */
#include "fighters/TriggerTrace.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "fighters/Characters.h"

namespace {
void TraceTrigger(eng::Animator& animator, std::string_view trigger) {
    if (!eng::Trace::Enabled()) return;
    eng::Object& owner = animator.GetObject();
    // The observer is shared by all animators, so those of other objects are dropped here.
    if (!owner.GetComponent<Characters>()) return;
    eng::Trace::Emit("trigger", {{"object", owner.Name()}, {"trigger", std::string(trigger)}});
}
}  // namespace

void InstallTriggerTrace() { eng::Animator::SetTriggerObserver(&TraceTrigger); }
