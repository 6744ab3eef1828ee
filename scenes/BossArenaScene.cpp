#include "scenes/BossArenaScene.h"

#include "enemies/EnemyBornV2.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "scenes/MainScene.h"
#include "screens/GameManagerUI.h"

namespace {

// Calls the boss once the player has landed: the waves are skipped as if cleared.
class BossArenaCall : public eng::Cloneable<BossArenaCall> {
public:
    static constexpr float kDelay = 1.0f;
    static constexpr int kLastWave = 3;  // the next press of the next-wave button calls the boss

    void Start() override {
        Invoke([] {
            EnemyBornV2* spawner = EnemyBornV2::Instance();
            GameManagerUI* hud = GameManagerUI::Instance();
            if (!spawner || !hud) return;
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
