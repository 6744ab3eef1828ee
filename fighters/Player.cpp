/*
 * Turns key presses and on-screen button flags into pending requests once a frame, and into
 * velocity in the physics step. Update gathers the requests through HandleInput; FixedUpdate
 * probes ground and wall, moves the body and then reports to the animator. Both work on the same
 * jump count and ground flag, so a press seen in one frame is used up by a later physics step.
 * Once health is gone neither of them steers, and Update ends the game a single time.
 */
#include "fighters/Player.h"

#include <algorithm>
#include <cmath>

#include "core/GM_CORE.h"
#include "data/GameManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/GroundProbe.h"
#include "fighters/Joystick.h"
#include "screens/GameManagerUI.h"

eng::InstanceSlot<Player, eng::SlotPolicy::LastCreatedWins> Player::instance;

namespace {
bool Watching() {
    GM_CORE* core = GM_CORE::Instance();
    return core && core->CurrentStatus() == GM_CORE::GameStatus::Watching;
}

bool Pressed(eng::World& world, const char* action) {
    eng::Input* input = world.GetSystem<eng::Input>();
    return input && input->GetActionDown(action);
}
}  // namespace

void Player::Awake() { instance.Offer(*this); }

void Player::Start() {
    Characters::Start();
    // The maximum goes first because SetCurrentVal clamps to it: against a maxVal still at its
    // default 0, the full mana would be stored as 0.
    mpStat.SetMaxVal(mana);
    mpStat.SetCurrentVal(mana);
    GameManagerData* data = GameManagerData::Instance();
    typeCharacter = std::clamp(data ? data->GetEquip(9) : 0, 0, 1);
    eng::Animator* animator = anim.Get();
    if (animator && typeCharacter < static_cast<int>(typeanimator.size()) && typeanimator[typeCharacter])
        animator->SetController(typeanimator[typeCharacter]);
    // Every weapon is hidden before the chosen one is shown, so at most one is visible whatever
    // the scene had switched on.
    for (const eng::Ref<eng::Object>& each : weapon)
        if (each) each->SetActive(false);
    if (typeCharacter < static_cast<int>(weapon.size()) && weapon[typeCharacter]) weapon[typeCharacter]->SetActive(true);
    InvokeRepeating([this] { UpdateMana(); }, kManaTick, kManaTick);
}

void Player::UpdateMP(float MP) {
    mpStat.SetCurrentVal(MP);
    // Reads the clamped value back, so regeneration stops at the maximum: with a maximum of 100,
    // 100 + 1 is stored as 100.
    mana = mpStat.CurrentVal();
}

void Player::UpdateMana() { UpdateMP(mana + 1.0f); }

void Player::ResetTrigger() {
    if (eng::Animator* animator = anim.Get()) animator->ResetTrigger("skill02");
}

void Player::BtnDoor() {
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("nextlevel");
    GM_CORE* core = GM_CORE::Instance();
    GameManagerData* data = GameManagerData::Instance();
    if (!core || !data) return;
    // The trace goes out before SetLevel, so "newest" tells how the progress stood when the door
    // was taken.
    eng::Trace::Emit("door_taken", {{"level", core->CurrentGameLevel},
                                    {"newest", core->CurrentGameLevel == data->GetLevel(5)},
                                    {"health", health},
                                    {"maxHealth", maxHealth}});
    if (core->CurrentGameLevel == data->GetLevel(5)) {
        data->SetLevel(5, 1);
        data->WriteData();
    }
}

void Player::Update() {
    onAir = !onGround;
    if (health > 0.0f) {
        HandleInput();
        // Also here and not only in the physics step: a frame without a step would let the
        // idle state read the count from before it cleared it, and swing again.
        if (eng::Animator* animator = anim.Get()) animator->SetInteger("attackcombo", attackCombo);
        return;
    }
    // Only the sideways speed is stopped; a fighter who dies in the air keeps falling.
    if (eng::Rigidbody2D* body = myrb.Get()) body->SetVelocity({0.0f, body->Velocity().y});
    // Update comes through here on each frame after death, and this flag lets the game-over steps
    // run just once.
    if (!oneshot) return;
    oneshot = false;
    if (GM_CORE* core = GM_CORE::Instance()) core->SetStatus(GM_CORE::GameStatus::GameOver);
    if (GameManagerUI* ui = GameManagerUI::Instance()) ui->GameOver();
}

