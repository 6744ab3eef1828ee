#pragma once
#include <cstdint>

namespace eng {

// The game's clocks as one frame sees them. Written by the World at the start of a frame;
// read by everyone.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float DeltaTime() const { return m_inFixedStep ? kFixedDeltaTime * m_timeScale : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    // Game time since start: the sum of scaled frame times.
    double GameTime() const { return m_gameTime; }
    double RealTime() const { return m_realTime; }
    std::uint64_t FrameCount() const { return m_frameCount; }

    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }

    // Where the render frame sits between the last two physics steps, 0..1.
    float Interpolation() const { return m_interpolation; }

private:
    friend class World;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    std::uint64_t m_frameCount = 0;
    float m_timeScale = 1.0f;
    float m_interpolation = 0.0f;
    bool m_inFixedStep = false;
};

// Turns real frame times into fixed physics steps: scaled time accumulates, every whole
// step is taken, and the remainder carries to the next frame. A time scale of 0 adds
// nothing, so no steps run; a long stall is cut to the maximum frame time.
class FrameClock {
public:
    struct Frame {
        float deltaTime;          // scaled, after the cut
        float unscaledDeltaTime;  // after the cut
        int steps;
        float interpolation;
    };

    Frame Advance(float realFrameTime, float timeScale);

private:
    double m_accumulator = 0.0;
};

}  // namespace eng
