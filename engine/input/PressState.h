#pragma once
#include <bitset>
#include <cstddef>

namespace eng {

// Which of N keys or buttons are held, and which went down or up this frame. Both edges can
// be set in one frame: a tap shorter than a frame is still a press.
template <std::size_t N>
class PressState {
public:
    // Forgets last frame's edges; called once per frame before the frame's events apply.
    void BeginFrame() {
        m_down.reset();
        m_up.reset();
    }
    // False when nothing changed (a second down of a held key, a code out of range).
    bool Set(int code, bool down) {
        if (!Valid(code) || m_held[code] == down) return false;
        m_held[code] = down;
        (down ? m_down : m_up)[code] = true;
        return true;
    }

    bool IsHeld(int code) const { return Valid(code) && m_held[code]; }
    bool WentDown(int code) const { return Valid(code) && m_down[code]; }
    bool WentUp(int code) const { return Valid(code) && m_up[code]; }

private:
    static bool Valid(int code) { return code >= 0 && static_cast<std::size_t>(code) < N; }
    std::bitset<N> m_held;
    std::bitset<N> m_down;
    std::bitset<N> m_up;
};

}  // namespace eng
