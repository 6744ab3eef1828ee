/*
 * Drives a boss fight from Update, a chain of early returns: game over, no target or no health,
 * entrance still pending, empty action table, and last the attack cycle. Three flags carry a cycle
 * from frame to frame: nextstage asks for a new row, oneshot means its action has yet to start,
 * and jumpback holds the action back until the landing. Update itself only sets animator
 * parameters and the leap's velocity; walking is GotoPlay's work. The damage and death hooks feed
 * the combo, score, game status and drops.
 */
#include "enemies/Boss.h"

#include <algorithm>
#include <cmath>

#include "core/GM_CORE.h"
#include "core/GameManagerCore.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/AutoHideHP.h"
#include "fighters/GroundProbe.h"
#include "screens/GameMasterUI.h"

namespace {
using Status = GM_CORE::GameStatus;

// Without a GM_CORE this reads BeforeGameStart, so the game over, entrance and end-of-battle
// branches are all skipped.
Status CurrentStatus() {
    GM_CORE* core = GM_CORE::Instance();
    return core ? core->CurrentStatus() : Status::BeforeGameStart;
}

// The length drops gravity's direction, so only a negative GravityScale makes the result negative.
// Without a physics world it is 0, and JumpBack then gives no speed.
float Gravity(const eng::World& world, const eng::Rigidbody2D& body) {
    const auto* physics = world.GetSystem<eng::PhysicsWorld>();
    const float g = physics ? glm::length(physics->Gravity()) : 0.0f;
    return g * body.GravityScale();
}

// Where the teleport probes for walls: about the middle of a standing fighter.
constexpr float kWallProbeHeight = 1.0f;
// Room kept between a teleported boss and a wall when its body's width is not known.
constexpr float kDefaultHalfWidth = 1.0f;
}  // namespace

void Boss::Start() {
    Characters::Start();
    // When no object has the tag, target keeps whatever it already held; if that is null, Update
    // stops before the fight.
    if (eng::Object* player = GetWorld().FindWithTag("Player")) target = player;
    LookAtTarget();
}

// Needs a live target: it dereferences without a check and relies on Update having returned early
// otherwise.
float Boss::DistanceToTarget() const {
    return std::fabs(target->GetTransform().Position().x - GetTransform().Position().x);
}

void Boss::Update() {
    eng::Animator* animator = anim.Get();
    if (CurrentStatus() == Status::GameOver) {
        // gameover starts true and is cleared below, so the trigger is set on the first game over
        // frame only.
        if (gameover && animator) animator->SetTrigger("chichchich");
        gameover = false;
        return;
    }
    if (!target || health <= 0.0f) return;
    ProbeGround(*this, isAir, isBlocked);
    eng::Rigidbody2D* body = myrb.Get();
    const float vspeed = body ? body->Velocity().y : 0.0f;
    if (animator) {
        animator->SetBool("onground", onGround);
        animator->SetFloat("vspeed", vspeed);
    }
    if (!canMove) {
        // The entrance waits for both the battle status and the ground; clearing oneshot keeps
        // later frames from asking for it again while canMove is still false.
        if (CurrentStatus() == Status::BossBattle && onGround && oneshot) {
            oneshot = false;
            if (animator) animator->SetTrigger("wellcome");
        }
        return;
    }
    if (rangeBoss.empty()) return;
    const float d = DistanceToTarget();
    if (nextstage) {
        // The entrance or the previous action left oneshot false, so each new cycle must arm it
        // again. nextstage starts true, which lets the first cycle draw its row without waiting
        // for an action to end.
        nextstage = false;
        tempRange = GetWorld().GetRandom().Range(0, static_cast<int>(rangeBoss.size()));
        oneshot = true;
    }
    const RangeBoss& row = rangeBoss[static_cast<std::size_t>(tempRange)];
    // This comes before the oneshot test, so "move" keeps following the player's distance even
    // after the action has started.
    if (d > row.distance) {
        if (animator) animator->SetBool("move", true);
        return;
    }
    if (animator) animator->SetBool("move", false);
    if (!oneshot) return;
    LookAtTarget();
    // Say row 0 reaches 2 and the drawn row reaches 6. A player at 1.5 makes the boss leap with a
    // backoff of 6, while one at 4 gets the action at once. Row 0 itself, or a boss in the air,
    // also skips the leap.
    if (d <= rangeBoss[0].distance && tempRange != 0 && onGround && !jumpback) {
        JumpBack(row.distance);
        if (animator) animator->SetTrigger("jump");
        jumpback = true;
    } else if (!jumpback) {
        oneshot = false;
        if (animator) animator->SetTrigger(row.action);
        return;
    }
    // Landing: the leap has just given the body an upward speed, so this waits for the fall.
    const float landingSpeed = body ? body->Velocity().y : 0.0f;
    if (landingSpeed <= 0.0f && onGround) {
        oneshot = false;
        if (animator) animator->SetTrigger(row.action);
        jumpback = false;
    }
}

void Boss::LookAtTarget() {
    if (!target) return;
    const float dx = target->GetTransform().Position().x - GetTransform().Position().x;
    if ((dx < 0.0f && faceRight) || (dx > 0.0f && !faceRight)) ChangeDirection();
}

void Boss::GotoPlay(float horizontal) {
    LookAtTarget();
    if (eng::Animator* animator = anim.Get()) animator->SetFloat("hspeed", std::fabs(horizontal));
    eng::Rigidbody2D* body = myrb.Get();
    if (!body) return;
    const glm::vec3 current(body->Velocity(), 0.0f);
    // The wanted y equals the current y, so only the horizontal speed is eased and a fall or leap
    // keeps its vertical speed.
    const glm::vec3 wanted(movementSpeed * horizontal, current.y, 0.0f);
    const float dt = GetWorld().GetTime().DeltaTime();
    body->SetVelocity(glm::vec2(eng::SmoothDamp(current, wanted, mvelocity, smoothSpeed, dt)));
}

