#include <gtest/gtest.h>

#include "autoplay/BotSight.h"
#include "core/GM_CORE.h"
#include "data/GameManagerData.h"
#include "screens/GameMasterUI.h"
#include "tests/game/screens/MenuTestWorld.h"

// The bot sees a level button only where a player would: on the page shown. The next page's
// first buttons lie beside the shown one, masked but still on the screen; a press there landed
// on the dark overlay and shut the panel, so the bot never got past the first page.
TEST(BotSight, TheMapPanelsNextPageIsReachedByItsArrow) {
    screens_test::MenuTestWorld t("Main");
    GameManagerData& data = *GameManagerData::Instance();
    ASSERT_GT(data.levelMap.size(), static_cast<std::size_t>(GameMasterUI::kLevelsPerPage));
    data.playInfo.MyData.levelMap = GameMasterUI::kLevelsPerPage;
    GM_CORE::Instance()->SetType(GM_CORE::GameType::Main1);
    t.Master().NextLevelShow();
    t.Seconds(1.0f);

    const BotSight sight = BotSight::Look(t.world);
    ASSERT_EQ(sight.levels.size(), data.levelMap.size());
    const BotSight::LevelChoice& last = sight.levels[GameMasterUI::kLevelsPerPage - 1];
    const BotSight::LevelChoice& next = sight.levels[GameMasterUI::kLevelsPerPage];
    EXPECT_TRUE(last.point.has_value()) << "the last button of the page shown";
    EXPECT_TRUE(next.open);
    EXPECT_FALSE(next.point.has_value()) << "the next page's first button is masked";
    EXPECT_TRUE(sight.nextPage.has_value());
}