void Player::HandleInput() {
    if (Watching()) {
        if (eng::Rigidbody2D* body = myrb.Get()) body->SetVelocity({0.0f, 0.0f});
        // Returns before the button flags are read or cleared, so an on-screen press made while
        // watching is still pending afterwards.
        return;
    }
    eng::World& world = GetWorld();
    eng::Animator* animator = anim.Get();
    // A button and a key in the same frame count as one press, because the two are joined by a
    // single test.
    if (butttonattack || Pressed(world, "attack")) {
        butttonattack = false;
        attackCombo += 1;
    }
    if (buttonjump || Pressed(world, "jump")) {
        buttonjump = false;
        jump += 1;
    }
    if (buttonslide || Pressed(world, "slide")) {
        if (animator) animator->SetTrigger("slide");
        buttonslide = false;
    }
    if (buttonskill || Pressed(world, "skill")) {
        buttonskill = false;
        m_skillWaitsForGround = true;
    }
    // On the ground a request passes straight through in the same frame; in the air it is held,
    // and several presses still make one skill.
    if (m_skillWaitsForGround && onGround) {
        m_skillWaitsForGround = false;
        RequestSkill();
    }
}

void Player::RequestSkill() {
    // Tests the price without taking it: 20 mana passes, 19 drops the request.
    if (mana < kSkillMana) return;
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("skill02");
    // A trigger that no transition has used after half a second is withdrawn, so the skill cannot
    // start long after the press.
    Invoke([this] { ResetTrigger(); }, kSkillRequestLife);
}

float Player::StickHorizontal() const {
    Joystick* stick = joyStick ? joyStick->GetComponent<Joystick>() : nullptr;
    return stick ? stick->Horizontal() : Joystick::Steer(GetWorld(), 0.0f);
}

void Player::FixedUpdate() {
    if (health <= 0.0f) return;
    const float horizontal = StickHorizontal();
    if (auto* physics = GetWorld().GetSystem<eng::PhysicsWorld>()) {
        // Without both probe points the ground flag keeps its previous value.
        if (groundCheck1 && groundCheck2)
            onGround = StandsOnGround(*physics, *this);
        if (wallCheck)
            onWall = physics->OverlapCircle(glm::vec2(wallCheck->GetTransform().Position()), kWallProbeRadius,
                                            whatisWall) != nullptr;
    }
    // Movement runs before Flip, so the slide and the wall jump use the facing from before this
    // step's turn. The animator comes last and sees the velocity and flags that movement left
    // behind.
    HandleMovement(horizontal);
    Flip(horizontal);
    if (eng::Animator* animator = anim.Get()) {
        animator->SetBool("onground", onGround);
        animator->SetBool("jumpattack", jumpAttack);
        animator->SetBool("onwall", onWall);
        animator->SetFloat("vspeed", myrb ? myrb->Velocity().y : 0.0f);
        animator->SetInteger("attackcombo", attackCombo);
    }
}

void Player::Flip(float horizontal) {
    if ((horizontal > 0.0f && !faceRight) || (horizontal < 0.0f && faceRight)) ChangeDirection();
}

void Player::HandleMovement(float horizontal) {
    eng::Animator* animator = anim.Get();
    eng::Rigidbody2D* body = myrb.Get();
    if (animator) animator->SetFloat("hspeed", std::fabs(horizontal));
    if (!body) return;
    const float dt = GetWorld().GetTime().FixedDeltaTime();
    const glm::vec3 current(body->Velocity(), 0.0f);
    // The target repeats the current vertical speed, so only the horizontal part is eased and
    // gravity is left alone.
    const glm::vec3 target(movementSpeed * horizontal, current.y, 0.0f);
    body->SetVelocity(glm::vec2(eng::SmoothDamp(current, target, mvelocity, smoothSpeed, dt)));
    if (eng::Object* dust = runEffect.Get()) dust->SetActive(horizontal != 0.0f && onGround);
    if (onGround) jumpAttack = false;
    const float facing = faceRight ? 1.0f : -1.0f;
    if (isSlide) {
        // The height is frozen for as long as the slide lasts; SlideBehaviour::OnStateExit lifts
        // the freeze. The speed set below replaces the eased one: with a step of 0.02 the factor
        // is 0.18 times movementSpeed and dashSpeed.
        body->SetConstraints(eng::Constraints2D::kFreezePositionY | eng::Constraints2D::kFreezeRotation);
        body->SetVelocity({(0.2f - dt) * facing * movementSpeed * dashSpeed, body->Velocity().y});
    }
    if (jump >= 1) {
        if (onGround) {
            // Several presses gathered in the air are not a jump; the idle state drops them.
            if (jump > 1) return;
            Jump();
            if (animator) animator->SetTrigger("jump");
            jump = 0;
        } else if (onWall) {
            // The test is exact: full input toward the wall (1 when facing right) gives the climb,
            // while 0.7 or no input gives the leap. Either way the push goes against the facing,
            // off the wall.
            const glm::vec2 push = horizontal == facing ? wallJumpClimb : wallLeap;
            body->SetVelocity({push.x * -facing, push.y});
            if (animator) animator->SetTrigger("jump");
            jump = 0;
        }
    }
    // Applied on each physics step at a wall, so a fall of -10 becomes -9 and then -8.1 before
    // gravity adds to it. It also trims a wall jump set just above.
    if (onWall && !onGround) body->SetVelocity({body->Velocity().x, body->Velocity().y * kWallSlideFactor});
}
