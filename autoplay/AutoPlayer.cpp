#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {
float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }
}  // namespace

void AutoPlayer::Awake() {
    // A copy of the game's generator, stirred, so the bot draws its own numbers: drawing from
    // the game's would change every later draw of the game, and a replay of the run (played
    // without the bot) would then go another way.
    m_random = GetWorld().GetRandom();
    m_random.Seed(static_cast<std::uint32_t>(m_random.Range(0, std::numeric_limits<int>::max())) ^ 0x5bd1e995u);
}

void AutoPlayer::Update() {
    eng::World& world = GetWorld();
    eng::Input* input = world.GetSystem<eng::Input>();
    if (!input || input->IsReplaying()) return;
    m_frame = world.GetTime().FrameCount();
    const float dt = world.GetTime().UnscaledDeltaTime();
    if (dt > 0.0f) m_frameSeconds = dt;
    m_clock += dt;
    Decide(BotSight::Look(world));
    m_hands.Act(m_frame, *input);
}

std::uint64_t AutoPlayer::Later() {
    const float delay = kReaction + m_random.Range(0.0f, kReactionSpread);
    return m_frame + static_cast<std::uint64_t>(std::ceil(delay / m_frameSeconds));
}

// The hand on the stick keeps one pace, so a later thought never overtakes an earlier one.
std::uint64_t AutoPlayer::SteerAt() const {
    return m_frame + static_cast<std::uint64_t>(std::ceil(kReaction / m_frameSeconds));
}

bool AutoPlayer::Due(double& readyAt, double wait) {
    if (m_clock < readyAt) return false;
    readyAt = m_clock + wait;
    return true;
}

void AutoPlayer::Decide(const BotSight& sight) {
    if (m_menu.Act(GetWorld(), sight, m_hands, m_random)) return;
    if (sight.restartButton) {
        PressButton(sight.restartButton);
        return;
    }
    if (!sight.levels.empty()) {
        ChooseLevel(sight);
        return;
    }
    if (sight.hasPlayer) {
        Fight(sight);
        return;
    }
    PressButton(sight.playButton);
}

// A button is pressed once it has shown for a moment, and again only after a pause, in case
// the first press missed (a panel still sliding in).
void AutoPlayer::PressButton(std::optional<glm::vec2> point) {
    if (!point) {
        m_buttonSeen.reset();
        return;
    }
    if (!m_buttonSeen) m_buttonSeen = m_clock;
    if (m_clock - *m_buttonSeen < kButtonPause) return;
    if (Due(m_nextClick, 2.0)) m_hands.Click(Later(), *point);
}

// The newest level that is open: after a clear, that is the next one, on the page after
// when the shown page is full. With the developer keys live the fighter's level is first
// raised to the level's number (counted from 1), as a player's would have grown by then: the
// balance runs play so.
void AutoPlayer::ChooseLevel(const BotSight& sight) {
    const BotSight::LevelChoice* newest = nullptr;
    int firstShown = -1;
    for (const BotSight::LevelChoice& level : sight.levels) {
        if (level.open) newest = &level;
        if (level.point && firstShown < 0) firstShown = level.index;
    }
    if (!newest) return;
    if (sight.levelUpKey && sight.fighterLevel < newest->index + 1) {
        if (Due(m_nextClick, 0.3)) m_hands.Press(Later(), "debug-levelup");
        return;
    }
    if (newest->point) PressButton(newest->point);
    else PressButton(newest->index > firstShown ? sight.nextPage : sight.previousPage);
}

void AutoPlayer::Fight(const BotSight& sight) {
    using Status = GM_CORE::GameStatus;
    if (sight.status == Status::Watching) {
        m_hands.Steer(SteerAt(), 0.0f);
        return;
    }
    if (sight.potionButton && sight.potions > 0 && sight.health < kLowHealth * sight.maxHealth &&
        Due(m_nextPotion, 2.5))
        m_hands.Click(Later(), *sight.potionButton);

    float move = 0.0f;
    if (Dodge(sight, move)) {
        m_hands.Steer(SteerAt(), move);
        return;
    }
    if (!sight.foes.empty()) {
        const BotSight::Foe* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const BotSight::Foe& foe : sight.foes) {
            const glm::vec2 d = foe.position - sight.player;
            const float cost = std::abs(d.x) + 0.5f * std::abs(d.y);
            if (cost < best) best = cost, nearest = &foe;
        }
        move = Engage(sight, *nearest);
        m_pickupsSince.reset();
        m_buttonSeen.reset();
    } else if (!sight.pickups.empty() && (move = Gather(sight)) != 0.0f) {
        m_buttonSeen.reset();
    } else if (sight.doorX) {
        if (sight.doorButton) PressButton(sight.doorButton);
        else move = WalkTo(sight, *sight.doorX, 0.4f);
    } else {
        PressButton(sight.nextWaveButton);
    }
    JumpIfStuck(sight, move);
    m_hands.Steer(SteerAt(), move);
}

