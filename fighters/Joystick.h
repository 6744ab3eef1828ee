#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerDragHandler.h"
#include "engine/ui/PointerPressHandler.h"

namespace eng {
class Button;
class Image;
class World;
}  // namespace eng

// The on-screen control: a horizontal stick and the attack, slide, jump, skill and potion
// buttons. Put it on the stick's base (`bgImg`'s object) so that presses there reach it.
class Joystick : public eng::Cloneable<Joystick>, public eng::PointerPressHandler, public eng::PointerDragHandler {
public:
    // Below this deflection the stick steers gently; above it, at full speed.
    static constexpr float kFullSpeedFrom = 0.2f;

    eng::Ref<eng::Image> bgImg;
    eng::Ref<eng::Image> joystickImg;
    eng::Ref<eng::Button> btnAttack;
    eng::Ref<eng::Button> btnSlide;
    eng::Ref<eng::Button> btnJump;
    eng::Ref<eng::Button> btnSkill;
    eng::Ref<eng::Button> btnHP;
    glm::vec3 inputVector{0.0f};

    float Horizontal() const;
    float Vertical() const;
    // The steering value for a stick deflection: the "move" action (keys, pad) while the stick is
    // idle, and nothing while the game holds the player still for a boss entrance.
    static float Steer(const eng::World& world, float stickX);

    void Start() override;
    void OnPointerDown(const eng::PointerEventData& data) override;
    void OnPointerUp(const eng::PointerEventData& data) override;
    void OnDrag(const eng::PointerEventData& data) override;

private:
    void MoveStick(const eng::PointerEventData& data);
};
