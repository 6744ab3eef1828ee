#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;

TEST(AnimationCurve, HermiteSegmentsFollowTheKeysTangents) {
    // From (0, 0) leaving with slope 2 to (2, 1) arriving flat. At s = 0.5 the basis
    // weights are h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125 over a span of 2.
    const AnimationCurve curve({{0, 0, 0, 2}, {2, 1, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f + 0.125f * 2 * 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurve, FlatTangentsEaseInAndOut) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.5625f);  // 3s² - 2s³
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 8.4375f);
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndIsZeroWithout) {
    const AnimationCurve curve({{1, 3}, {2, 5}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7}}).Evaluate(0.0f), 7.0f);
}

TEST(AnimationCurve, HelpersAndKeyOrder) {
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 200, 1, -600).Evaluate(0.3f), -40.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.6f), 4.0f);
    const AnimationCurve unsorted({{1, 10}, {0, 0}});
    EXPECT_FLOAT_EQ(unsorted.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(unsorted.Duration(), 1.0f);
}

TEST(AnimationCurve, ReadsInterpolationModesFromJson) {
    std::string error;
    const auto linear = AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [[0, 0], [1, 10], [3, 0]], "interpolation": "linear"})"), &error);
    ASSERT_TRUE(linear) << error;
    EXPECT_FLOAT_EQ(linear->Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(linear->Evaluate(2.0f), 5.0f);

    const auto step = AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [[0, 0], [0.1, 1], [0.3, 0]], "interpolation": "step"})"), &error);
    ASSERT_TRUE(step) << error;
    EXPECT_FLOAT_EQ(step->Evaluate(0.09f), 0.0f);
    EXPECT_FLOAT_EQ(step->Evaluate(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(step->Evaluate(0.29f), 1.0f);
    EXPECT_FLOAT_EQ(step->Evaluate(0.3f), 0.0f);

    const auto bare = AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0, 0, 2], [2, 1]]"), &error);
    ASSERT_TRUE(bare) << error;
    EXPECT_FLOAT_EQ(bare->Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurve, RejectsMalformedJson) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"interpolation": "linear"})", "needs \"keys\""},
        {R"({"keys": [[0]]})", "key 0"},
        {R"({"keys": [[0, 1], [1, "a"]]})", "key 1"},
        {R"({"keys": [[0, 1, 2, 3, 4]]})", "key 0"},
        {R"({"keys": [], "interpolation": "cubic"})", "unknown interpolation \"cubic\""},
        {R"({"keys": {}})", "must be an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
