#pragma once
#include <vector>

#include "enemies/RangeBoss.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "fighters/Characters.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

// An ordinary enemy, and a level's boss when the spawner marks it `isBoss`: it walks up to
// the player, picks an attack from its range table by distance, backs away while it waits
// for the next one, and on death gives score, may end the wave or the boss battle, and drops
// pick-ups. Its walk and attack states (Enemy_Move, Enemy_Throw, ...) call back into it.
class Enemy : public eng::Cloneable<Enemy, Characters> {
public:
    static constexpr int kBossCoins = 10;

    std::vector<RangeBoss> rangeBoss;  // ascending by distance; the last row is the reach
    int tempRange = 0;
    bool isBlocked = false;
    bool isAir = false;
    bool oneshot = true;   // the boss welcome has not been triggered yet
    bool gameover = true;  // the game-over trigger has not been set yet
    eng::Ref<eng::Object> target;  // the player
    float score = 10.0f;
    bool nextstage = true;  // the next attack may start
    bool jumpback = false;

    void Start() override;
    void Update() override;
    void TakeDameModify() override;
    void DeadModify() override;
    // One frame of walking; `horizontal` is the x of the enemy's local scale.
    virtual void GotoPlay(float horizontal);

    void LookAtTarget();
    void DropItem();
    void ResetValue() { nextstage = true; }
    // Launches one copy of `prefabs` from the `spawner` point after `time` seconds; started on
    // the enemy, so nothing leaves if the enemy is gone by then.
    eng::Routine Spawmer(float time, eng::Ref<eng::Object> prefabs);

    // The row that applies at horizontal distance `d`: the first whose distance reaches it,
    // or null when the player is beyond the last row.
    const RangeBoss* RowFor(float d) const;

private:
    void Probe();
    void Fight();
};
