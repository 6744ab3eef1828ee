#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Collider2D;
class Object;
class Rigidbody2D;
}  // namespace eng

// A pick-up dropped by a defeated foe: it pops out, falls, settles on the ground, pushes once
// off a copy of itself that it touches, and is collected when the player touches it.
// The object carries, as child 1 of child 0, a particle effect in the pick-up's colour.
class Items : public eng::Component {
public:
    static constexpr const char* kOnGround = "ItemOnGround";

    eng::Ref<eng::Collider2D> isTrigger;
    eng::Ref<eng::Collider2D> isCollider;
    eng::Ref<eng::Object> prefabsItemPickUp;
    int whoIamI = 0;
    bool oneshot = true;
    eng::Color c = eng::Color::White();

    // The pick-up's own body and state machine, taken at first run.
    eng::Rigidbody2D* myrb() const;
    eng::Animator* anim() const;

    // First-run set-up; the kinds call it first.
    void Start() override;
    // The kind's effect on the player whose collider touched it.
    virtual void Obtained(eng::Collider2D& other) = 0;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // Counts the pick-up of kind `num` toward its achievement counter.
    void DeadData(int num);

protected:
    Items() = default;
    Items(const Items&) = default;
    // The floating text at the pick-up, in its colour, and its trace line.
    void ShowText(const std::string& text);
    // The trace line of a collection whose text another part shows.
    void Collected(const std::string& text);

private:
    eng::Ref<eng::Rigidbody2D> m_myrb;
    eng::Ref<eng::Animator> m_anim;
};
