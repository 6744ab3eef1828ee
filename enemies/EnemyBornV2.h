#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

struct CreateLevelMap;
struct EnemyStatus;

namespace eng {
class Object;
}

// The stage's wave spawner: three waves of the map level's enemies, then its boss. The HUD's
// next-wave button starts each wave through the public fields below.
class EnemyBornV2 : public eng::Cloneable<EnemyBornV2> {
public:
    static EnemyBornV2* Instance() { return instance.Get(); }

    std::vector<eng::Ref<eng::Object>> enemySpot;  // spawn points of ordinary enemies
    int currentLevel = 0;  // index into the level list of the data manager
    int countEnemy = 0;    // enemies spawned so far in the current wave
    int currentWave = 0;   // 0 before the first wave, 1..3 the waves, 4 once the boss is called
    int temp2 = 0;
    bool enough = true;  // the current wave has spawned all its enemies
    float timeForNextEnemy = 0.0f;

    // A spawner created later takes over from an earlier one.
    void Awake() override;
    void Start() override;
    void Update() override;

    // One spawn step of the current wave of level `level`: the next enemy in kind order.
    void CheckEnemy(int level);
    // One enemy of kind `index` of the current level, at a spawn point drawn at random.
    void InstanteEnemy(int index);
    // The current level's boss, at the spawner's own position.
    void InstanteBoss();

private:
    const CreateLevelMap* Level(int level) const;
    // Writes the kind's values onto its template and spawns a copy there; null when the
    // kind names no template this stage has.
    eng::Object* Instante(const EnemyStatus& kind, bool boss, glm::vec3 position);

    static eng::InstanceSlot<EnemyBornV2, eng::SlotPolicy::LastCreatedWins> instance;
};
