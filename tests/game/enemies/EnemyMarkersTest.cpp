#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/EnemyMarkers.h"
#include "tests/game/enemies/EnemyTestStage.h"

namespace {

using enemy_test::EnemyTestStage;

// The markers shown, as the side of the screen each stands on (0 left, 1 right).
std::vector<float> Shown(const EnemyMarkers& markers) {
    std::vector<float> sides;
    for (const auto& marker : markers.markers)
        if (marker->GetObject().ActiveSelf())
            sides.push_back(marker->GetObject().GetComponent<eng::RectTransform>()->anchorMin.x);
    return sides;
}

// One marker per living enemy out of view, on its side; none for one in view or dead.
TEST(EnemyMarkers, OneMarkerPerLivingEnemyOutOfViewOnItsSide) {
    EnemyTestStage t;
    const EnemyMarkers* markers = t.world.FindComponent<EnemyMarkers>();
    ASSERT_NE(markers, nullptr);
    Enemy* near = t.SpawnEnemy(3.0f);
    Enemy* right = t.SpawnEnemy(40.0f);
    Enemy* left = t.SpawnEnemy(-25.0f);
    ASSERT_TRUE(near && right && left);
    near->canMove = right->canMove = left->canMove = false;
    t.Frames(2);
    std::vector<float> sides = Shown(*markers);
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<float>{0.0f, 1.0f}));

    right->Killer();
    t.Frames(1);
    EXPECT_EQ(Shown(*markers), std::vector<float>{0.0f}) << "a dead enemy needs no marker";
}

}  // namespace
