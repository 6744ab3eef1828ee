#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "tests/game/StageTestWorld.h"

namespace {

// The follower puts the camera on the player after the animators have run; the shake must
// still reach the picture, and a player who turned it off sees none.
TEST(CameraShakeTest, TheShakeMovesTheViewForAMomentUnlessScreenShakeIsOff) {
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        stage_test::StageTestWorld stage;
        stage.Services().Preferences().SetInt("ScreenShake", setting);
        stage.LoadMain();
        stage.Seconds(0.5f);
        eng::Object* rig = stage.world.FindWithTag(eng::Camera::kMainTag);
        ASSERT_NE(rig, nullptr);
        const eng::Camera* camera = eng::Camera::Main(stage.world);
        ASSERT_NE(camera, nullptr);
        rig->GetComponent<eng::Animator>()->SetTrigger("camerashake");
        float largest = 0.0f;
        int frames = 0;
        for (int i = 0; i < 40; ++i) {
            stage.Frames(1);
            const glm::vec3 followed = rig->GetTransform().Position() + rig->GetTransform().renderOffset;
            const float off = glm::distance(camera->GetView().center, glm::vec2(followed));
            largest = std::max(largest, off);
            frames += off > 0.0f;
        }
        if (setting == 1) {
            EXPECT_GT(largest, 0.15f);
            EXPECT_LE(frames, 21) << "a third of a second";
        } else {
            EXPECT_EQ(largest, 0.0f);
        }
        EXPECT_EQ(camera->GetTransform().localPosition, glm::vec3(0.0f)) << "back in place";
    }
}

}  // namespace
