/*
 * Drives particle effects through a render rig in fixed steps and checks their timing, emission,
 * shapes, simulation space, turning, colours and JSON presets. Most tests start from Steady, which
 * emits nothing by itself, and override the few settings they are about. AddEffect or the test
 * applies the settings and starts the effect, RunFor or single frames advance it, and the results
 * are read from the particle list or from drawn pixels. Settings must be in place before Play,
 * since bursts at time 0 and prewarming depend on them.
 */
#include <gtest/gtest.h>

#include "engine/platform/JsonReader.h"
#include <cmath>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using eng::ParticleSettings;
using eng::ParticleSystem;
using render_test::RenderRig;

constexpr float kFrame = 1.0f / 60.0f;

// The settings go in after the component exists and before Play, so the first cycle already runs
// with them. The world keeps the object, and the returned pointer is good just as long as that
// object lives.
ParticleSystem* AddEffect(RenderRig& rig, const ParticleSettings& settings) {
    eng::Object* object = rig.world->CreateObject("effect");
    auto* effect = object->AddComponent<ParticleSystem>();
    effect->settings = settings;
    effect->Play();
    return effect;
}

// A quiet baseline: no rate, no loop and no speed, so particles come just from what a test adds
// and stay where they appeared. Equal ends in a range remove the randomness. The 10 s lifetime
// outlasts the runs here, so a count equals the number emitted unless a test shortens it.
ParticleSettings Steady() {
    ParticleSettings s;
    s.rateOverTime = 0.0f;
    s.looping = false;
    s.duration = 5.0f;
    s.startLifetime = {10.0f, 10.0f};
    s.startSpeed = {0.0f, 0.0f};
    return s;
}

// Steps by whole frames, so 0.5 s is 30 of them. The small margin absorbs float error: a sum that
// ends a hair short of the target would otherwise run one frame too many.
void RunFor(RenderRig& rig, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) rig.Frame(kFrame);
}

