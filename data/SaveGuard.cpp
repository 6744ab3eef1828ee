/*
 * Keeps one guard per world, made on demand, and turns saving off one way: nothing here turns it
 * on again.
 */
#include "data/SaveGuard.h"

#include <memory>

#include "engine/core/World.h"

SaveGuard& SaveGuard::Of(eng::World& world) {
    if (SaveGuard* guard = world.GetSystem<SaveGuard>()) return *guard;
    return *world.AddSystem(std::make_unique<SaveGuard>());
}

void SaveGuard::TurnSavingOff(eng::LogLevel level, const std::string& line) {
    if (m_savingOff) return;
    m_savingOff = true;
    eng::Log::Write(level, line);
}
