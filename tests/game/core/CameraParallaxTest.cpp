/*
 * Builds small stages by hand, moves the camera or its player, runs frames and compares the
 * resulting transforms. The follower places the camera from the player's position, the parallax
 * reporter turns the camera's movement into a delta, and the background passes that on to its
 * layers by their factors. That chain has to finish within one frame, which the last test checks
 * with the follower and the parallax together. The screen scale and the sign-copying component are
 * tested alone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/CameraFollow.h"
#include "core/ParallaxBackground.h"
#include "core/ParallaxCamera.h"
#include "core/ParallaxLayer.h"
#include "core/SameDirector.h"
#include "core/ScreenScale.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/game/StageTestWorld.h"

namespace {

// The tag goes on with the component, so tests that need a main camera get one from a single call.
// The returned object is owned by the world.
eng::Object* MainCamera(eng::World& world) {
    eng::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag(eng::Camera::kMainTag);
    camera->AddComponent<eng::Camera>();
    return camera;
}

// The orthographic size is half the visible height, so a fixed width of 35 gives 35 / aspect / 2.
// At 1024x768 the aspect is 4:3: 35 / 1.3333 = 26.25, halved 13.125. At 16:9 it is 19.6875, halved
// 9.84375.
TEST(ScreenScaleTest, VisibleWidthStaysThirtyFiveUnitsWhenTheWindowChangesShape) {
    stage_test::StageTestWorld stage;
    eng::Camera* camera = nullptr;
    stage.Load([&](eng::World& w) {
        eng::Object* view = MainCamera(w);
        camera = view->GetComponent<eng::Camera>();
        view->AddComponent<ScreenScale>();
    });
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.84375f) << "16:9 at creation";
    const std::pair<int, int> sizes[] = {{1024, 768}, {1920, 1080}, {800, 600}};
    const float expected[] = {13.125f, 9.84375f, 13.125f};
    for (int i = 0; i < 3; ++i) {
        // The display is changed while the scene runs, so the size has to be worked out again in a
        // later frame and not just at creation.
        stage.display.pixelWidth = sizes[i].first;
        stage.display.pixelHeight = sizes[i].second;
        stage.Frames(1);
        EXPECT_FLOAT_EQ(camera->orthographicSize, expected[i]) << sizes[i].first << "x" << sizes[i].second;
        EXPECT_FLOAT_EQ(2.0f * camera->orthographicSize * camera->Aspect(), 35.0f);
    }
}

class ParallaxTest : public ::testing::Test {
protected:
    // Three layers with factors 1, 0 and -0.5 hang under one background, in that order, and the
    // tests address them by that index. The closing frame lets the components start and take the
    // camera's first position as their reference.
    void SetUp() override {
        stage.Load([this](eng::World& w) {
            camera = MainCamera(w);
            reporter = camera->AddComponent<ParallaxCamera>();
            background = w.CreateObject("Background")->AddComponent<ParallaxBackground>();
            for (float factor : {1.0f, 0.0f, -0.5f}) {
                eng::Object* layer = w.CreateObject("Art", &background->GetObject());
                layer->AddComponent<ParallaxLayer>()->parallaxFactor = factor;
                layers.push_back(layer);
            }
        });
        // Registered before the first frame, so a report made while starting up would be recorded
        // too and fail the test that expects none.
        reporter->onCameraTranslate.push_back([this](float dx, float dy) { calls.push_back({dx, dy}); });
        stage.Frames(1);
    }
    // Shifts the camera by an offset, not to a position, and runs the one frame in which the
    // reporter notices it.
    void MoveCamera(glm::vec2 by) {
        camera->GetTransform().localPosition += glm::vec3(by, 0.0f);
        stage.Frames(1);
    }

    // Declared first and so destroyed last; the raw pointers below refer to objects in its world.
    stage_test::StageTestWorld stage;
    eng::Object* camera = nullptr;
    ParallaxCamera* reporter = nullptr;
    ParallaxBackground* background = nullptr;
    std::vector<eng::Object*> layers;
    std::vector<glm::vec2> calls;
};

TEST_F(ParallaxTest, OnlyAMovingCameraReportsAndAVerticalMoveAloneCounts) {
    stage.Frames(10);
    EXPECT_TRUE(calls.empty());
    MoveCamera({0.0f, 2.0f});
    ASSERT_EQ(calls.size(), 1u);
    // The camera went from y 0 to y 2, so the reported delta is 0 - 2 = -2.
    EXPECT_EQ(calls[0], glm::vec2(0.0f, -2.0f)) << "old minus new position";
    stage.Frames(5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ParallaxTest, LayersMoveByTheirFactorOfTheCameraMovement) {
    EXPECT_EQ(layers[2]->GetTransform().localScale, glm::vec3(1.55f)) << "a near layer is drawn larger";
    // The two moves add up to (3, 1). Factor 1 gives the layer the same (3, 1), and factor -0.5
    // gives (-1.5, -0.5), so the deltas have to accumulate over frames.
    MoveCamera({4.0f, 1.0f});
    MoveCamera({-1.0f, 0.0f});
    EXPECT_EQ(layers[0]->GetTransform().localPosition, glm::vec3(3.0f, 1.0f, 0.0f)) << "factor 1 stays on screen";
    EXPECT_EQ(layers[1]->GetTransform().localPosition, glm::vec3(0.0f)) << "factor 0 stays in the world";
    EXPECT_EQ(layers[2]->GetTransform().localPosition, glm::vec3(-1.5f, -0.5f, 0.0f)) << "negative moves against";
}

TEST_F(ParallaxTest, SetLayersNamesLayersByChildIndexAndSkipsOtherChildren) {
    EXPECT_EQ(layers[0]->Name(), "Layer-0");
    eng::Object* plain = stage.world.CreateObject("Cloud", &background->GetObject());
    // Puts the plain child between the first and second layer. It still takes up index 1, so the
    // layers sit at 0, 2 and 3 and get those numbers, while the list holds just the three layers.
    plain->SetSiblingIndex(1);
    background->SetLayers();
    ASSERT_EQ(background->parallaxLayers.size(), 3u);
    EXPECT_EQ(plain->Name(), "Cloud");
    EXPECT_EQ(layers[1]->Name(), "Layer-2");
    EXPECT_EQ(layers[2]->Name(), "Layer-3");
}

class CameraFollowTest : public ::testing::Test {
protected:
    // The bounds are wide in x (-20 to 20) and narrow in y (4 to 6), so a test can hit either
    // limit. The camera starts at z -10, which following must leave alone.
    void SetUp() override {
        stage.Load([this](eng::World& w) {
            player = w.CreateObject("Player");
            player->SetTag("Player");
            eng::Object* view = MainCamera(w);
            view->GetTransform().localPosition = {0.0f, 0.0f, -10.0f};
            follow = view->AddComponent<CameraFollow>();
            follow->xMin = -20.0f;
            follow->xMax = 20.0f;
            follow->yMin = 4.0f;
            follow->yMax = 6.0f;
            follow->time = 2.0f;
        });
    }
    glm::vec3 Camera() const { return follow->GetTransform().localPosition; }

    stage_test::StageTestWorld stage;
    eng::Object* player = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, SnapsToThePlayerInsideItsBounds) {
    // One position inside the bounds, one below both and one above both: (-30, 0) is clamped to
    // (-20, 4), and (25, 9) to (20, 6).
    const std::pair<glm::vec2, glm::vec2> cases[] = {
        {{5.0f, 5.0f}, {5.0f, 5.0f}}, {{-30.0f, 0.0f}, {-20.0f, 4.0f}}, {{25.0f, 9.0f}, {20.0f, 6.0f}}};
    for (const auto& [at, expected] : cases) {
        player->GetTransform().localPosition = glm::vec3(at, 0.0f);
        stage.Frames(1);
        EXPECT_EQ(Camera(), glm::vec3(expected, -10.0f)) << at.x << "," << at.y;
    }
}

// Walks through the follower's states in order: snapped to the player, gliding to the centre,
// resting there, gliding back, snapped again. The glides are checked with a tolerance because they
// only approach their target; the last x is exact because the snap assigns it.
TEST_F(CameraFollowTest, GlidesToTheCentreWhenFollowingStopsAndBackToThePlayerAfter) {
    player->GetTransform().localPosition = {-15.0f, 0.0f, 0.0f};
    stage.Frames(1);
    follow->followPlayer = false;
    stage.Seconds(5.0f);
    EXPECT_NEAR(Camera().x, 0.0f, 0.01f);
    EXPECT_NEAR(Camera().y, CameraFollow::kCentreY, 0.01f);
    // Far outside the bounds on purpose: it shows first that the resting camera ignores the
    // player, and later that the clamp to -20 is back.
    player->GetTransform().localPosition = {-40.0f, 0.0f, 0.0f};
    stage.Frames(1);
    EXPECT_NEAR(Camera().x, 0.0f, 0.01f) << "the player may leave the screen";

    follow->followPlayer = true;
    stage.Frames(1);
    EXPECT_FALSE(follow->follow1) << "glides without clamps until close";
    stage.Seconds(5.0f);
    EXPECT_TRUE(follow->follow1);
    EXPECT_EQ(Camera().x, -20.0f) << "then snaps with clamps";
}

TEST(SameDirectorTest, TakesTheSignOfTheTargetsXScale) {
    // Only the sign is taken over. The follower keeps its own size of 3, whether the target's is 2
    // or 0.5, and a target scale of 0 counts as positive.
    const std::pair<float, float> cases[] = {{-2.0f, -3.0f}, {0.5f, 3.0f}, {0.0f, 3.0f}};
    for (const auto& [targetScale, expected] : cases) {
        stage_test::StageTestWorld stage;
        eng::Object* follower = nullptr;
        stage.Load([&](eng::World& w) {
            eng::Object* target = w.CreateObject("Boss");
            target->GetTransform().localScale.x = targetScale;
            follower = w.CreateObject("Effect");
            follower->GetTransform().localScale = {3.0f, 2.0f, 1.0f};
            follower->AddComponent<SameDirector>()->target = target;
        });
        stage.Frames(1);
        EXPECT_EQ(follower->GetTransform().localScale, glm::vec3(expected, 2.0f, 1.0f)) << targetScale;
    }
}

}  // namespace

namespace {

// The order within a frame matters: the layer has to shift after the follower has moved the
// camera. If it reacted a frame late, the jump to x 3 would show as an offset wrong by 3.
TEST(ParallaxFollowTest, AFarLayerStaysPutOnScreenInTheFrameTheFollowerMovesTheCamera) {
    stage_test::StageTestWorld stage;
    eng::Object *player = nullptr, *camera = nullptr, *far = nullptr;
    stage.Load([&](eng::World& w) {
        player = w.CreateObject("Player");
        player->SetTag("Player");
        camera = MainCamera(w);
        auto* follow = camera->AddComponent<CameraFollow>();
        follow->xMin = -50.0f;
        follow->xMax = 50.0f;
        camera->AddComponent<ParallaxCamera>();
        eng::Object* background = w.CreateObject("Background");
        background->AddComponent<ParallaxBackground>();
        far = w.CreateObject("Far", background);
        far->AddComponent<ParallaxLayer>()->parallaxFactor = 1.0f;
    });
    stage.Frames(1);
    const float offset = far->GetTransform().Position().x - camera->GetTransform().Position().x;
    for (float x : {3.0f, 7.5f, -2.0f}) {
        player->GetTransform().localPosition.x = x;
        stage.Frames(1);
        // Proves that the camera did move; with a camera standing still the offset below would
        // stay constant for the wrong reason.
        EXPECT_EQ(camera->GetTransform().Position().x, x);
        EXPECT_FLOAT_EQ(far->GetTransform().Position().x - camera->GetTransform().Position().x, offset) << x;
    }
}

}  // namespace
