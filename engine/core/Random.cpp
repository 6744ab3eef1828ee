/*
 * Draws integers and reals from one engine, or from a queue of scripted values that goes first. A
 * scripted value serves one draw and leaves the engine untouched, so the seeded sequence continues
 * where it stood. Seeding also empties the queue.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Random::Seed(std::uint32_t seed) {
    m_engine.seed(seed);
    m_scripted.clear();
}

void Random::Script(std::initializer_list<double> values) {
    m_scripted.insert(m_scripted.end(), values.begin(), values.end());
}

bool Random::TakeScripted(double& value) {
    if (m_scripted.empty()) return false;
    value = m_scripted.front();
    m_scripted.pop_front();
    return true;
}

int Random::Range(int min, int max) {
    // An empty range uses up neither a scripted value nor an engine output.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    double scripted;
    if (TakeScripted(scripted)) {
        const double clamped = std::clamp(std::floor(scripted), static_cast<double>(min),
                                          static_cast<double>(max) - 1.0);
        return static_cast<int>(clamped);
    }
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noting.
    const std::uint64_t draw = (static_cast<std::uint64_t>(m_engine()) * span) >> 32;
    // For 10 to 14 the span is 4, so an engine output of 2147483648 gives draw 2 and returns 12.
    return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

float Random::Range(float min, float max) {
    double scripted;
    if (TakeScripted(scripted)) {
        // The bounds may come reversed, which std::clamp does not allow.
        const float lo = std::min(min, max), hi = std::max(min, max);
        return std::clamp(static_cast<float>(scripted), lo, hi);
    }
    const double unit = static_cast<double>(m_engine()) / 4294967295.0;  // [0, 1], both ends
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace eng
