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

    WatchBoss(sight);
    float move = 0.0f;
    if (Dodge(sight, move)) {
        m_hands.Steer(SteerAt(), move);
        return;
    }
    for (const BotSight::Foe& foe : sight.foes)
        if (Evade(sight, foe, move)) {
            m_hands.Steer(SteerAt(), move);
            return;
        }
    if (const std::optional<float> fetch = FetchPotion(sight)) {
        move = *fetch;
    } else if (!sight.foes.empty()) {
        // The nearest foe, and of two about as near the one that is about to strike.
        const BotSight::Foe* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const BotSight::Foe& foe : sight.foes) {
            const glm::vec2 d = foe.position - sight.player;
            const float cost = std::abs(d.x) + 0.5f * std::abs(d.y) - (foe.acting ? 1.0f : 0.0f);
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
    move = SafeMove(sight, move);
    JumpIfStuck(sight, move);
    m_hands.Steer(SteerAt(), move);
}

// Which move the boss is in, and whether it is one that calls something up out of its body:
// the first time that is seen to happen (more threats at its feet than a moment before), the
// move's first pose is remembered. The glint of such a move is no blow to slide through: the
// slide would end where what it calls up comes out.
void AutoPlayer::WatchBoss(const BotSight& sight) {
    const BotSight::Foe* boss = nullptr;
    for (const BotSight::Foe& foe : sight.foes)
        if (foe.boss) boss = &foe;
    if (!boss || !boss->acting) {
        m_bossMove.clear();
    } else if (m_bossMove.empty()) {
        m_bossMove = boss->pose;
    }
    int near = 0;
    if (boss)
        for (const BotSight::Threat& threat : sight.threats)
            if (glm::length(threat.position - boss->position) < kAtBoss) ++near;
    const bool known = std::find(m_summons.begin(), m_summons.end(), m_bossMove) != m_summons.end();
    if (!m_bossMove.empty() && near > m_threatsAtBoss && !known) m_summons.push_back(m_bossMove);
    m_threatsAtBoss = near;
    m_summoning = !m_bossMove.empty() && (known || near > 0);
}

// Threats are judged where they will be, along their arcs, against where the fighter will be
// as it goes on moving. A lob (a bomb bursts wide) is run from. Anything else that is about to
// touch the body is slid through as it arrives (a slide lets it pass, and it is spent), or
// jumped when the hands are busy; what touches later holds back the next swing, so that the
// hands are free when it comes. What is still far off is left for later.
bool AutoPlayer::Dodge(const BotSight& sight, float& move) {
    m_touchIn = std::numeric_limits<float>::max();
    const BotSight::Threat* first = nullptr;
    for (const BotSight::Threat& threat : sight.threats) {
        if (glm::length(threat.gravity) > kLobbed) {
            if (RunFromLob(sight, threat, move)) return true;
            continue;
        }
        const std::optional<float> touch = Touches(sight, threat, std::nullopt, kLookAhead);
        if (touch && *touch < m_touchIn) m_touchIn = *touch, first = &threat;
    }
    if (!first) return false;
    const float side = Sign(first->position.x - sight.player.x);
    // A slide starts a reaction later and shields for its length: pressed so that the touch
    // falls in its middle, or at once when that is late already.
    const bool inTime = m_touchIn > kReaction + 0.06f && m_touchIn < kReaction + kSlideShield - 0.08f;
    if (m_touchIn < kReaction + kSlideShield + kSwingEvery) m_nextSwing = std::max(m_nextSwing, m_clock + 0.1);
    if (m_touchIn <= kReaction + 0.06f) return false;  // too late for anything
    move = 0.0f;
    if (!inTime) {
        // Busy hands cannot slide when it comes: do not walk into it meanwhile.
        if (sight.free || Sign(sight.playerVelocity.x) != side) return false;
        return true;
    }
    if (sight.free && Due(m_nextSlide, kSlideEvery)) {
        m_hands.Press(Later(), "slide");
        // Into it: the slide then meets it at once instead of running ahead of it.
        if ((side > 0.0f) != sight.faceRight) move = 0.2f * side;
        return true;
    }
    // Or over it, when it is low and nothing waits above.
    const bool low = first->position.y + first->half.y < sight.player.y + 1.0f;
    bool clearAbove = true;
    for (const BotSight::Threat& other : sight.threats)
        if (std::abs(other.position.x - sight.player.x) < 3.0f && other.position.y > sight.player.y + 1.0f &&
            other.position.y < sight.player.y + 7.0f)
            clearAbove = false;
    if (sight.onGround && low && clearAbove && Due(m_nextJump, 0.7)) m_hands.Press(Later(), "jump");
    return true;
}