TEST(ParticleTime, FrozenWhileTheTimeScaleIsZero) {
    RenderRig rig;
    ParticleSettings s;
    s.rateOverTime = 60.0f;
    s.startSpeed = {1.0f, 3.0f};
    s.gravityModifier = 1.0f;
    ParticleSystem* effect = AddEffect(rig, s);
    RunFor(rig, 0.5f);
    ASSERT_GT(effect->ParticleCount(), 10);
    const auto before = effect->Particles();

    rig.world->GetTime().SetTimeScale(0.0f);
    RunFor(rig, 1.0f);
    // This has to stop the test on a mismatch, because the loop below indexes the live particles
    // by the old count.
    ASSERT_EQ(effect->ParticleCount(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(effect->Particles()[i].position, before[i].position);
        EXPECT_EQ(effect->Particles()[i].age, before[i].age);
    }
    // Time must also resume. The slowest start speed is 1, so a single frame is enough to change
    // the position.
    rig.world->GetTime().SetTimeScale(1.0f);
    rig.Frame(kFrame);
    EXPECT_NE(effect->Particles()[0].position, before[0].position);
}

TEST(ParticleTime, OneShotDiesAfterItsLifetimeAndRemovesItsObject) {
    RenderRig rig;
    ParticleSettings s = Steady();
    s.duration = 0.2f;
    s.startLifetime = {0.5f, 0.5f};
    s.bursts = {{0.0f, 10}};
    s.destroyWhenDone = true;
    ParticleSystem* effect = AddEffect(rig, s);
    eng::Ref<eng::Object> object(&effect->GetObject());
    // At 0.45 s the effect is past its 0.2 s duration but short of the 0.5 s lifetime, so it has
    // stopped emitting with its ten particles still alive.
    RunFor(rig, 0.45f);
    EXPECT_EQ(effect->ParticleCount(), 10);
    EXPECT_FALSE(effect->IsPlaying()) << "a one-shot stops emitting after its duration";
    // Another 0.1 s brings the total to 0.55 s, past the lifetime. The effect goes with its
    // object, so from here on just the Ref may be asked, not the effect pointer.
    RunFor(rig, 0.1f);
    EXPECT_EQ(object.Get(), nullptr) << "gone once its last particle died";
}

TEST(ParticleEmission, RateBurstsLoopsAndTheCap) {
    RenderRig rig;
    ParticleSettings rate = Steady();
    rate.rateOverTime = 30.0f;
    ParticleSystem* steady = AddEffect(rig, rate);

    ParticleSettings looping = Steady();
    looping.looping = true;
    looping.duration = 0.5f;
    looping.bursts = {{0.0f, 5}};
    ParticleSystem* loops = AddEffect(rig, looping);

    ParticleSettings capped = Steady();
    capped.bursts = {{0.0f, 100}};
    capped.maxParticles = 20;
    ParticleSystem* cap = AddEffect(rig, capped);

    RunFor(rig, 1.2f);
    // 30 a second for 1.2 s makes 36. One either way is allowed for rounding at the frame steps.
    EXPECT_NEAR(steady->ParticleCount(), 36, 1);
    EXPECT_EQ(loops->ParticleCount(), 15) << "the burst fires at 0, 0.5 and 1.0 s";
    // The burst asks for 100, and what exceeds the cap of 20 is dropped.
    EXPECT_EQ(cap->ParticleCount(), 20);

    // Stop ends emission but leaves living particles alone, so the effect still counts as alive.
    // Clear removes them, and then it no longer does.
    steady->Stop();
    const int stopped = steady->ParticleCount();
    RunFor(rig, 0.5f);
    EXPECT_EQ(steady->ParticleCount(), stopped);
    EXPECT_TRUE(steady->IsAlive());
    steady->Clear();
    EXPECT_FALSE(steady->IsAlive());
}

// Snow starts already falling over the whole height it covers, however the cycle is set.
TEST(ParticleEmission, PrewarmFillsALifetimeAndAZeroCycleKeepsLooping) {
    RenderRig rig;
    ParticleSettings s = Steady();
    s.looping = true;
    s.prewarm = true;
    s.duration = 1.0f;
    s.rateOverTime = 20.0f;
    // The lifetime is six times the cycle on purpose: prewarming for one cycle of 1 s would bring
    // the flakes down by about 1 unit, not 6.
    s.startLifetime = {6.0f, 6.0f};
    s.startSpeed = {1.0f, 1.0f};
    s.shape.angle = -90.0f;
    s.shape.spread = 0.0f;
    s.maxParticles = 1000;
    ParticleSystem* snow = AddEffect(rig, s);
    // Read before any frame has run, so the fall seen here comes from Play alone. At speed 1 for 6
    // s the oldest flake is near y = -6, and at 20 a second neighbours are 0.05 apart, which makes
    // -5.5 a loose limit.
    float lowest = 0.0f;
    for (const auto& p : snow->Particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, -5.5f) << "the oldest flakes have fallen for a whole lifetime";

    ParticleSettings pulse = Steady();
    pulse.looping = true;
    pulse.duration = 0.0f;  // every frame a new cycle, each with its burst
    pulse.bursts = {{0.0f, 1}};
    ParticleSystem* pulsing = AddEffect(rig, pulse);
    RunFor(rig, 0.1f);
    // Comparing two moments shows that cycles go on: a zero duration that ended the effect after
    // its first burst would leave the count unchanged.
    const int early = pulsing->ParticleCount();
    RunFor(rig, 0.1f);
    EXPECT_GT(pulsing->ParticleCount(), early);
}

// The bound is half the box size, or the radius, times the scale. A box of size 1 scaled by 4 and
// 0 reaches 2 in x and stays flat in y, and a circle of radius 1 scaled by 2 and 1 becomes an
// ellipse.
struct ShapeCase {
    ParticleSettings::Shape shape;
    glm::vec2 scale;
    glm::vec2 bound;  // |x| and |y| never exceed it
};

class ParticleShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ParticleShape, EmissionStaysInsideTheScaledShape) {
    const ShapeCase c = GetParam();
    RenderRig rig;
    ParticleSettings s = Steady();
    s.bursts = {{0.0f, 200}};
    s.maxParticles = 200;
    s.shape.type = c.shape;
    s.shape.radius = 1.0f;
    s.shape.size = {1.0f, 1.0f};
    s.shape.scale = c.scale;
    ParticleSystem* effect = AddEffect(rig, s);
    rig.Frame(kFrame);
    glm::vec2 reach(0.0f);
    // Keeps the largest distance from the emitter on each axis. The start speed is 0, so after a
    // frame the particles still show where they were emitted.
    for (const auto& p : effect->Particles()) reach = glm::max(reach, glm::abs(p.position));
    EXPECT_LE(reach.x, c.bound.x + 1e-4f);
    EXPECT_LE(reach.y, c.bound.y + 1e-4f);
    // The upper bounds alone would pass if everything sat at the centre. For the point shape the
    // bound is 0, so this check holds trivially.
    EXPECT_GE(reach.x, 0.8f * c.bound.x) << "and fills it";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParticleShape,
                         ::testing::Values(ShapeCase{ParticleSettings::Shape::Box, {1, 1}, {0.5f, 0.5f}},
                                           ShapeCase{ParticleSettings::Shape::Box, {4, 0}, {2.0f, 0.0f}},
                                           ShapeCase{ParticleSettings::Shape::Circle, {2, 1}, {2.0f, 1.0f}},
                                           ShapeCase{ParticleSettings::Shape::Point, {3, 3}, {0.0f, 0.0f}}));

