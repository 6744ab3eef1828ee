#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Object;
class Rigidbody2D;
}  // namespace eng

// A shot that flies at its launch velocity and sticks in whatever it meets: the ground
// (where it stops hurting), the player, or the player's blade (which knocks it away at once).
// A sliding player lets it fly past. Throwers write `forceAngle` on the template first.
class Arrow : public eng::Cloneable<Arrow> {
public:
    static constexpr float kShowDelay = 0.05f;

    eng::Ref<eng::Rigidbody2D> myrb;
    bool stick = false;
    glm::vec2 forceAngle{0.0f};
    eng::Ref<eng::Object> sprite;
    eng::Ref<eng::Object> effect;
    eng::Ref<eng::Object> prefabsColider;
    std::string audioColider;
    int timeDestroy = 3;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // Kept for the impact animation events; nothing to do.
    void EffectCollider() {}

protected:
    // How long the shot stays invisible after leaving the hand (it leaves from inside it).
    virtual float ShowDelay() const { return kShowDelay; }
    // Whether a sliding player lets the shot through.
    virtual bool PassesSlidingPlayer() const { return true; }

private:
    eng::Routine ShowAfter(float seconds);
};
