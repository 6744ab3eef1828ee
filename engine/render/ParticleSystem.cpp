/*
 * Runs one particle effect: a step ages and moves the live particles, then turns elapsed time and
 * due bursts into new ones, and drawing makes one textured quad per visible particle. Frame
 * updates and prewarming share the same step, so both follow the same rules. The cycle clock and
 * the unpaid fraction of a particle carry over between steps. Emission and drawing must agree on
 * the simulation space: world particles pass through the emitter's frame at birth, local ones when
 * they are drawn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/ColorOps.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPrewarmStep = 1.0f / 30.0f;
constexpr float kLongestPrewarm = 30.0f;
constexpr float kShortestCycle = 1e-3f;  // a zero duration would never end a cycle

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Unit vector for an angle counted anticlockwise from +x: 0 is right, 90 is up.
glm::vec2 Direction(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

ParticleSystem::ParticleSystem() : Cloneable(Pass::Effects) {}

// A copy takes the settings; it plays on its own once it wakes.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Cloneable(other), settings(other.settings) {}

void ParticleSystem::LoadPreset(const std::string& path) {
    const ResourceStore* resources = RenderSystem::ResourcesOf(GetWorld());
    if (!resources) throw JsonError(path + ": not read: this world has no assets folder");
    // Load finishes before the assignment, so a throw leaves the old settings whole.
    settings = ParticleSettings::Load(*resources, path);
}


void ParticleSystem::Awake() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::Play() {
    m_playing = true;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
    if (settings.prewarm && settings.looping) {
        // Long enough for the oldest particles to have lived their lives, so falling snow
        // already fills the view; bounded so a huge duration cannot stall the game.
        const float span = std::min(std::max(settings.duration, settings.startLifetime.y), kLongestPrewarm);
        // m_playing is already true, or Step would emit nothing. With a duration of 1 and
        // lifetimes up to 5, the span is 5 s: about 150 steps over five cycles, bursts included.
        for (float t = 0.0f; t < span; t += kPrewarmStep) Step(kPrewarmStep);
        // Bursts at the start of the cycle are due again in the first real step.
        m_time = 0.0f;
    }
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Clear() { m_particles.clear(); }

glm::mat3 ParticleSystem::EmitterFrame() const {
    glm::mat3 frame = Affine2D(GetTransform().RenderMatrix());
    glm::vec2 x(frame[0]), y(frame[1]);
    const float lengthX = glm::length(x), lengthY = glm::length(y);
    const glm::vec3 scale = GetTransform().LossyScale();
    // An axis turned edge-on to the screen is rebuilt at right angles to the other one.
    constexpr float kEdgeOn = 1e-3f;
    // (-x.y, x.x) is x turned a quarter turn anticlockwise. With x = (1, 0) and a y scale of 2, y
    // becomes (0, 2). A scale of 0 makes the threshold 0, so an axis scaled to nothing stays flat.
    if (lengthY < kEdgeOn * std::abs(scale.y) && lengthX > 0.0f) y = glm::vec2(-x.y, x.x) / lengthX * std::abs(scale.y);
    if (lengthX < kEdgeOn * std::abs(scale.x) && lengthY > 0.0f) x = glm::vec2(y.y, -y.x) / lengthY * std::abs(scale.x);
    frame[0] = glm::vec3(x, 0.0f);
    frame[1] = glm::vec3(y, 0.0f);
    return frame;
}

void ParticleSystem::Emit(int count) {
    // Most frames of a steady emitter emit nothing: its frame is not worth working out then.
    if (count <= 0 || static_cast<int>(m_particles.size()) >= settings.maxParticles) return;
    // Nothing would move or draw them without a render system.
    RenderSystem* system = GetWorld().GetSystem<RenderSystem>();
    if (!system) return;
    Random& dice = system->EffectsRandom();
    const auto& shape = settings.shape;
    const bool world = settings.simulationSpace == ParticleSettings::Space::World;
    const glm::mat3 frame = EmitterFrame();
    const glm::vec3 scale = GetTransform().LossyScale();
    // World particles are drawn without the emitter's frame, so its scale goes into their size
    // here; a scale of (2, -3) gives 3.
    const float sizeScale = world ? std::max(std::abs(scale.x), std::abs(scale.y)) : 1.0f;
    // With 195 alive, a limit of 200 and a count of 10, five are made and the rest are dropped,
    // not owed.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < settings.maxParticles; ++i) {
        glm::vec2 offset(0.0f);
        if (shape.type == ParticleSettings::Shape::Circle) {
            // Uniform over the disc: the square root spreads the radius evenly by area.
            const float r = shape.radius * std::sqrt(dice.Value());
            offset = r * Direction(dice.Range(0.0f, 360.0f));
        } else if (shape.type == ParticleSettings::Shape::Box) {
            offset = {dice.Range(-0.5f, 0.5f) * shape.size.x, dice.Range(-0.5f, 0.5f) * shape.size.y};
        }
        offset *= shape.scale;
        glm::vec2 heading = Direction(shape.angle + dice.Range(-0.5f, 0.5f) * shape.spread);
        // Taken after shape.scale, so radial travel follows the stretched shape. An offset at the
        // centre, as for a point, has no direction and keeps the cone's heading.
        if (shape.radial && glm::length(offset) > 1e-5f) heading = glm::normalize(offset);
        Particle p;
        p.position = offset;
        p.velocity = heading * dice.Range(settings.startSpeed.x, settings.startSpeed.y);
        if (world) {
            p.position = glm::vec2(frame * glm::vec3(offset, 1.0f));
            // The zero leaves out the translation. The frame only turns the velocity; its speed is
            // put back below, so the emitter's scale does not change it.
            const glm::vec2 turned(frame * glm::vec3(p.velocity, 0.0f));
            const float length = glm::length(turned);
            p.velocity = length > 0.0f ? turned / length * glm::length(p.velocity) : p.velocity;
        }
        p.age = 0.0f;
        // Draw divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(1e-3f, dice.Range(settings.startLifetime.x, settings.startLifetime.y));
        p.size = dice.Range(settings.startSize.x, settings.startSize.y) * sizeScale;
        p.rotation = dice.Range(settings.startRotation.x, settings.startRotation.y);
        p.color = Mix(settings.startColor, settings.startColorMax, dice.Value());
        m_particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    Step(deltaTime);
    if (settings.destroyWhenDone && !IsAlive() && !m_destroyQueued) {
        m_destroyQueued = true;
        GetWorld().Destroy(&GetObject());
    }
}

void ParticleSystem::Step(float deltaTime) {
    // Live particles move first; those emitted now start where the emitter is.
    const glm::vec2 gravity(0.0f, -kGravity * settings.gravityModifier);
    // A drag of 5 over a 0.5 s step would give -1.5; the floor stops the particle instead of
    // reversing it.
    const float keep = std::max(0.0f, 1.0f - settings.drag * deltaTime);
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so that one is handled next.
            // Storage order, and so drawing order, is not kept.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * deltaTime) * keep;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    if (!m_playing) return;
    const float duration = std::max(settings.duration, kShortestCycle);
    const float before = m_time;
    m_time += deltaTime;
    m_emitDebt += settings.rateOverTime * deltaTime;
    // Whole particles are paid out and the fraction waits: a rate of 6 with steps of 0.25 s emits
    // 1, then 2.
    const int due = static_cast<int>(m_emitDebt);
    m_emitDebt -= static_cast<float>(due);
    Emit(due);
    // The range includes its start but not its end, so a burst falling exactly between two steps
    // fires once.
    for (const auto& burst : settings.bursts)
        if (burst.time >= before && burst.time < m_time) Emit(burst.count);
    if (m_time < duration) return;
    if (!settings.looping) {
        m_playing = false;
        return;
    }
    // A step of 0.1 from 0.95 in a cycle of 1 wraps to about 0.05; bursts before that fire now, as
    // the next step begins there.
    m_time = std::fmod(m_time, duration);
    for (const auto& burst : settings.bursts)
        if (burst.time < m_time) Emit(burst.count);
}

void ParticleSystem::Draw(RenderContext& context) {
    if (m_particles.empty()) return;
    const glm::vec2* natural = context.Art().NaturalSize(settings.texture);
    if (!natural || natural->x <= 0.0f) return;
    const bool world = settings.simulationSpace == ParticleSettings::Space::World;
    const glm::mat3 toPixels =
        world ? context.PixelMatrix() : context.PixelMatrix() * EmitterFrame();
    // One texture for the whole effect, sized for its largest particles.
    const float largest = settings.startSize.y * std::max(1.0f, settings.endSize);
    const float pixelsPerUnit = RenderContext::PixelsPerLocalUnit(toPixels);
    const ArtRaster raster =
        context.Art().Get(context.Sdl(), settings.texture, largest * pixelsPerUnit / std::max(natural->x, natural->y));
    if (!raster.texture) return;
    const SDL_BlendMode blend = ToSdlBlend(settings.blend);
    const SDL_FRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    const float aspect = natural->y / natural->x;
    for (const Particle& p : m_particles) {
        const float t = p.age / p.lifetime;
        const float size = p.size * Lerp(1.0f, settings.endSize, t);
        const Color tint = Multiply(p.color, Mix(Color::White(), settings.endColor, t));
        if (tint.a <= 0.0f || size <= 0.0f) continue;
        float length = size;
        float angle = p.rotation;
        // A size of 0.2 at speed 5 with a stretch of 0.1 gives a length of 0.7.
        if (settings.stretch > 0.0f) {
            // Streaks lie along their travel and grow with their speed.
            length += glm::length(p.velocity) * settings.stretch;
            angle = glm::degrees(std::atan2(p.velocity.y, p.velocity.x));
        }
        const glm::mat3 place = Placement2D(p.position, angle);
        // The size is the width; the height follows the art's aspect, and stretch lengthens only
        // x.
        const glm::vec2 half(0.5f * length, 0.5f * size * aspect);
        context.DrawQuad(raster.texture, toPixels * place, -half, half, uv, RenderContext::ToSdl(tint), blend);
    }
}

}  // namespace eng