// One big still particle, then the emitter moves away from it.
TEST(ParticleSpace, WorldParticlesStayBehindLocalOnesFollow) {
    for (auto space : {ParticleSettings::Space::World, ParticleSettings::Space::Local}) {
        RenderRig rig;
        ParticleSettings s = Steady();
        s.bursts = {{0.0f, 1}};
        s.startSize = {0.8f, 0.8f};
        // Fading goes toward the end colour, so opaque white keeps it from dimming the pixel that
        // is read.
        s.endColor = eng::Color::White();
        s.simulationSpace = space;
        ParticleSystem* effect = AddEffect(rig, s);
        rig.Frame(kFrame);
        // The particle is 0.8 wide and the move is 2, so its old and new places do not overlap and
        // one bright pixel tells them apart.
        effect->GetTransform().localPosition = {2.0f, 0.0f, 0.0f};
        rig.Frame(kFrame);
        const bool world = space == ParticleSettings::Space::World;
        EXPECT_EQ(rig.PixelAt(0.0f, 0.0f).r > 200, world);
        EXPECT_EQ(rig.PixelAt(2.0f, 0.0f).r > 200, !world);
    }
}

// An emit angle of 0 points along the effect's own x and 90 along its y. The heading is what is
// left on the screen after the turn.
struct TurnCase {
    const char* name;
    glm::quat turn;
    float emitAngle;
    glm::vec2 heading;  // where particles go, seen on the screen
};

class ParticleTurn : public ::testing::TestWithParam<TurnCase> {};

// A still emitter with a narrow cone, turned in 3D the ways templates turn things.
TEST_P(ParticleTurn, EmitsWhereTheTurnedEffectFacesOnScreen) {
    const TurnCase c = GetParam();
    RenderRig rig;
    ParticleSettings s = Steady();
    s.simulationSpace = ParticleSettings::Space::World;
    s.bursts = {{0.0f, 10}};
    s.startSpeed = {2.0f, 2.0f};
    s.shape.angle = c.emitAngle;
    s.shape.spread = 0.0f;
    eng::Object* object = rig.world->CreateObject("burst");
    object->GetTransform().localRotation = c.turn;
    auto* effect = object->AddComponent<ParticleSystem>();
    effect->settings = s;
    effect->Play();
    rig.Frame(kFrame);
    ASSERT_EQ(effect->ParticleCount(), 10);
    // With no spread and one start speed the ten particles share a direction, so the first stands
    // for them.
    const glm::vec2 heading = glm::normalize(effect->Particles()[0].velocity);
    EXPECT_NEAR(heading.x, c.heading.x, 1e-3f);
    EXPECT_NEAR(heading.y, c.heading.y, 1e-3f);
}