// Seconds until the threat's box meets the fighter's body, within the look ahead. The fighter
// goes on as it goes for a reaction, then at `steer` (nothing: as it goes).
std::optional<float> AutoPlayer::Touches(const BotSight& sight, const BotSight::Threat& threat,
                                         std::optional<float> steer, float horizon) {
    const glm::vec2 reach = threat.half + glm::vec2(kBodyHalfWidth + kTouchMargin, kTouchMargin);
    const float later = steer ? *steer * kRunSpeed : sight.playerVelocity.x;
    for (float t = 0.0f; t <= horizon; t += kArcStep) {
        const glm::vec2 at = threat.position + threat.velocity * t + 0.5f * threat.gravity * t * t;
        const float run = sight.playerVelocity.x * std::min(t, kReaction) + later * std::max(0.0f, t - kReaction);
        const glm::vec2 feet = sight.player + glm::vec2(run, sight.onGround ? 0.0f : sight.playerVelocity.y * t);
        if (std::abs(at.x - feet.x) < reach.x && at.y + reach.y > feet.y && at.y - reach.y < feet.y + kBodyHeight)
            return t;
    }
    return std::nullopt;
}

// Where the fighter wants to go, unless that walks it into something that hurts (a hovering
// soul, a spike standing up, a slow shot): then the way that meets it latest, the wanted one
// first among equals.
float AutoPlayer::SafeMove(const BotSight& sight, float move) const {
    const auto firstTouch = [&sight](float steer) {
        float soonest = kSafeAhead + 1.0f;
        for (const BotSight::Threat& threat : sight.threats)
            if (glm::length(threat.gravity) <= kLobbed)
                if (const std::optional<float> t = Touches(sight, threat, steer, kSafeAhead)) soonest = std::min(soonest, *t);
        return soonest;
    };
    float best = move;
    float latest = firstTouch(move);
    if (latest > kSafeAhead) return move;
    for (const float steer : {0.0f, -0.5f, 0.5f, -1.0f, 1.0f}) {
        const float t = firstTouch(steer);
        if (t > latest + 0.05f) best = steer, latest = t;
    }
    return best;
}

// A lob bursts wide where it comes down: away from there, when that is near.
bool AutoPlayer::RunFromLob(const BotSight& sight, const BotSight::Threat& threat, float& move) {
    const glm::vec2 r = threat.position - (sight.player + glm::vec2(0.0f, kChest));
    glm::vec2 nearest = r;
    for (float t = 0.0f; t <= kLobAhead; t += kArcStep) {
        const glm::vec2 at = r + threat.velocity * t + 0.5f * threat.gravity * t * t;
        if (glm::length(at) < glm::length(nearest)) nearest = at;
    }
    if (glm::length(nearest) > kBlastMiss) return false;
    move = nearest.x > 0.0f ? -1.0f : 1.0f;
    return true;
}

// A foe that outreaches the blade is waited for just outside where its blow lands, so that
// it strikes at air; once it has struck (it backs off, or reels) the fighter closes in. One
// the blade outreaches is met at the blade's tip, so that every swing lands before it can.
// A boss never backs off: the fighter stays at its side and slides through each blow.
float AutoPlayer::Engage(const BotSight& sight, const BotSight::Foe& foe) {
    const glm::vec2 d = foe.position + foe.velocity * kReaction - sight.player;  // where it will be
    const float gap = std::abs(d.x);
    if (d.y > 2.5f && gap < 3.0f && sight.onGround && Due(m_nextJump, 1.0)) m_hands.Press(Later(), "jump");
    if (std::abs(d.y) > 2.5f) {
        // Up on a ledge: leap at it and swing in the air.
        if (!sight.onGround && gap < sight.blade && std::abs(d.y) < 4.0f) Swing();
        return WalkTo(sight, foe.position.x, 0.3f);
    }

    const bool melee = foe.closeReach > 0.0f && foe.closeReach < kThrower;
    float hold = std::min(1.2f, 0.6f * sight.blade);  // pressing in
    bool swing = gap < sight.blade;
    bool backOff = false;
    if (foe.boss) {
        // A boss cannot be cut short: swing only at its back while it is busy with a move (a
        // boss at rest may turn and strike at once), from outside the blow it aims forward,
        // and keep the hands free for a slide while it faces the fighter.
        const bool behind = !Faces(foe, sight.player);
        hold = behind ? 1.3f : 1.6f;
        swing = swing && behind && foe.acting;
        backOff = gap < 0.8f;
    } else if (melee && !foe.recovering) {
        if (foe.closeReach + 0.4f < sight.blade) {
            hold = foe.closeReach + 0.4f;
        } else if (!m_waitingSince || m_clock - *m_waitingSince < kPatience) {
            // Waited for; one that does not come (held up by a ledge) is gone after.
            if (!m_waitingSince) m_waitingSince = m_clock;
            hold = foe.closeReach + kBlowBeyond + 0.4f;
            swing = false;
            backOff = gap < hold - 0.6f;
        }
    }
    if (swing || foe.recovering) m_waitingSince.reset();
    const bool wantRight = d.x > 0.0f;
    float move = WalkTo(sight, foe.position.x - Sign(d.x) * hold, 0.2f);
    // Stepping back turns the fighter's back on the foe: only when too near.
    if (Sign(move) != Sign(d.x) && !backOff) move = 0.0f;
    if (move == 0.0f && wantRight != sight.faceRight) return wantRight ? 0.2f : -0.2f;  // turn to face it
    if (swing && wantRight == sight.faceRight) Swing();

    int near = 0;
    for (const BotSight::Foe& other : sight.foes)
        if (glm::length(other.position - sight.player) < 3.0f) ++near;
    if (swing && sight.free && sight.mana >= kSkillMana && (foe.boss || near >= 2) && m_touchIn > 1.0f &&
        Due(m_nextSkill, 3.0))
        m_hands.Press(Later(), "skill");
    return move;
}