// The result serves as both the sideways and the upward speed. With g 10 and backoff 5 it is 5:
// the flight lasts 2 · 5 / 10 = 1 second and covers 5 units.
float Boss::JumpBackSpeed(float g, float backoff) {
    // √(0.5·g·d²/d) folded to √(0.5·g·d): the same leap for every positive reach, and a
    // standing hop instead of 0/0 for none. A gravity that pulls upward gives no leap.
    return std::sqrt(std::max(0.0f, 0.5f * g * std::fabs(backoff)));
}

void Boss::JumpBack(float backoff) {
    eng::Rigidbody2D* body = myrb.Get();
    if (!body) return;
    const float s = isBlocked ? -1.0f : 1.0f;
    const float w = JumpBackSpeed(Gravity(GetWorld(), *body), backoff);
    // At w 5 and scale x 1 the velocity is (-5, 5), away from the facing; when blocked it is (5,
    // 5), a leap forwards. The scale's size also multiplies the sideways part, so the reach is
    // exact only at size 1.
    body->SetVelocity({-s * w * GetTransform().localScale.x, w});
}

// With the player at 0, x at 8, a half width of 1 and a wall at 6, the probe runs to 9, hits at 6
// and the boss is put at 5. With the wall at 0.5 the sum gives -0.5, which is clamped to the
// player's 0.
float Boss::InsideWalls(float playerX, float x) const {
    const auto* physics = GetWorld().GetSystem<eng::PhysicsWorld>();
    if (!physics || x == playerX) return x;
    float halfWidth = kDefaultHalfWidth;
    if (const auto* box = GetObject().GetComponent<eng::BoxCollider2D>())
        halfWidth = 0.5f * box->Size().x * std::fabs(GetTransform().localScale.x);
    const float side = x > playerX ? 1.0f : -1.0f;
    // A boss with no wall layers set is stopped by the ground layers instead.
    const std::uint32_t walls = whatisWall != 0 ? whatisWall : whatisGround;
    const float y = GetTransform().Position().y + kWallProbeHeight * std::fabs(GetTransform().localScale.y);
    // The whole body must fit: the probe reaches the far side of where the boss would stand.
    const auto hit = physics->Linecast({playerX, y}, {x + side * halfWidth, y}, walls);
    if (!hit) return x;
    // Never past the player: in a gap narrower than the boss it lands on the player.
    const float inside = hit->point.x - side * halfWidth;
    return side > 0.0f ? std::max(playerX, inside) : std::min(playerX, inside);
}

void Boss::Teleport() {
    if (!target) return;
    const float playerX = target->GetTransform().Position().x;
    const float r = GetWorld().GetRandom().Range(-kTeleportReach, kTeleportReach);
    const glm::vec3 here = GetTransform().Position();
    // Only x changes; the boss keeps its height, so a teleport in mid-air stays in mid-air.
    GetTransform().SetPosition({InsideWalls(playerX, playerX + r), here.y, 0.0f});
}

void Boss::TakeDameModify() {
    if (GameManagerCore* core = GameManagerCore::Instance()) {
        core->comboCnt += 1;
        core->ResetCombo();
    }
    if (auto* hide = GetObject().GetComponent<AutoHideHP>()) hide->ActiveObj();
    damecount += 1;
}

void Boss::DeadModify() {
    GameManagerCore* core = GameManagerCore::Instance();
    if (core) {
        core->AddScore(score);
        core->countBossDied += 1;
    }
    if (CurrentStatus() == Status::BossBattle) {
        // GM_CORE needs no null check here, because CurrentStatus reports BossBattle only when the
        // instance exists.
        GM_CORE::Instance()->SetStatus(Status::BeforeGameStart);
        if (GameMasterUI* master = GameMasterUI::Instance()) master->ButtonMoreGame(true);
        if (core) core->BossDied();
    }
    DropItem();
}

void Boss::DropItem() {
    GameManagerCore* core = GameManagerCore::Instance();
    if (!core) return;
    eng::Random& random = GetWorld().GetRandom();
    const glm::vec2 at(GetTransform().Position());
    const float r = random.Value();
    // Tested from the top down, so each branch takes one band: 0.85 drops item 2, 0.75 item 1, 0.6
    // item 0, and below 0.5 this roll drops nothing.
    if (r >= 0.8f)
        core->SpawnItem(at, 2);
    else if (r >= 0.7f)
        core->SpawnItem(at, 1);
    else if (r >= 0.5f)
        core->SpawnItem(at, 0);
    // These drops do not depend on the roll: ten of item 0 scattered up to 2 units sideways and
    // upwards, then one each of items 1 and 3 on the spot.
    for (int i = 0; i < 10; ++i) {
        const float x = random.Range(-2.0f, 2.0f);
        const float y = random.Range(0.0f, 2.0f);
        core->SpawnItem(at + glm::vec2(x, y), 0);
    }
    core->SpawnItem(at, 1);
    core->SpawnItem(at, 3);
}

// prefabs is taken by value so that the coroutine keeps its own copy across the wait. Both
// references are resolved only afterwards, and without a spawn point the boss's position at that
// moment is used.
eng::Routine Boss::Spawmer(float time, eng::Ref<eng::Object> prefabs) {
    co_await eng::Wait(time);
    const eng::Object* original = prefabs.Get();
    if (!original) co_return;
    const eng::Object* point = spawner.Get();
    const glm::vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
    GetWorld().Spawn(*original, at);
}
