#include "autoplay/BotHands.h"

#include <algorithm>

#include "engine/input/Input.h"

void BotHands::Steer(std::uint64_t at, float value) {
    Deed deed;
    deed.at = at;
    deed.kind = Kind::Steer;
    deed.value = value;
    Plan(std::move(deed));
}

void BotHands::Press(std::uint64_t at, const std::string& action) {
    Deed deed;
    deed.at = at;
    deed.kind = Kind::Press;
    deed.action = action;
    Plan(std::move(deed));
}

void BotHands::Click(std::uint64_t at, glm::vec2 point) {
    Deed down;
    down.at = at;
    down.kind = Kind::PointerDown;
    down.point = point;
    Plan(down);
    Deed up = down;
    up.at = at + kClickHold;
    up.kind = Kind::PointerUp;
    Plan(std::move(up));
}

void BotHands::Plan(Deed deed) {
    // After every deed planned for the same frame or earlier: two decisions of one frame
    // happen in the order they were made.
    const auto later = std::upper_bound(m_deeds.begin(), m_deeds.end(), deed.at,
                                        [](std::uint64_t at, const Deed& other) { return at < other.at; });
    m_deeds.insert(later, std::move(deed));
}

void BotHands::Act(std::uint64_t now, eng::Input& input) {
    while (!m_deeds.empty() && m_deeds.front().at <= now) {
        const Deed deed = std::move(m_deeds.front());
        m_deeds.pop_front();
        switch (deed.kind) {
            case Kind::Steer:
                // Only a change moves the hand, so the record holds one line per change.
                if (deed.value != m_steering) input.InjectAction("move", deed.value);
                m_steering = deed.value;
                break;
            case Kind::Press:
                input.PressAction(deed.action);
                break;
            case Kind::PointerDown:
                input.InjectPointer({-1, eng::PointerPhase::Down, deed.point});
                break;
            case Kind::PointerUp:
                input.InjectPointer({-1, eng::PointerPhase::Up, deed.point});
                break;
        }
    }
}

void BotHands::Drop() {
    // A pointer held down stays down until its release, or the next scene's buttons would
    // see a press that never ends.
    std::deque<Deed> releases;
    for (Deed& deed : m_deeds)
        if (deed.kind == Kind::PointerUp) releases.push_back(std::move(deed));
    m_deeds = std::move(releases);
}