// The turn about x is the odd one: it swings the effect's y onto the z axis, where a plain
// projection would have no length, and the expected heading is still up. The half turn about y
// flips x and keeps y, and the quarter turn about z carries x to y.
INSTANTIATE_TEST_SUITE_P(
    Turns, ParticleTurn,
    ::testing::Values(
        TurnCase{"FacingUpAboutX", glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)), 90.0f, {0, 1}},
        TurnCase{"MirroredAboutY", glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), 0.0f, {-1, 0}},
        TurnCase{"UpStaysUpAboutY", glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), 90.0f, {0, 1}},
        TurnCase{"QuarterAboutZ", glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)), 0.0f, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleLook, ColourFadesTowardTheEndColourOverItsLife) {
    RenderRig rig;
    ParticleSettings s = Steady();
    s.bursts = {{0.0f, 1}};
    s.startLifetime = {1.0f, 1.0f};
    s.startSize = {1.0f, 1.0f};
    s.SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    AddEffect(rig, s);
    rig.Frame(kFrame);
    EXPECT_GT(rig.PixelAt(0.0f, 0.0f).r, 245);
    // The first frame counts toward the age, so it is taken off to land on exactly half the
    // lifetime. Alpha has then dropped from 1 to 0.5, and red over black reads about 128.
    RunFor(rig, 0.5f - kFrame);
    EXPECT_NEAR(rig.PixelAt(0.0f, 0.0f).r, 128, 8);
    // Green at 0 shows that the end colour multiplies the start colour and does not replace it. A
    // straight blend from red to white would be at half green here, about 64 after the alpha.
    EXPECT_EQ(rig.PixelAt(0.0f, 0.0f).g, 0);
}

class ParticlePresets : public ::testing::TestWithParam<const char*> {};

TEST_P(ParticlePresets, PackagedPresetParsesAndShows) {
    RenderRig rig;
    eng::Object* object = rig.world->CreateObject("effect");
    auto* effect = object->AddComponent<ParticleSystem>();
    ASSERT_NO_THROW(effect->LoadPreset(std::string("Particles/") + GetParam() + ".json"));
    effect->Play();
    RunFor(rig, 0.1f);
    effect->Emit(1);  // a slow glint may not have emitted yet
    EXPECT_GT(effect->ParticleCount(), 0);
    EXPECT_TRUE(effect->IsPlaying());
    // A preset can parse and still name a texture that cannot be found, so its art must also
    // report a size.
    EXPECT_NE(rig.system->Art().NaturalSize(effect->settings.texture), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Assets, ParticlePresets,
                         ::testing::Values("hitSpark", "critSpark", "dust", "pickupBurst", "snow", "gloveAura",
                                           "coinGlint", "slideTrail"));

// Each document holds a single bad value, and the error must carry the path to that value, array
// index included. The other keys are left out, so their absence must not raise an error first.
TEST(ParticlePresetErrors, NameTheJsonPath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"rate": "fast"})", "/rate"},
        {R"({"shape": {"type": "star"}})", "/shape/type"},
        {R"({"bursts": [{"count": 2.5}]})", "/bursts/0/count"},
        {R"({"color": ["#fff"]})", "/color"},
        {R"({"space": "galaxy"})", "/space"},
    };
    for (const auto& [json, path] : cases) {
        const eng::JsonDocument document(json, "Particles/test.json");
        try {
            ParticleSettings::FromJson(document.Root());
            // Reached just when parsing accepted the bad value. Without it a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << json;
        } catch (const eng::JsonError& error) {
            EXPECT_EQ(error.Path(), path) << error.what();
        }
    }
}

}  // namespace