// Threats are judged where they will be: one that passes close within the look-ahead is
// jumped when it flies low and level, and run from when it falls or rises; one that stands
// (a spike) is stepped away from.
bool AutoPlayer::Dodge(const BotSight& sight, float& move) {
    for (const BotSight::Threat& threat : sight.threats) {
        const glm::vec2 r = threat.position - sight.player;
        const float speed2 = glm::dot(threat.velocity, threat.velocity);
        if (speed2 < 0.25f) {
            if (std::abs(r.x) < 1.2f && std::abs(r.y) < 2.0f) {
                move = r.x > 0.0f ? -1.0f : 1.0f;
                return true;
            }
            continue;
        }
        const float closest = -glm::dot(r, threat.velocity) / speed2;
        if (closest < 0.0f || closest > kLookAhead) continue;
        if (glm::length(r + threat.velocity * closest) > kNearMiss) continue;
        if (std::abs(threat.velocity.x) >= std::abs(threat.velocity.y)) {
            if (sight.onGround && Due(m_nextJump, 0.7)) m_hands.Press(Later(), "jump");
            move = Sign(sight.playerVelocity.x);  // keep going: the jump carries over it
        } else {
            move = r.x > 0.0f ? -1.0f : 1.0f;
        }
        return true;
    }
    return false;
}

float AutoPlayer::Engage(const BotSight& sight, const BotSight::Foe& foe) {
    const float reach = foe.boss ? kBossReach : kReach;
    const glm::vec2 d = foe.position - sight.player;
    if (d.y > 2.5f && std::abs(d.x) < 3.0f && sight.onGround && Due(m_nextJump, 1.0))
        m_hands.Press(Later(), "jump");
    if (std::abs(d.x) > reach) return WalkTo(sight, foe.position.x - Sign(d.x) * reach * 0.6f, 0.3f);
    if (std::abs(d.y) > 2.5f) return 0.0f;
    const bool wantRight = d.x > 0.0f;
    // A blow on its way: slide through it when facing it (a slide passes under blows), and
    // hold the ground rather than back off, which only walks into the next one.
    if (foe.windingUp && std::abs(d.x) < reach + 0.5f) {
        if (wantRight == sight.faceRight && Due(m_nextSlide, 1.0)) m_hands.Press(Later(), "slide");
        return 0.0f;
    }
    if (wantRight != sight.faceRight) return wantRight ? 0.2f : -0.2f;  // turn to face it
    if (Due(m_nextSwing, kSwingEvery + m_random.Range(0.0f, 0.1f))) m_hands.Press(Later(), "attack");
    int near = 0;
    for (const BotSight::Foe& other : sight.foes)
        if (glm::length(other.position - sight.player) < 4.0f) ++near;
    if (sight.mana >= kSkillMana && (foe.boss || near >= 2) && Due(m_nextSkill, 3.5)) m_hands.Press(Later(), "skill");
    return 0.0f;
}

// Walks over to the nearest drop; a drop that stays out of reach for too long is left.
float AutoPlayer::Gather(const BotSight& sight) {
    if (sight.pickups.size() < m_pickupCount || !m_pickupsSince) m_pickupsSince = m_clock;
    m_pickupCount = sight.pickups.size();
    if (m_clock - *m_pickupsSince > kPickupPatience) return 0.0f;
    const glm::vec2* nearest = nullptr;
    for (const glm::vec2& pickup : sight.pickups)
        if (!nearest || std::abs(pickup.x - sight.player.x) < std::abs(nearest->x - sight.player.x)) nearest = &pickup;
    const glm::vec2 d = *nearest - sight.player;
    if (d.y > 2.0f && std::abs(d.x) < 2.0f && sight.onGround && Due(m_nextJump, 1.0)) m_hands.Press(Later(), "jump");
    const float move = WalkTo(sight, nearest->x, 0.2f);
    return move != 0.0f ? move : Sign(d.x) * 0.2f;  // creep onto it
}

// Steers toward `x`, judged where the fighter will be when the hand moves, and slower when
// close, so that it stops there instead of running past.
float AutoPlayer::WalkTo(const BotSight& sight, float x, float stopWithin) const {
    const float ahead = sight.player.x + sight.playerVelocity.x * kReaction;
    const float gap = x - ahead;
    if (std::abs(gap) < stopWithin) return 0.0f;
    return std::clamp(gap / 2.0f, -1.0f, 1.0f);
}

// Something in the way (a wall's foot, a platform's edge, a fighter): hop.
void AutoPlayer::JumpIfStuck(const BotSight& sight, float move) {
    const bool moving = std::abs(move) > 0.5f && std::abs(sight.player.x - m_lastX) < 0.01f;
    m_lastX = sight.player.x;
    if (!moving) {
        m_stuckSince = m_clock;
        return;
    }
    if (m_clock - m_stuckSince > 0.6 && sight.onGround && Due(m_nextJump, 1.0)) m_hands.Press(Later(), "jump");
}
