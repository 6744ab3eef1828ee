#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "enemies/RangeBoss.h"
#include "fighters/Characters.h"

namespace eng {
class Object;
}

// A boss with its own fighting logic: it lands, makes its entrance, then fights in cycles.
// Each cycle draws one row of its action table, walks until the player is within the row's
// reach, leaps back first when the player has come too close for a ranged row, and starts
// the row's animation; the action's states end the cycle (BeResetBool).
class Boss : public eng::Cloneable<Boss, Characters> {
public:
    static constexpr float kTeleportReach = 10.0f;

    eng::Ref<eng::Object> prefabsTeleportEffect;
    float score = 100.0f;
    std::vector<RangeBoss> rangeBoss;  // row 0 is the close-range row
    int damecount = 0;                 // hits survived since the hurt state was last left
    int tempRange = 0;                 // the row of the current cycle
    bool isBlocked = false;
    bool isAir = false;
    // Before the first cycle: the entrance has not been asked for. During a cycle: the
    // cycle's action has not been started.
    bool oneshot = true;
    bool gameover = true;
    eng::Ref<eng::Object> target;
    bool nextstage = true;  // a new cycle may begin
    bool jumpback = false;  // a leap back is under way; the action waits for the landing

    void Start() override;
    void Update() override;
    void TakeDameModify() override;
    void DeadModify() override;

    virtual void Teleport();
    virtual void GotoPlay(float horizontal);

    void LookAtTarget();
    void DropItem();
    void JumpBack(float backoff);
    eng::Routine Spawmer(float time, eng::Ref<eng::Object> prefabs);

    // The launch speed of JumpBack: the 45-degree leap that covers |backoff| at an unchanged
    // height under gravity g. Zero for a zero reach (the bare formula divides 0 by 0).
    static float JumpBackSpeed(float g, float backoff);

private:
    float DistanceToTarget() const;
    // The x a teleport may put the boss at: short of any wall between the player and `x`.
    float InsideWalls(float playerX, float x) const;
};
