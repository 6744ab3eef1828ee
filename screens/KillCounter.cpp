/*
 * Polls the run's kill count and rewrites the label only when the number changes; m_shown starts
 * at -1, so zero kills is written too.
 */
#include "screens/KillCounter.h"

#include <string>

#include "core/GameManagerCore.h"
#include "engine/ui/Text.h"

void KillCounter::Update() {
    const GameManagerCore* run = GameManagerCore::Instance();
    const int kills = run ? run->countEnemyDied : 0;
    if (kills == m_shown || !label) return;
    m_shown = kills;
    label->text = std::to_string(kills);
}