// A blow on its way: a move begun close by, a boss's weapon glinting (a blow or a rush
// along the ground), or a rush coming in fast. Slide through the foe (a slide passes under
// every blow), turning to it as the slide starts: that leaves the fighter at its back,
// where a slide away would still be in reach of a long blade. Caught mid-swing, swing on: a
// hit may cut an ordinary foe's wind-up short. A boss's other moves (a leap, a throw) are
// waited out, stepping back from one that comes flying at the fighter.
bool AutoPlayer::Evade(const BotSight& sight, const BotSight::Foe& foe, float& move) {
    const float gap = std::abs(foe.position.x - sight.player.x);
    if (std::abs(foe.position.y - sight.player.y) > 2.5f || !foe.acting) return false;
    if (foe.boss && !Faces(foe, sight.player)) return false;  // its blows go the other way
    const float side = Sign(foe.position.x - sight.player.x);
    const float toward = -foe.velocity.x * side;
    const bool rushing = toward > 3.0f && gap / toward < 0.6f;
    const bool striking = foe.closeReach > 0.0f && gap < foe.closeReach + kBlowBeyond + 0.3f;
    const bool charging = foe.boss && foe.glinting && gap < kBossRush && !m_summoning;
    move = 0.0f;
    if (rushing || striking || charging) {
        // A held wind-up (a boss's glinting one, or an ordinary foe's short pose without a
        // glint, such as fists raised) ends in its blow or its rush: slide as it ends, so
        // that the slide is under way when the blow comes. Any other move is slid from at once.
        const bool windUp = foe.boss ? foe.glinting : !foe.glinting && foe.actingFor + foe.actingLeft < kShortPose;
        const bool early = windUp && foe.actingLeft > kSlideLead;
        if (!early && sight.free && Due(m_nextSlide, kSlideEvery)) {
            m_hands.Press(Later(), "slide");
            if ((side > 0.0f) != sight.faceRight) move = 0.2f * side;
            return true;
        }
        if (!foe.boss && gap < sight.blade && (side > 0.0f) == sight.faceRight) Swing();
        return true;
    }
    if (!foe.boss || gap > kBossRush) return false;
    if (toward > 1.0f && gap < kBossRush - 3.0f) move = -side;
    return true;
}

bool AutoPlayer::Faces(const BotSight::Foe& foe, glm::vec2 point) {
    return (point.x > foe.position.x) == foe.faceRight;
}

void AutoPlayer::Swing() {
    if (Due(m_nextSwing, kSwingEvery + m_random.Range(0.0f, 0.06f))) m_hands.Press(Later(), "attack");
}

// Hurt, with a health potion lying near and nothing about to strike: fetch it.
std::optional<float> AutoPlayer::FetchPotion(const BotSight& sight) {
    if (sight.health >= kHurt * sight.maxHealth) return std::nullopt;
    for (const BotSight::Foe& foe : sight.foes)
        if (foe.acting && glm::length(foe.position - sight.player) < 4.0f) return std::nullopt;
    for (const BotSight::Pickup& pickup : sight.pickups) {
        const glm::vec2 d = pickup.position - sight.player;
        if (pickup.type != 1 || std::abs(d.x) > 8.0f || std::abs(d.y) > 2.0f) continue;
        const float move = WalkTo(sight, pickup.position.x, 0.2f);
        return move != 0.0f ? move : Sign(d.x) * 0.2f;
    }
    return std::nullopt;
}

// Walks over to the nearest drop; a drop that stays out of reach for too long is left.
float AutoPlayer::Gather(const BotSight& sight) {
    if (sight.pickups.size() < m_pickupCount || !m_pickupsSince) m_pickupsSince = m_clock;
    m_pickupCount = sight.pickups.size();
    if (m_clock - *m_pickupsSince > kPickupPatience) return 0.0f;
    const glm::vec2* nearest = nullptr;
    for (const BotSight::Pickup& pickup : sight.pickups)
        if (!nearest || std::abs(pickup.position.x - sight.player.x) < std::abs(nearest->x - sight.player.x))
            nearest = &pickup.position;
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
