#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"

namespace eng {

class JsonValue;
class ResourceStore;

// Everything that makes one particle effect look the way it does: configured on a
// ParticleSystem (or read from a preset file), copied with it. Ranges are (min, max)
// with both ends possible; sizes are diameters in world units; angles in degrees.
//
// Preset files (assets/Particles/*.json) use these keys, every one optional: duration,
// looping, prewarm, playOnAwake, destroyWhenDone, maxParticles, rate, bursts [{time,
// count}], lifetime, speed, size, rotation (a number or [min, max]), color (one colour or
// [a, b]), endColor, endSize, gravity, drag, space ("local", "world"), texture, stretch,
// blend ("alpha", "add", "opaque"), shape {type ("point", "circle", "box"), radius, size,
// scale, angle, spread, radial}.
struct ParticleSettings {
    enum class Shape { Point, Circle, Box };
    enum class Space { Local, World };

    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 1;
    };
    struct EmissionShape {
        Shape type = Shape::Point;
        float radius = 0.5f;          // circle
        glm::vec2 size{1.0f, 1.0f};   // box
        glm::vec2 scale{1.0f, 1.0f};  // stretches the circle or box; game code changes it
        float angle = 90.0f;          // direction of travel (90: up), in the object's frame
        float spread = 360.0f;        // width of the cone of directions around `angle`
        bool radial = false;          // travel away from the shape's centre instead
    };

    float duration = 1.0f;
    bool looping = true;
    bool prewarm = false;           // a looping effect starts as if it had long been running
    bool playOnAwake = true;
    bool destroyWhenDone = false;   // a finished one-shot removes its object
    int maxParticles = 200;
    float rateOverTime = 10.0f;     // particles per second while playing
    std::vector<Burst> bursts;
    EmissionShape shape;

    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{1.0f, 1.0f};
    glm::vec2 startSize{0.2f, 0.2f};
    glm::vec2 startRotation{0.0f, 0.0f};
    // Each particle starts at a random mix of the two; set both to one colour for a single
    // start colour (SetStartColor).
    Color startColor = Color::White();
    Color startColorMax = Color::White();
    // Multiplies the start colour at the end of a particle's life (faded in linearly).
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float endSize = 1.0f;           // size factor at the end of life
    float gravityModifier = 0.0f;   // times the standard 9.81 units/s² downwards
    float drag = 0.0f;              // fraction of speed lost per second
    Space simulationSpace = Space::Local;

    std::string texture = "Art/Particles/dot.svg";
    float stretch = 0.0f;           // seconds of travel added to a particle's length
    BlendMode blend = BlendMode::Alpha;

    void SetStartColor(const Color& color) { startColor = startColorMax = color; }

    // Reads a preset object; a key left out keeps the value above. A wrong value throws a
    // JsonError naming the file and the JSON path.
    static ParticleSettings FromJson(const JsonValue& preset);
    // Reads a preset file under the resources; an unknown key is an error too.
    static ParticleSettings Load(const ResourceStore& resources, const std::string& path);
};

}  // namespace eng
