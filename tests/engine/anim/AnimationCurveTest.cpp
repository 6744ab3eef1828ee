/*
 * Checks the values a curve yields between, on and outside its keys, and how curves are read from
 * JSON. Curves are built directly from keys, through the helper functions, or by CurveFrom, which
 * goes through the same JSON reader as real files. Expected values are worked out by hand, so a
 * changed formula or default tangent shows up as a wrong number. Malformed input is checked by the
 * exact error text.
 */
#include <gtest/gtest.h>

#include "engine/platform/JsonReader.h"

#include "engine/anim/AnimationCurve.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;

TEST(AnimationCurve, HermiteSegmentsFollowTheKeysTangents) {
    // From (0, 0) leaving with slope 2 to (2, 1) arriving flat. At s = 0.5 the basis
    // weights are h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125 over a span of 2.
    const AnimationCurve curve({{0, 0, 0, 2}, {2, 1, 0, 0}});
    // The start value 0 and the flat end tangent add nothing: 0.5 * 1 from the end value plus
    // 0.125 * 2 * 2 from the start slope makes 1.0.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f + 0.125f * 2 * 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurve, FlatTangentsEaseInAndOut) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    // At s = 0.25 this is 0.1875 - 0.03125 = 0.15625 of the rise of 10.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.5625f);  // 3s² - 2s³
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 8.4375f);
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndIsZeroWithout) {
    const AnimationCurve curve({{1, 3}, {2, 5}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // A lone key gives its value at any time, even before the key.
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7}}).Evaluate(0.0f), 7.0f);
}

TEST(AnimationCurve, HelpersAndKeyOrder) {
    // 200 + 0.3 * (-600 - 200) = -40.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 200, 1, -600).Evaluate(0.3f), -40.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.6f), 4.0f);
    // Keys given out of order are sorted by time; otherwise the start would not be 0 at time 0.
    const AnimationCurve unsorted({{1, 10}, {0, 0}});
    EXPECT_FLOAT_EQ(unsorted.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(unsorted.Duration(), 1.0f);
}

// A curve read from `text`, as a controller or clip file holds it.
AnimationCurve CurveFrom(const char* text) {
    const eng::JsonDocument document(text, "anim/clips/test.json");
    return AnimationCurve::FromJson(document.Root());
}

TEST(AnimationCurve, ReadsInterpolationModesFromJson) {
    const auto linear = CurveFrom(R"({"keys": [[0, 0], [1, 10], [3, 0]], "interpolation": "linear"})");
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 5.0f);
    // Halfway along the second segment, from (1, 10) to (3, 0), though two thirds along the whole
    // curve.
    EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), 5.0f);

    const auto step = CurveFrom(R"({"keys": [[0, 0], [0.1, 1], [0.3, 0]], "interpolation": "step"})");
    EXPECT_FLOAT_EQ(step.Evaluate(0.09f), 0.0f);
    // A step key's value holds from exactly its own time, not just after it.
    EXPECT_FLOAT_EQ(step.Evaluate(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.29f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.3f), 0.0f);

    // A plain array of keys means hermite, and missing tangents are flat, so this is the curve of
    // the first test.
    const auto bare = CurveFrom("[[0, 0, 0, 2], [2, 1]]");
    EXPECT_FLOAT_EQ(bare.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurve, RejectsMalformedJson) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"interpolation": "linear"})", "anim/clips/test.json: /keys: missing"},
        {R"({"keys": [[0]]})", "anim/clips/test.json: /keys/0: expected [time, value] with up to two tangents"},
        {R"({"keys": [[0, 1], [1, "a"]]})", "anim/clips/test.json: /keys/1: expected [time, value] with up to two tangents"},
        {R"({"keys": [[0, 1, 2, 3, 4]]})", "anim/clips/test.json: /keys/0: expected [time, value] with up to two tangents"},
        {R"({"keys": [], "interpolation": "cubic"})",
         R"(anim/clips/test.json: /interpolation: expected one of "hermite", "linear", "step")"},
        {R"({"keys": {}})", "anim/clips/test.json: /keys: expected an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            CurveFrom(c.json);
            // Reached only when no error was thrown.
            ADD_FAILURE();
        } catch (const eng::JsonError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

}  // namespace
