#include "core/GM_CORE.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"

eng::InstanceSlot<GM_CORE> GM_CORE::instance;

void GM_CORE::Awake() {
    // The holder that claims the slot lasts the whole run, so a level asked for on the
    // command line is the first stage's, and the map screen's choices follow it.
    if (!instance.Offer(*this)) return;
    if (const eng::AppServices* services = GetWorld().GetService<eng::AppServices>())
        if (const std::optional<int> level = services->StartLevel()) CurrentGameLevel = *level;
}

void GM_CORE::Start() { SetStatus(GameStatus::BeforeGameStart); }

void GM_CORE::SetStatus(GameStatus newStatus) {
    const bool changed = newStatus != m_CurrentStatus;
    m_CurrentStatus = newStatus;
    if (changed) eng::Trace::Emit("status_changed", {{"status", StatusName(newStatus)}});
}

void GM_CORE::SetType(GameType newType) { m_CurrentType = newType; }

const char* GM_CORE::StatusName(GameStatus status) {
    switch (status) {
        case GameStatus::BeforeGameStart: return "BeforeGameStart";
        case GameStatus::GameInProgress: return "GameInProgress";
        case GameStatus::Paused: return "Paused";
        case GameStatus::GameOver: return "GameOver";
        case GameStatus::BornBoss: return "BornBoss";
        case GameStatus::BossBattle: return "BossBattle";
        case GameStatus::Watching: return "Watching";
    }
    return "Unknown";
}
