#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "fighters/Characters.h"
#include "fighters/Player.h"
#include "scenes/GalleryScene.h"
#include "tests/game/StageTestWorld.h"

namespace {

// Every fighter the stage builds stands, named, where the gallery put it, and stays there:
// nothing of the stage's own run (the player, the waves) gets into the picture.
TEST(GalleryScene, EveryFighterTemplateStandsStillWithItsName) {
    stage_test::StageTestWorld stage;
    stage.Load(BuildGalleryScene);
    stage.Frames(1);
    std::vector<std::pair<eng::Object*, glm::vec3>> standing;
    int fighterTemplates = 0;
    for (eng::Object* original : stage.world.Templates()) {
        if (!original->GetComponent<Characters>() || original->GetComponent<Player>()) continue;
        ++fighterTemplates;
        EXPECT_NE(stage.world.Find("Label " + original->Name()), nullptr) << original->Name();
    }
    for (Characters* fighter : stage.world.FindComponents<Characters>())
        standing.emplace_back(&fighter->GetObject(), fighter->GetTransform().Position());
    EXPECT_GT(fighterTemplates, 0);
    EXPECT_EQ(static_cast<int>(standing.size()), fighterTemplates) << "one copy of each, and no player";

    stage.Seconds(2.0f);
    for (const auto& [object, at] : standing) EXPECT_EQ(object->GetTransform().Position(), at) << object->Name();
}

}  // namespace
