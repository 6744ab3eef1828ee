#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include <glm/glm.hpp>

namespace eng {
class Input;
}

// The bot's hands: what the bot decides now, they do a reaction time later, and only through
// the input a player's own hands would move (actions, the move axis, the pointer). So a run
// the bot plays records and replays like any other.
class BotHands {
public:
    // Holds the move axis at `value` from frame `at` on.
    void Steer(std::uint64_t at, float value);
    // Taps a button action at frame `at`.
    void Press(std::uint64_t at, const std::string& action);
    // Presses the pointer at `point` (drawable pixels) at frame `at` and lets go a little later.
    void Click(std::uint64_t at, glm::vec2 point);

    // Does what is due by frame `now`; called once a frame.
    void Act(std::uint64_t now, eng::Input& input);
    // Forgets what was still to come (a new scene: nothing planned for the old one applies).
    void Drop();

private:
    static constexpr std::uint64_t kClickHold = 3;  // frames between press and release

    enum class Kind { Steer, Press, PointerDown, PointerUp };
    struct Deed {
        std::uint64_t at = 0;
        Kind kind = Kind::Press;
        std::string action;
        float value = 0.0f;
        glm::vec2 point{0.0f};
    };

    void Plan(Deed deed);

    std::deque<Deed> m_deeds;  // in order of their frames
    float m_steering = 0.0f;   // the axis as the hands last held it
};
