/*
 * Keeps a table from class name to factory function, which Register fills and Create calls into.
 */
#include "engine/anim/BehaviourRegistry.h"

namespace eng {

std::map<std::string, BehaviourRegistry::Factory>& BehaviourRegistry::Factories() {
    // Built on the first call, so registering works even while other static objects are still
    // being initialised.
    static std::map<std::string, Factory> factories;
    return factories;
}

std::unique_ptr<StateMachineBehaviour> BehaviourRegistry::Create(const std::string& name) {
    const auto found = Factories().find(name);
    return found == Factories().end() ? nullptr : found->second();
}

bool BehaviourRegistry::Contains(const std::string& name) { return Factories().count(name) > 0; }

}  // namespace eng
