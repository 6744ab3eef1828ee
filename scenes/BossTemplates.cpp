#include "scenes/BossTemplates.h"

#include "enemies/Boss.h"
#include "enemies/BossBehaviours.h"
#include "enemies/JumpToPlay.h"
#include "engine/core/Object.h"
#include "scenes/EnemyTemplates.h"

namespace {
using eng::JsonValue;

// The keys of a template whose class is "Boss": its action table, its score, and, for a
// boss that leaps at the player, the leap's angle.
Characters* BuildBossClass(eng::World&, eng::Object& root, const JsonValue& file) {
    auto* boss = root.AddComponent<Boss>();
    boss->rangeBoss = ReadRangeTable(file.Required("rangeBoss"));
    boss->score = file.Optional("score", boss->score);
    if (const auto leap = file.Optional("leap"))
        root.AddComponent<JumpToPlay>()->initialAngle = leap->Required<float>("initialAngle");
    return boss;
}
}  // namespace

void RegisterBossClass() {
    RegisterBossBehaviours();
    RegisterFighterClass("Boss", BuildBossClass);
}
