#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// Keeps the main camera on the player inside its bounds, or glides it to the stage centre
// when following is switched off (boss battle, exit gate).
class CameraFollow : public eng::Cloneable<CameraFollow> {
public:
    static constexpr float kCentreY = 4.09f;
    static constexpr float kSnapDistance = 0.2f;

    static CameraFollow* Instance() { return instance.Get(); }

    float xMax = 0.0f;
    float yMax = 0.0f;
    float xMin = 0.0f;
    float yMin = 0.0f;
    eng::Ref<eng::Object> target;
    bool followPlayer = true;
    bool follow1 = true;
    float time = 1.0f;

    // The last follower created takes over.
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Glide(float x, float y);
    static eng::InstanceSlot<CameraFollow, eng::SlotPolicy::LastCreatedWins> instance;
};
