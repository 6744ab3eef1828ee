/*
 * Checks the camera's conversion between world and screen points, the choice of the main camera,
 * and sizes that could break the projection. The fit cases set the size from the aspect ratio of
 * the rig's screen, then compare known world points with pixel positions and convert one point
 * back. The main camera test changes one condition at a time in a single world, so its steps
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/render/RenderTestSupport.h"

namespace {

using render_test::RenderRig;

struct ScreenCase {
    int width, height;
    float expectedSize;
};

class CameraFit : public ::testing::TestWithParam<ScreenCase> {};

// The game fits 35 world units across any screen by setting size = 35 / (2 × aspect).
TEST_P(CameraFit, VisibleWidthIs35UnitsAndPointsRoundTrip) {
    const ScreenCase c = GetParam();
    RenderRig rig(c.width, c.height);
    rig.camera->orthographicSize = 35.0f / (2.0f * rig.camera->Aspect());
    rig.camera->GetTransform().localPosition = {3.0f, 4.09f, -10.0f};
    EXPECT_NEAR(rig.camera->orthographicSize, c.expectedSize, 1e-4f);

    // The camera stands at x = 3, so half of the 35 units on either side gives the screen's left
    // and right edges.
    const glm::vec3 left = rig.camera->WorldToScreenPoint({3.0f - 17.5f, 4.09f, 0.0f});
    const glm::vec3 right = rig.camera->WorldToScreenPoint({3.0f + 17.5f, 4.09f, 0.0f});
    const glm::vec3 top = rig.camera->WorldToScreenPoint({3.0f, 4.09f + c.expectedSize, 0.0f});
    EXPECT_NEAR(left.x, 0.0f, 1e-3f);
    EXPECT_NEAR(right.x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(left.y, c.height / 2.0f, 1e-3f);
    EXPECT_NEAR(top.y, 0.0f, 1e-2f) << "screen y runs down from the top";
    EXPECT_NEAR(left.z, 10.0f, 1e-5f) << "z is the distance in front of the camera";

    const glm::vec3 world{-2.25f, 7.5f, 0.0f};
    const glm::vec3 back = rig.camera->ScreenToWorldPoint(rig.camera->WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    EXPECT_NEAR(back.z, world.z, 1e-4f);
}

// Worked through for 1280 by 720: the aspect is 1.7778, and 35 / 3.5556 gives 9.84375, which is
// half the visible height.
INSTANTIATE_TEST_SUITE_P(Aspects, CameraFit,
                         ::testing::Values(ScreenCase{1280, 720, 9.84375f}, ScreenCase{1024, 768, 13.125f},
                                           ScreenCase{2560, 1080, 7.3828125f}));

TEST(CameraMain, IsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    RenderRig rig;
    eng::World& world = *rig.world;
    EXPECT_EQ(eng::Camera::Main(world), rig.camera);

    rig.camera->GetObject().SetActive(false);
    eng::Object* other = world.CreateObject("other");
    other->SetTag(eng::Camera::kMainTag);
    auto* second = other->AddComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::Main(world), second) << "an inactive camera is not the main one";

    second->SetEnabled(false);
    EXPECT_EQ(eng::Camera::Main(world), nullptr);

    // The first camera is inactive and the second disabled by now, so this one is the sole usable
    // camera and lacks nothing but the tag.
    eng::Object* untagged = world.CreateObject("untagged");
    untagged->AddComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::Main(world), nullptr) << "only the tag makes a camera the main one";
}

}  // namespace

namespace {

TEST(CameraSize, ZeroOrNegativeSizeStillGivesFinitePoints) {
    render_test::RenderRig rig;
    // Dividing by a size of 0 would give infinity or NaN, and a negative size would be just as
    // meaningless as a visible height.
    for (float size : {0.0f, -3.0f}) {
        rig.camera->orthographicSize = size;
        const glm::vec3 p = rig.camera->WorldToScreenPoint({1.0f, 1.0f, 0.0f});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << size;
        rig.Frame();  // and drawing through it does not fail
    }
}

}  // namespace
