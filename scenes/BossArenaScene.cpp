#include "scenes/BossArenaScene.h"

#include <algorithm>

#include "data/GameManagerData.h"
#include "enemies/EnemyBornV2.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "scenes/MainScene.h"
#include "screens/GameManagerUI.h"

namespace {

// In kind order, 10 to 18.
const char* const kBosses[] = {"BossKnight", "BossMinotaur", "BossArchie",  "BossIceKing", "BossReaper",
                               "BossBoomerang", "BossBrute", "BossShadow", "BossBombKing"};
constexpr int kBossCount = static_cast<int>(sizeof(kBosses) / sizeof(kBosses[0]));

// Calls the boss once the player has landed, the waves skipped as if cleared. The boss is
// the level number's one in kind order (0 the White Knight), with the stats of that map
// level's own boss; nothing of it is saved.
class BossArenaCall : public eng::Cloneable<BossArenaCall> {
public:
    static constexpr float kDelay = 1.0f;
    static constexpr int kLastWave = 3;  // the next press of the next-wave button calls the boss

    void Start() override {
        Invoke([] {
            EnemyBornV2* spawner = EnemyBornV2::Instance();
            GameManagerUI* hud = GameManagerUI::Instance();
            GameManagerData* data = GameManagerData::Instance();
            if (!spawner || !hud || !data || data->levelMap.empty()) return;
            const int chosen = std::max(0, spawner->currentLevel);
            spawner->currentLevel = std::min(chosen, static_cast<int>(data->levelMap.size()) - 1);
            data->levelMap[static_cast<std::size_t>(spawner->currentLevel)].typeBoss.prefabsEnemy =
                kBosses[chosen % kBossCount];
            spawner->currentWave = kLastWave;
            hud->ButtonNextLevel();
        }, kDelay);
    }
};

}  // namespace

void BuildBossArenaScene(eng::World& world) {
    BuildMainScene(world);
    if (eng::AppServices* services = world.GetService<eng::AppServices>()) services->SetDebug(true);
    world.CreateObject("BossArena")->AddComponent<BossArenaCall>();
}
