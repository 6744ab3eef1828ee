#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "screens/GameManagerUI.h"
#include "tests/game/StageTestWorld.h"

namespace {

// The hash of the scripted stage run below, on this platform (x86-64 Debian 12, GCC).
//
// Any change of what the stage does moves it: a tuning value, a behaviour, an animation, a
// spawn, the order of the frame. When a change of behaviour is meant, run this test, check
// that the new behaviour is the one wanted (play the stage, read the other tests), and put the
// hash that the failure prints here, saying so in the commit. A hash that moves without a
// change of behaviour being meant is a bug to find, not a number to update.
constexpr std::uint64_t kExpectedHash = 0x05ba3abaded161e6ULL;

constexpr std::uint32_t kSeed = 20261224;
constexpr int kFrames = 600;

class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_hash = (m_hash ^ bytes[i]) * 0x100000001b3ULL;
    }
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    void Add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(&bits, sizeof bits);
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

// What a player's hands do, frame by frame: start the first wave, run right, jump, swing,
// slide, turn back, jump and swing in the air, cast the skill, swing a combo.
void Script(stage_test::StageTestWorld& stage, int frame) {
    eng::Input& input = *stage.input;
    if (frame == 0) {
        if (GameManagerUI* hud = GameManagerUI::Instance())
            if (hud->btnNextLevel) hud->btnNextLevel->GetComponent<eng::Button>()->Click();
    }
    if (frame == 10) input.InjectAction("move", 1.0f);
    if (frame == 40 || frame == 250) input.PressAction("jump");
    if (frame == 80 || frame == 86 || frame == 92 || frame == 265) input.PressAction("attack");
    if (frame == 150 || frame == 420) input.PressAction("slide");
    if (frame == 180) input.InjectAction("move", 0.0f);
    if (frame == 200) input.InjectAction("move", -1.0f);
    if (frame == 320) input.InjectAction("move", 0.0f);
    if (frame == 340) input.PressAction("skill");
    if (frame >= 460 && frame < 520 && frame % 8 == 0) input.PressAction("attack");
}

// The stage played by the script, hashed: every fighter's transform each frame (players,
// enemies, bosses, by tag), then every line of the trace.
std::uint64_t PlayAndHash() {
    eng::Trace::SetFrame(0);  // the trace's frame until the world's first: not the last world's
    stage_test::StageTestWorld stage;
    stage.world.GetRandom().Seed(kSeed);
    stage.LoadMain();
    Fnv1a hash;
    for (int frame = 0; frame < kFrames; ++frame) {
        Script(stage, frame);
        stage.Frames(1);
        for (const char* tag : {"Player", "Enemy", "Boss"}) {
            for (eng::Object* object : stage.world.FindAllWithTag(tag)) {
                const eng::Transform& transform = object->GetTransform();
                const glm::vec3 position = transform.Position();
                const glm::quat rotation = transform.Rotation();
                hash.Add(object->Name());
                for (float value : {position.x, position.y, position.z, rotation.z, rotation.w}) hash.Add(value);
            }
        }
    }
    for (const nlohmann::json& line : stage.trace) hash.Add(line.dump());
    return hash.Value();
}

std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << std::setw(16) << std::setfill('0') << value << "ULL";
    return out.str();
}

TEST(Determinism, TheScriptedStageRunHashesAlike) {
    const std::uint64_t first = PlayAndHash();
    ASSERT_EQ(PlayAndHash(), first) << "two runs of the same script with the same seed differ: something in the "
                                       "stage reads time, randomness or input around the engine";
    EXPECT_EQ(first, kExpectedHash)
        << "the stage's run hashes to " << Hex(first) << ". If a change of behaviour is meant, make that "
        << "kExpectedHash in tests/play/DeterminismTest.cpp (see the comment there); otherwise find what changed.";
}

}  // namespace
