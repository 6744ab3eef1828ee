/*
 * Releases a level's enemies one by one while the game is in progress, and its boss when the
 * status asks for one. Update runs the timer, CheckEnemy turns the running count into an enemy
 * kind, and Instante writes that kind's values onto a template and copies it. The public counters
 * are shared state: an outside caller opens a wave through them, and Enemy compares countEnemy
 * with its deaths to detect the wave's end.
 */
#include "enemies/EnemyBornV2.h"

#include "core/GM_CORE.h"
#include "data/CreateLevelMap.h"
#include "data/GameManagerData.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "fighters/Characters.h"

namespace {
using Status = GM_CORE::GameStatus;

nlohmann::json Where(glm::vec3 p) { return nlohmann::json::array({p.x, p.y}); }
}  // namespace

eng::InstanceSlot<EnemyBornV2, eng::SlotPolicy::LastCreatedWins> EnemyBornV2::instance;

void EnemyBornV2::Awake() { instance.Offer(*this); }

void EnemyBornV2::Start() {
    if (GM_CORE* core = GM_CORE::Instance()) currentLevel = core->CurrentGameLevel;
    timeForNextEnemy = 0.0f;
    currentWave = 0;
    // Starting with enough true keeps the spawner idle until a wave is opened from outside.
    enough = true;
}

void EnemyBornV2::Update() {
    GM_CORE* core = GM_CORE::Instance();
    if (!core) return;
    if (core->CurrentStatus() == Status::GameInProgress) {
        if (enough) return;
        // The timer starts at zero, so the first enemy comes without a wait and later ones come
        // timeBorn seconds apart.
        if (timeForNextEnemy > 0.0f && currentWave <= 3) {
            timeForNextEnemy -= GetWorld().GetTime().DeltaTime();
            return;
        }
        const CreateLevelMap* level = Level(currentLevel);
        timeForNextEnemy = level ? level->timeBorn : 0.0f;
        CheckEnemy(currentLevel);
    } else if (core->CurrentStatus() == Status::BornBoss) {
        // The status changes before the spawn so that the next update does not call a second boss,
        // and so that the boss already sees BossBattle when it starts.
        core->SetStatus(Status::BossBattle);
        InstanteBoss();
    }
}

// Gives null for a missing data manager or an index out of range. The pointer refers into levelMap
// itself, so it should not be kept across changes to that list.
const CreateLevelMap* EnemyBornV2::Level(int level) const {
    GameManagerData* data = GameManagerData::Instance();
    if (!data || level < 0 || level >= static_cast<int>(data->levelMap.size())) return nullptr;
    return &data->levelMap[static_cast<std::size_t>(level)];
}

// Walks the wave's per-kind counts to find the kind of the next enemy. For counts {3, 2} and a
// fourth enemy, n drops from 4 to 1 past the first kind, so index 1 is spawned. temp2 has then
// summed to 5; the fifth enemy equals that sum on the last kind, which sets enough.
void EnemyBornV2::CheckEnemy(int level) {
    countEnemy += 1;
    int n = countEnemy;
    const CreateLevelMap* map = Level(level);
    if (!map || currentWave < 1 || currentWave > 3) return;
    const std::vector<int>& wave = currentWave == 1 ? map->Wave1 : currentWave == 2 ? map->Wave2 : map->Wave3;
    std::size_t i = 0;
    for (;; ++i) {
        if (i >= wave.size()) return;
        temp2 += wave[i];
        if (n <= wave[i]) break;
        n -= wave[i];
    }
    InstanteEnemy(static_cast<int>(i));
    if (countEnemy == temp2 && i + 1 == wave.size()) enough = true;
    temp2 = 0;
}

void EnemyBornV2::InstanteEnemy(int index) {
    const CreateLevelMap* map = Level(currentLevel);
    if (!map || index < 0 || index >= static_cast<int>(map->typeEnemy.size())) return;
    glm::vec3 at = GetTransform().Position();
    // A spot of -1 in the trace means that the list has no spawn points. The spawner's own
    // position is used then, and also when the drawn point no longer exists.
    int spot = -1;
    if (!enemySpot.empty()) {
        spot = GetWorld().GetRandom().Range(0, static_cast<int>(enemySpot.size()));
        if (eng::Object* point = enemySpot[static_cast<std::size_t>(spot)].Get()) at = point->GetTransform().Position();
    }
    const EnemyStatus& kind = map->typeEnemy[static_cast<std::size_t>(index)];
    if (!Instante(kind, false, at)) return;
    eng::Trace::Emit("enemy_spawned", {{"template", kind.prefabsEnemy},
                                       {"kind", index},
                                       {"wave", currentWave},
                                       {"spot", spot},
                                       {"position", Where(at)}});
}

void EnemyBornV2::InstanteBoss() {
    const CreateLevelMap* map = Level(currentLevel);
    if (!map) return;
    const glm::vec3 at = GetTransform().Position();
    if (!Instante(map->typeBoss, true, at)) return;
    eng::Trace::Emit("boss_spawned", {{"template", map->typeBoss.prefabsEnemy},
                                      {"kind", map->typeBoss.id},
                                      {"wave", currentWave},
                                      {"position", Where(at)}});
}

// The values must be on the template before Spawn, because the copy takes its settings from there.
// Numbers, colours and isBoss are overwritten on every call, so a template that served as a boss
// is an ordinary enemy again when next used as one. Callers emit their trace event only if this
// returns a copy.
eng::Object* EnemyBornV2::Instante(const EnemyStatus& kind, bool boss, glm::vec3 position) {
    eng::Object* original = GetWorld().FindTemplate(kind.prefabsEnemy);
    Characters* fighter = original ? original->GetComponent<Characters>() : nullptr;
    if (!fighter) {
        eng::Log::Warning("EnemyBorn: no fighter template \"" + kind.prefabsEnemy + "\"");
        return nullptr;
    }
    // Written on the template itself: a picture the kind leaves empty keeps whatever the
    // template shows now, which may be another kind's from earlier in the run.
    if (!kind.skinHat.empty()) fighter->skinHat = kind.skinHat;
    if (!kind.skinWea.empty()) fighter->skinWea = kind.skinWea;
    if (!kind.skinWea2.empty()) fighter->skinWea2 = kind.skinWea2;
    fighter->movementSpeed = static_cast<float>(kind.speedMove);
    fighter->delayAttack = kind.speedAttack;
    fighter->strength = static_cast<float>(kind.strength);
    fighter->agility = static_cast<float>(kind.agility);
    fighter->vitality = static_cast<float>(kind.vitality);
    fighter->energy = static_cast<float>(kind.energy);
    fighter->skinColor = kind.color;
    fighter->skinHatColor = kind.colorHat;
    fighter->skinWeaColor = kind.colorWea;
    fighter->skinWea2Color = kind.colorWea2;
    fighter->isBoss = boss;
    return GetWorld().Spawn(*original, position);
}
