#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace eng {

// The game's one random generator. Draws are computed from raw 32-bit outputs by our own
// arithmetic, so one seed gives the same run on every standard library. Tests can seed it
// or queue the values the next draws return.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : m_engine(seed) {}

    void Seed(std::uint32_t seed);
    // An integer in [min, max): the lower bound included, the upper excluded; min when empty.
    int Range(int min, int max);
    // A real number in [min, max], both ends included.
    float Range(float min, float max);
    // 0..1, both ends included.
    float Value() { return Range(0.0f, 1.0f); }

    // The next draws return these values (clamped into the asked range) before the
    // generator is used again.
    void Script(std::initializer_list<double> values);

private:
    bool TakeScripted(double& value);

    std::mt19937 m_engine;
    std::deque<double> m_scripted;
};

}  // namespace eng
