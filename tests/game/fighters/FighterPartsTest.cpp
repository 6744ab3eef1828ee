/*
 * Checks the smaller parts that fighters and their displays are put together from: stats worked
 * out from a level and scrolls, a bar that glides to its value, a bar that hides some time after a
 * hit, and an animator behaviour that trades an object for effects. Inputs are set directly on the
 * player's record or on objects made by hand. The two kinds of bar change while the stage runs, so
 * frames or seconds have to pass between an input and its check.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/AutoHideHP.h"
#include "fighters/BarScript.h"
#include "fighters/BeDestroyObject.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace {

using fighter_test::FighterTestStage;

TEST(FighterPartsTest, PlayerStatsComeFromTheLevelTableAndTheScrollsTaken) {
    FighterTestStage stage;
    Player& player = *stage.player;
    GameManagerData& data = *GameManagerData::Instance();
    MyData& record = data.playInfo.MyData;
    record.level = 2;  // row: strength 7, agility 3, vitality 13, energy 11
    record.levelStr = 1;
    record.levelAgi = 2;
    record.levelVit = 3;
    record.levelEng = 4;
    player.CalculatorStat();
    EXPECT_FLOAT_EQ(player.damage, player.tmp_strength + 7 + 1 + 10);
    EXPECT_FLOAT_EQ(player.defense, player.tmp_agility + 3 + 2);
    // Row and scrolls give 13 + 3 = 16 vitality, worth 160 health on top of the flat 100;
    // tmp_vitality adds ten more for each of its own points.
    EXPECT_FLOAT_EQ(player.maxHealth, (player.tmp_vitality + 13 + 3) * 10 + 100);
    EXPECT_FLOAT_EQ(player.maxMana, (player.tmp_energy + 11 + 4) * 5 + 50);

    record.level = 1000;  // no row: the stats stay as they were
    const float strength = player.strength;
    player.CalculatorStat();
    EXPECT_FLOAT_EQ(player.strength, strength);
}

TEST(FighterPartsTest, ABarShowsItsValueOverItsMaximumAndTurnsLowAtAThird) {
    FighterTestStage stage;
    eng::Object* object = stage.world.CreateObject("Bar");
    eng::Image* fill = object->AddComponent<eng::Image>();
    eng::Text* label = object->AddComponent<eng::Text>();
    auto* bar = object->AddComponent<BarScript>();
    bar->content = fill;
    bar->textFill = label;
    bar->lerpSpeed = 10.0f;
    bar->fullColor = eng::Color{0, 1, 0, 1};
    bar->lowColor = eng::Color{1, 0, 0, 1};
    StatTest stat;
    stat.bar = bar;
    stat.Initialize(150.0f);
    stat.SetCurrentVal(37.5f);
    // The fill glides at lerpSpeed, so it gets two seconds to settle on 37.5 / 150 = 0.25. That is
    // under a third, hence the low colour.
    stage.Seconds(2.0f);
    EXPECT_EQ(label->text, "37.5/150");
    EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-3f);
    EXPECT_EQ(fill->color, bar->lowColor);
    stat.SetCurrentVal(500.0f);
    stage.Frames(1);
    EXPECT_EQ(label->text, "150/150") << "clamped to the maximum";
    EXPECT_EQ(fill->color, bar->fullColor);
}

TEST(FighterPartsTest, ABarWithOnlyALabelStillShowsItsValue) {
    FighterTestStage stage;
    eng::Object* object = stage.world.CreateObject("Counter");
    eng::Text* label = object->AddComponent<eng::Text>();
    auto* bar = object->AddComponent<BarScript>();
    // content stays null here, so the bar has to update its label without an image to fill.
    bar->textFill = label;
    StatTest stat;
    stat.bar = bar;
    stat.Initialize(80.0f);
    stat.SetCurrentVal(12.5f);
    stage.Frames(1);
    EXPECT_EQ(label->text, "12.5/80");
}

TEST(FighterPartsTest, AnOverheadBarShowsForAWhileAfterEachHit) {
    FighterTestStage stage;
    eng::Object* bar = stage.world.CreateObject("OverheadBar");
    auto* hide = stage.world.CreateObject("Enemy")->AddComponent<AutoHideHP>();
    hide->obj = bar;
    hide->timehide = 1.0f;
    stage.Frames(1);
    hide->ActiveObj();
    stage.Seconds(0.5f);
    hide->ActiveObj();
    // The hits come at 0 s and 0.5 s. At 1.4 s the first hit's second has run out but the second
    // hit's lasts until 1.5 s; at 1.6 s both are over.
    stage.Seconds(0.9f);
    EXPECT_TRUE(bar->ActiveSelf()) << "the second hit restarted the time";
    stage.Seconds(0.2f);
    EXPECT_FALSE(bar->ActiveSelf());
}

TEST(FighterPartsTest, RemovalLeavesAColumnOfEffectsTwoUnitsApart) {
    FighterTestStage stage;
    eng::Object* effect = stage.world.CreateTemplate("Puff");
    effect->SetTag("Effect");
    eng::Object* owner = stage.world.CreateObject("Owner");
    owner->GetTransform().localPosition = {3.0f, 1.0f, 0.0f};
    auto* animator = owner->AddComponent<eng::Animator>();
    BeDestroyObject removal;
    removal.prefabsEffect = effect;
    removal.countPrefabs = 3;
    removal.OnStateEnter(*animator, {});
    std::vector<float> heights;
    for (eng::Object* copy : stage.world.FindAllWithTag("Effect")) {
        EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, 3.0f);
        heights.push_back(copy->GetTransform().Position().y);
    }
    // The order in which the copies are found is not part of the rule, so the heights are sorted
    // first: the owner's y of 1, then 1 + 2 and 1 + 4.
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<float>{1.0f, 3.0f, 5.0f}));
    eng::Ref<eng::Object> gone = owner;
    stage.Frames(1);
    EXPECT_FALSE(gone);
}

}  // namespace
