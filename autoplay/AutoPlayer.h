#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/BotHands.h"
#include "autoplay/BotSight.h"
#include "autoplay/MenuBot.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"

// The bot of --autoplay: it plays as a player would, seeing the screen and pressing the
// input actions and the HUD's buttons, about a fifth of a second after it sees what it
// reacts to. It presses the next-wave button, walks to the nearest foe, keeps its distance
// from one that outreaches it until that one has struck, swings in reach, slides through a
// blow it sees coming, knocks away or jumps over what flies low at it and runs from what
// falls, drinks a potion when low, fetches a dropped potion when hurt, gathers the drops,
// calls the boss, walks to the door, and takes the next map level.
// One per scene. Its own draws come from a generator split off the game's seeded one, so a
// run is repeatable and the game's own draws are the same as in a run played by hand.
class AutoPlayer : public eng::Cloneable<AutoPlayer> {
public:
    static constexpr float kReaction = 0.2f;        // seconds from seeing to doing
    static constexpr float kReactionSpread = 0.05f;  // a hand is never exactly on time
    // One swing at a time, a press just after the last one ends: a combo's later blows are
    // long, and a fighter in one cannot slide away from what comes at it.
    static constexpr float kSwingEvery = 0.38f;
    static constexpr float kBlowBeyond = 0.7f;       // a close blow lands this far past where a foe strikes from
    static constexpr float kThrower = 4.0f;          // a foe whose closest move reaches farther only throws
    static constexpr float kBossRush = 9.0f;         // a boss's rush covers this much ground
    static constexpr float kSlideLead = 0.32f;       // seconds before a wind-up ends to start the slide
    static constexpr float kShortPose = 0.6f;        // an ordinary foe's pose this short, held, is a wind-up
    static constexpr float kLowHealth = 0.4f;        // of the maximum: time for a potion
    static constexpr float kHurt = 0.7f;             // of the maximum: worth fetching a dropped potion
    static constexpr float kSkillMana = 20.0f;
    static constexpr float kLookAhead = 0.9f;        // seconds: how far ahead a shot is judged
    static constexpr float kLobAhead = 1.5f;         // and a lob
    static constexpr float kArcStep = 0.05f;         // seconds between the points of an arc judged
    static constexpr float kLobbed = 8.0f;           // a fall this sharp is a lob, not a flat shot
    static constexpr float kBlastMiss = 2.6f;        // a lobbed shot passing closer than this hurts
    static constexpr float kBodyHalfWidth = 0.35f;   // the fighter's body, from its feet
    static constexpr float kBodyHeight = 2.0f;
    static constexpr float kTouchMargin = 0.15f;     // what is judged to pass this close hits
    static constexpr float kSlideShield = 0.3f;      // seconds a slide lets everything pass
    static constexpr float kSlideEvery = 0.5f;       // a hand slides again this soon at the quickest
    static constexpr float kRunSpeed = 9.0f;         // how fast the fighter runs, as a player learns
    static constexpr float kSafeAhead = 0.8f;        // seconds a way is judged ahead for what it walks into
    static constexpr float kAtBoss = 1.2f;           // what shows this close to a boss's feet came out of it
    static constexpr float kChest = 1.0f;            // the chest stands this far above the feet
    static constexpr float kPickupPatience = 8.0f;   // seconds spent on drops before moving on
    static constexpr float kPatience = 2.5f;         // seconds spent waiting for a foe to come and strike
    static constexpr float kButtonPause = 0.8f;      // a player looks at a button before pressing it

    void Awake() override;
    void Update() override;

private:
    void Decide(const BotSight& sight);
    void Fight(const BotSight& sight);
    void WatchBoss(const BotSight& sight);
    bool Dodge(const BotSight& sight, float& move);
    static std::optional<float> Touches(const BotSight& sight, const BotSight::Threat& threat,
                                        std::optional<float> steer, float horizon);
    float SafeMove(const BotSight& sight, float move) const;
    static bool RunFromLob(const BotSight& sight, const BotSight::Threat& threat, float& move);
    float Engage(const BotSight& sight, const BotSight::Foe& foe);
    bool Evade(const BotSight& sight, const BotSight::Foe& foe, float& move);
    void Swing();
    static bool Faces(const BotSight::Foe& foe, glm::vec2 point);
    float Gather(const BotSight& sight);
    std::optional<float> FetchPotion(const BotSight& sight);
    float WalkTo(const BotSight& sight, float x, float stopWithin) const;
    void ChooseLevel(const BotSight& sight);
    void PressButton(std::optional<glm::vec2> point);
    void JumpIfStuck(const BotSight& sight, float move);

    std::uint64_t Later();
    std::uint64_t SteerAt() const;
    bool Due(double& readyAt, double wait);

    BotHands m_hands;
    MenuBot m_menu;  // the round between two fights
    eng::Random m_random;
    double m_clock = 0.0;  // the bot's own seconds, unscaled: slow motion does not slow a hand
    float m_frameSeconds = 1.0f / 60.0f;
    std::uint64_t m_frame = 0;

    // A boss's moves that call something up out of its body (souls), learnt from seeing it
    // happen: while one lasts the fighter does not slide in at its glint.
    std::vector<std::string> m_summons;
    std::string m_bossMove;  // the first pose of the move the boss is in
    int m_threatsAtBoss = 0;
    bool m_summoning = false;
    float m_touchIn = 0.0f;  // seconds until the soonest threat touches the fighter, as last judged
    double m_nextSwing = 0.0;
    double m_nextSkill = 0.0;
    double m_nextJump = 0.0;
    double m_nextSlide = 0.0;
    double m_nextPotion = 0.0;
    double m_nextClick = 0.0;
    std::optional<double> m_buttonSeen;  // when the button it waits to press first showed
    std::optional<double> m_pickupsSince;
    std::optional<double> m_waitingSince;  // since when it waits for a foe that outreaches it
    std::size_t m_pickupCount = 0;
    double m_stuckSince = 0.0;
    float m_lastX = 0.0f;
};
