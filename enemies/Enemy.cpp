/*
 * Drives an enemy from its per-frame update: probe the ground, then either fight or, for a boss
 * battle's opening, play the welcome once. Fight picks an attack by distance and sets animator
 * parameters; the animator's states call back into GotoPlay and Spawmer to move and shoot. The
 * nextstage flag links the two sides, being cleared when an attack starts and set again by a
 * delayed ResetValue. Death reports to the game manager and checks the spawner's counters to see
 * whether the wave is over.
 */
#include "enemies/Enemy.h"

#include <cmath>

#include "core/GM_CORE.h"
#include "core/GameManagerCore.h"
#include "enemies/EnemyBornV2.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/AutoHideHP.h"
#include "fighters/GroundProbe.h"
#include "screens/GameManagerUI.h"
#include "screens/GameMasterUI.h"

namespace {
using Status = GM_CORE::GameStatus;

// Without a GM_CORE the status reads as BeforeGameStart, so neither the game-over nor the boss
// branches run.
Status CurrentStatus() {
    GM_CORE* core = GM_CORE::Instance();
    return core ? core->CurrentStatus() : Status::BeforeGameStart;
}

glm::vec2 PositionOf(const eng::Ref<eng::Object>& object) { return glm::vec2(object->GetTransform().Position()); }
}  // namespace

void Enemy::Start() {
    Characters::Start();
    target = GetWorld().FindWithTag("Player");
    LookAtTarget();
    // An enemy that starts during the boss battle is held out of Fight until canMove is set. The
    // spawner switches the status before it spawns the boss, so the boss gets the held start.
    canMove = CurrentStatus() != Status::BossBattle;
}

void Enemy::Update() {
    eng::Animator* animator = anim.Get();
    if (CurrentStatus() == Status::GameOver) {
        if (gameover && animator) animator->SetTrigger("chichchich");
        gameover = false;
        return;
    }
    if (!target || health <= 0.0f) return;
    Probe();
    if (canMove) {
        Fight();
    } else if (CurrentStatus() == Status::BossBattle && onGround && oneshot) {
        oneshot = false;
        if (animator) animator->SetTrigger("wellcome");
    }
}

void Enemy::Probe() {
    ProbeGround(*this, isAir, isBlocked);
    if (eng::Animator* animator = anim.Get()) {
        animator->SetBool("onground", onGround);
        animator->SetFloat("vspeed", myrb ? myrb->Velocity().y : 0.0f);
    }
}

// With rows at 2, 5 and 9, a distance of 4 or exactly 5 gives the row at 5, and 9.5 gives null. An
// empty table also gives null, so such an enemy keeps walking.
const RangeBoss* Enemy::RowFor(float d) const {
    if (rangeBoss.empty() || d > rangeBoss.back().distance) return nullptr;
    for (const RangeBoss& row : rangeBoss)
        if (row.distance >= d) return &row;
    return nullptr;
}

// Out of reach, the enemy walks; in reach, it turns, triggers the row's action and locks itself
// for delayAttack seconds. The last check runs after the lock is taken, so an ordinary enemy
// begins backing away in the same frame as its attack, while a boss does not.
void Enemy::Fight() {
    eng::Animator* animator = anim.Get();
    const float d = std::fabs(PositionOf(target).x - GetTransform().Position().x);
    if (nextstage) {
        if (animator) animator->SetBool("moveback", false);
        if (const RangeBoss* row = RowFor(d)) {
            if (animator) animator->SetBool("move", false);
            LookAtTarget();
            if (animator) animator->SetTrigger(row->action);
            nextstage = false;
            Invoke([this] { ResetValue(); }, delayAttack);
        } else if (animator) {
            animator->SetBool("move", true);
        }
    }
    if (!nextstage && !isBoss && animator) animator->SetBool("moveback", true);
}

void Enemy::LookAtTarget() {
    if (!target) return;
    const float dx = PositionOf(target).x - GetTransform().Position().x;
    if ((dx < 0.0f && faceRight) || (dx > 0.0f && !faceRight)) ChangeDirection();
}

