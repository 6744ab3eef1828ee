/*
 * Turns stick drags and button clicks into player input. Clicks set flags on the current Player,
 * except the potion button, which calls the HUD. Pointer events write `inputVector`, which
 * Horizontal and Vertical read back; an axis at exactly zero falls back to the input system's
 * action.
 */
#include "fighters/Joystick.h"

#include <cmath>

#include "core/GM_CORE.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fighters/Player.h"
#include "screens/GameManagerUI.h"

namespace {
// With no core instance this is false, so the controls stay live.
bool Watching() {
    GM_CORE* core = GM_CORE::Instance();
    return core && core->CurrentStatus() == GM_CORE::GameStatus::Watching;
}

// Raw: the run smooths its own speed, and the keys' easing on top would make the fighter
// take a third of a second to reach full speed.
float Axis(const eng::World& world, const char* name) {
    const eng::Input* input = world.GetSystem<eng::Input>();
    return input ? input->GetAxisRaw(name) : 0.0f;
}

// Rounds deflections from 0.2 up to full speed and keeps the sign: 0.15 stays 0.15, -0.4 becomes
// -1.
float Shaped(float value) {
    if (std::fabs(value) >= Joystick::kFullSpeedFrom) return value > 0.0f ? 1.0f : -1.0f;
    return value;
}

void Wire(const eng::Ref<eng::Button>& button, bool Player::*flag) {
    if (!button) return;
    // Captures only the member pointer and finds the Player at each click, so the button works for
    // a player created after Start.
    button->onClick.AddListener([flag] {
        if (Player* player = Player::Instance()) player->*flag = true;
    });
}

eng::RectTransform* RectOf(const eng::Ref<eng::Image>& image) {
    return image ? image->GetObject().GetComponent<eng::RectTransform>() : nullptr;
}
}  // namespace

void Joystick::Start() {
    Wire(btnAttack, &Player::butttonattack);
    Wire(btnSlide, &Player::buttonslide);
    Wire(btnJump, &Player::buttonjump);
    Wire(btnSkill, &Player::buttonskill);
    if (btnHP) btnHP->onClick.AddListener([] {
            if (GameManagerUI* ui = GameManagerUI::Instance()) ui->ButtonHP();
        });
}

float Joystick::Steer(const eng::World& world, float stickX) {
    if (Watching()) return 0.0f;
    if (stickX == 0.0f) return Axis(world, "move");
    return Shaped(stickX);
}

float Joystick::Horizontal() const { return Steer(GetWorld(), inputVector.x); }

float Joystick::Vertical() const {
    if (Watching()) return 0.0f;
    // MoveStick writes y as 0, so after a drag this branch is taken and the action decides.
    if (inputVector.y == 0.0f) return Axis(GetWorld(), "vertical");
    return std::fabs(inputVector.y) >= kFullSpeedFrom ? inputVector.y : 0.0f;
}

void Joystick::MoveStick(const eng::PointerEventData& data) {
    eng::RectTransform* base = RectOf(bgImg);
    if (!base) return;
    const std::optional<glm::vec2> local = base->ScreenToLocal(data.position);
    if (!local) return;
    const glm::vec2 size = base->Size();
    // On a base 200 wide, a local x of 50 gives 0.25, so the stick reads 0.5 and the knob moves
    // about 33.
    glm::vec2 p = *local / size;
    inputVector = glm::vec3(2.0f * p.x, 0.0f, 0.0f);
    // Only x can be non-zero, so this limits it to the range -1 to 1 and leaves smaller
    // deflections as they are.
    if (glm::length(inputVector) > 1.0f) inputVector = glm::normalize(inputVector);
    if (eng::RectTransform* knob = RectOf(joystickImg))
        knob->anchoredPosition = {inputVector.x * size.x / 3.0f, inputVector.y * size.y / 3.0f};
}

void Joystick::OnPointerDown(const eng::PointerEventData& data) { MoveStick(data); }

void Joystick::OnDrag(const eng::PointerEventData& data) { MoveStick(data); }

void Joystick::OnPointerUp(const eng::PointerEventData&) {
    // Zero counts as idle, so releasing the stick hands steering back to the keys and pad.
    inputVector = glm::vec3(0.0f);
    if (eng::RectTransform* knob = RectOf(joystickImg)) knob->anchoredPosition = {0.0f, 0.0f};
}
