/*
 * Hurts, turns and kills fighters on a test stage and compares their bars with the health that is
 * left. An ordinary enemy has a bar of its own as a child object, while a boss drives the single
 * bar of the HUD. Frames run after each change before a bar is read, since the bars follow the
 * fighter as the stage runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "fighters/BarScript.h"
#include "fighters/Characters.h"
#include "screens/BossHealthBar.h"
#include "tests/game/enemies/EnemyTestStage.h"

namespace {

using enemy_test::EnemyTestStage;

// The object must carry a BarScript; the fill is a share, 1 at full health and health / maxHealth
// after a hit.
float Fill(const eng::Object& bar) { return bar.GetComponent<BarScript>()->fillAmount; }

// The bar over an enemy: hidden at full health, shown by a hit with the health left, level
// and unmirrored whichever way the enemy faces, hidden again after a while and with death.
TEST(HealthBars, AHitEnemyShowsItsBarForAWhileTheRightWayRound) {
    EnemyTestStage t;
    Enemy* enemy = t.SpawnEnemy(3.0f);
    ASSERT_NE(enemy, nullptr);
    enemy->canMove = false;
    t.Frames(2);
    // The bar is there from the start and merely inactive, so one pointer serves the whole test.
    eng::Object* bar = enemy->GetObject().FindChild("HealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->ActiveSelf()) << "an unhurt enemy shows no bar";

    enemy->TestDame();
    t.Frames(2);
    ASSERT_TRUE(bar->ActiveSelf());
    // Without a real loss of health, the next check would only compare full with full.
    ASSERT_LT(enemy->health, enemy->maxHealth);
    EXPECT_FLOAT_EQ(Fill(*bar), enemy->health / enemy->maxHealth);
    // This scale includes the parent's, so a mirrored enemy would show up here as a changed sign.
    const glm::vec3 before = bar->GetTransform().LossyScale();
    EXPECT_GT(bar->GetTransform().Position().y, enemy->GetTransform().Position().y + 1.5f) << "over the head";
    enemy->ChangeDirection();
    t.Frames(1);
    EXPECT_EQ(bar->GetTransform().LossyScale(), before) << "turning round neither mirrors nor resizes it";

    t.Seconds(4.0f);
    EXPECT_FALSE(bar->ActiveSelf()) << "hidden a while after the hit";
    // Hit again so that the bar is up before the kill; already hidden, it would pass the last
    // check for the wrong reason.
    enemy->TestDame();
    t.Frames(2);
    EXPECT_TRUE(bar->ActiveSelf());
    enemy->Killer();
    t.Frames(2);
    EXPECT_FALSE(bar->ActiveSelf()) << "no empty bar over a dying enemy";
}

// A boss, a Boss or a plain enemy marked as one, drives the HUD's bar while it lives.
TEST(HealthBars, TheBossBarShowsWhileABossLivesAndFollowsItsHealth) {
    for (const char* name : {"BossKnight", "BossBrute"}) {
        SCOPED_TRACE(name);
        EnemyTestStage t;
        const BossHealthBar* hud = t.world.FindComponent<BossHealthBar>();
        ASSERT_TRUE(hud && hud->bar);
        const eng::Object& bar = *hud->bar;
        t.Frames(1);
        EXPECT_FALSE(bar.ActiveSelf()) << "no boss yet";

        eng::Object* original = t.world.FindTemplate(name);
        ASSERT_NE(original, nullptr);
        eng::Object* boss = t.world.Spawn(*original, glm::vec3(t.Position() + glm::vec2(9.0f, 0.2f), 0.0f));
        // Taken as Characters, the type both kinds of boss share.
        auto* fighter = boss->GetComponent<Characters>();
        EXPECT_EQ(boss->FindChild("HealthBar"), nullptr) << "a boss has the HUD's bar, not one over its head";
        t.Frames(2);
        EXPECT_TRUE(bar.ActiveSelf());
        EXPECT_FLOAT_EQ(Fill(bar), 1.0f);
        fighter->TestDame();
        t.Frames(2);
        ASSERT_LT(fighter->health, fighter->maxHealth);
        EXPECT_FLOAT_EQ(Fill(bar), fighter->health / fighter->maxHealth);
        fighter->Killer();
        t.Frames(2);
        EXPECT_FALSE(bar.ActiveSelf()) << "gone with the boss";
    }
}

}  // namespace