void Enemy::GotoPlay(float horizontal) {
    // Waiting between attacks, an ordinary enemy walks backwards at a third of its speed: a scale
    // of 1 becomes about -0.33.
    if (!nextstage && !isBoss) horizontal /= -3.0f;
    LookAtTarget();
    eng::Rigidbody2D* body = myrb.Get();
    if (!body) return;
    const glm::vec3 current(body->Velocity(), 0.0f);
    // The wanted y equals the current y, so smoothing acts on the walk and leaves jumps and falls
    // alone. mvelocity carries the smoothing state from one frame to the next.
    const glm::vec3 wanted(horizontal * movementSpeed, current.y, 0.0f);
    const float dt = GetWorld().GetTime().DeltaTime();
    body->SetVelocity(glm::vec2(eng::SmoothDamp(current, wanted, mvelocity, smoothSpeed, dt)));
}

void Enemy::TakeDameModify() {
    if (auto* bar = GetObject().GetComponent<AutoHideHP>()) bar->ActiveObj();
}

void Enemy::DeadModify() {
    // Lookups by the enemy's former tag no longer find it once it is dead.
    GetObject().SetTag("Untagged");
    GameManagerCore* core = GameManagerCore::Instance();
    eng::Trace::Emit("enemy_died", {{"object", GetObject().Name()}, {"kind", whoIamI}, {"score", score}, {"boss", isBoss}});
    if (core) {
        core->AddScore(score);
        core->countEnemyDied += 1;
        core->enemyDied += 1;
        EnemyBornV2* spawner = EnemyBornV2::Instance();
        // Both conditions are needed: if 3 of 8 enemies have spawned and all 3 are dead, the
        // counts match but the wave goes on, because enough is still false. Clearing enemyDied
        // readies the count for the next wave.
        if (spawner && spawner->enough && spawner->countEnemy == core->enemyDied) {
            core->enemyDied = 0;
            eng::Trace::Emit("wave_ended", {{"wave", spawner->currentWave}});
            if (GameManagerUI* ui = GameManagerUI::Instance()) ui->BeforeStartGame();
        }
    }
    if (CurrentStatus() == Status::BossBattle) {
        if (GM_CORE* status = GM_CORE::Instance()) status->SetStatus(Status::BeforeGameStart);
        if (GameMasterUI* master = GameMasterUI::Instance()) master->ButtonMoreGame(true);
        if (core) core->BossDied();
    }
    DropItem();
}

// A boss scatters ten of item 0 up to 2 units to either side and above, plus one each of items 1
// and 3. For others, a uniform draw from 0 to 1 gives item 2 in 20% of cases, item 1 in 10%, item
// 0 in 20% and nothing in the remaining half.
void Enemy::DropItem() {
    GameManagerCore* core = GameManagerCore::Instance();
    if (!core) return;
    const glm::vec2 at(GetTransform().Position());
    eng::Random& random = GetWorld().GetRandom();
    if (isBoss) {
        for (int i = 0; i < kBossCoins; ++i) {
            const float x = random.Range(-2.0f, 2.0f);
            const float y = random.Range(0.0f, 2.0f);
            core->SpawnItem(at + glm::vec2(x, y), 0);
        }
        core->SpawnItem(at, 1);
        core->SpawnItem(at, 3);
        return;
    }
    const float r = random.Value();
    if (r >= 0.8f)
        core->SpawnItem(at, 2);
    else if (r >= 0.7f)
        core->SpawnItem(at, 1);
    else if (r >= 0.5f)
        core->SpawnItem(at, 0);
}

eng::Routine Enemy::Spawmer(float time, eng::Ref<eng::Object> prefabs) {
    co_await eng::Wait(time);
    // Looked up after the wait, since the template may have gone in the meantime.
    const eng::Object* original = prefabs.Get();
    if (!original) co_return;
    const glm::vec3 from = spawner ? spawner->GetTransform().Position() : GetTransform().Position();
    eng::Object* copy = GetWorld().Spawn(*original, from);
    if (skinWea.empty()) co_return;
    eng::Object* picture = copy->Child(0);
    auto* renderer = picture ? picture->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!renderer) co_return;
    // The weapon picture goes on the copy's first child, so the template stays unchanged. A clear
    // colour means no tint, and the copy keeps its own.
    renderer->sprite = skinWea;
    if (skinWeaColor != eng::Color::Clear()) renderer->color = skinWeaColor;
}
