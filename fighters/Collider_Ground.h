#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
}  // namespace eng

// A one-way platform: the player passes up through it while inside the trigger zone around
// it and stands on it once it has left the zone.
class Collider_Ground : public eng::Cloneable<Collider_Ground> {
public:
    static constexpr const char* kPlayerName = "Player";

    eng::Ref<eng::BoxCollider2D> playerCollider;
    eng::Ref<eng::BoxCollider2D> platformCollider;
    eng::Ref<eng::BoxCollider2D> platformTrigger;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    void PassThrough(eng::Collider2D& other, bool pass);
};
