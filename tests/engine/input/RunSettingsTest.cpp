#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/InputReplayer.h"

namespace {

// The lines before the first frame say how the run began, so a replay can begin alike.
TEST(InputRunSettings, SeedAndSceneBeforeTheFirstFrame) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> seed;
        const char* scene;
        const char* error;  // a part of the one-line error, or nullptr for a good record
    };
    const Case cases[] = {
        {"inkblade-input 1\nseed 42\nscene Sandbox\n1 0.02\n", 42u, "Sandbox", nullptr},
        {"inkblade-input 1\n1 0.02\n", std::nullopt, "", nullptr},
        {"inkblade-input 1\nseed 4294967295\n1 0.02\n", 4294967295u, "", nullptr},
        {"inkblade-input 1\nseed 4294967296\n1 0.02\n", std::nullopt, "", "run:2: bad seed"},
        {"inkblade-input 1\nseed -3\n", std::nullopt, "", "run:2: bad seed '-3'"},
        {"inkblade-input 1\n1 0.02\nseed 5\n", std::nullopt, "", "run:3:"},  // not after a frame
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        const auto replayer = eng::InputReplayer::Read(in, "run", error);
        if (c.error) {
            EXPECT_EQ(replayer, nullptr) << c.text;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_NE(replayer, nullptr) << error;
        EXPECT_EQ(replayer->Seed(), c.seed) << c.text;
        EXPECT_EQ(replayer->Scene(), c.scene) << c.text;
        EXPECT_EQ(replayer->FramesLeft(), 1u);
    }
}

}  // namespace
