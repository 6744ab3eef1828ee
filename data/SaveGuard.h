#pragma once
#include <optional>
#include <string>

#include "data/PlayInfo.h"
#include "engine/core/Log.h"
#include "engine/core/WorldSystem.h"

namespace eng {
class World;
}

// What one run of the game knows about its save, kept by the world across scene loads (each
// scene's data manager starts afresh and would otherwise forget): whether saving is off for
// the rest of the run, and the record that lives in memory meanwhile, so progress still goes
// from scene to scene while the file on disk is left exactly as it was.
class SaveGuard : public eng::WorldSystem {
public:
    // The world's guard, made on first use.
    static SaveGuard& Of(eng::World& world);

    bool SavingOff() const { return m_savingOff; }
    // Stops every save of this run. Only the first call logs its `line`, so a fault is
    // named once per run however many scenes meet it.
    void TurnSavingOff(eng::LogLevel level, const std::string& line);

    // While saving is off, the last record the game asked to save.
    std::optional<PlayInfo> heldRecord;
    // The game data document's wrong-typed values have been logged in this run.
    bool dataWarningsSaid = false;
    // The temporaries a killed run left beside the save have been removed.
    bool temporariesCleared = false;

private:
    bool m_savingOff = false;
};
