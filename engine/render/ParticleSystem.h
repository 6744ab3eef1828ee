#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ParticleSettings.h"
#include "engine/render/Renderer.h"

namespace eng {

// A particle effect: emits over time and in bursts from a point, circle or box, moves its
// particles on game time (a time scale of 0 freezes them), fades and shrinks them over
// their life, and draws them after the scene's renderers. Particles live in the object's
// frame (they move with it) or in the world (they stay where they were emitted).
//
// One-shot effects stop emitting after `duration`; with `destroyWhenDone` their object is
// removed once the last particle has died.
class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    ParticleSettings settings;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    // Replaces the settings with a preset file (assets path); a file that cannot be read
    // throws a JsonError naming it, and the old settings stay.
    void LoadPreset(const std::string& path);

    // Starts (or restarts) a cycle; live particles carry on.
    void Play();
    // Stops emitting; live particles carry on to the end of their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return m_playing; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    struct Particle {
        glm::vec2 position;  // in the simulation space
        glm::vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return m_particles; }

    // When the component comes to life: plays if settings.playOnAwake.
    void Awake() override;
    // Moves, ages and emits on the frame's scaled time; a finished one-shot with
    // destroyWhenDone queues its object's removal here.
    void Simulate(float deltaTime) override;
    void Draw(RenderContext& context) override;

private:
    void Step(float deltaTime);
    // Where the effect sits, as drawn, seen on the screen; an axis turned edge-on (an
    // effect turned 90° about x to face up, as templates often are) is put back at right
    // angles to the other, so the effect still spreads in the plane.
    glm::mat3 EmitterFrame() const;

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_destroyQueued = false;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
};

}  // namespace eng
