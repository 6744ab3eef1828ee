#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "core/CameraFollow.h"
#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Characters.h"
#include "screens/GameManagerUI.h"
#include "tests/game/StageTestWorld.h"

namespace {

// A HUD that only counts what the run keeper asks of it.
class CountingHud : public eng::Cloneable<CountingHud, GameManagerUI> {
public:
    // Empty overrides keep the real HUD's start and update from running, as this stage has none of
    // its widgets.
    void Start() override {}
    void Update() override {}
    void RefreshGold() override { ++goldRefreshes; }
    // Folds both arguments into one number: -1 means hidden, which differs from the initial 0 of a
    // HUD never called.
    void RefreshCombo(bool active, int cnt) override { lastCombo = active ? cnt : -1; }
    int goldRefreshes = 0;
    int lastCombo = 0;
};

// An enemy that records being killed instead of dying.
class KilledEnemy : public eng::Cloneable<KilledEnemy, Characters> {
public:
    void Start() override {}
    void Killer() override { ++kills; }
    int kills = 0;
};

class RunKeeperTest : public ::testing::Test {
protected:
    // The gate starts inactive so that its activation can serve as a signal. The camera carries a
    // follower because the finish switches its following off. The frame after the load lets the
    // components start before a test calls them.
    void SetUp() override {
        stage.Load([this](eng::World& w) {
            w.CreateObject("DataManager")->AddComponent<GameManagerData>();
            hud = w.CreateObject("Hud")->AddComponent<CountingHud>();
            eng::Object* camera = w.CreateObject("Main Camera");
            camera->SetTag(eng::Camera::kMainTag);
            camera->AddComponent<eng::Camera>();
            follower = camera->AddComponent<CameraFollow>();
            core = w.CreateObject("GameManagerCore")->AddComponent<GameManagerCore>();
            gate = w.CreateObject("Gate");
            gate->SetActive(false);
            core->gate = gate;
        });
        stage.Frames(1);
    }

    stage_test::StageTestWorld stage;
    GameManagerCore* core = nullptr;
    CountingHud* hud = nullptr;
    CameraFollow* follower = nullptr;
    eng::Object* gate = nullptr;
};

// Each hit restarts the full four seconds. The second check comes 7.8 s after the first hit but
// only 3.9 s after the second, so the combo holds; 0.2 s later it is 4.1 s and the count drops to
// 0.
TEST_F(RunKeeperTest, ComboLapsesFourSecondsOfGameTimeAfterTheLastHit) {
    core->comboCnt = 3;
    core->ResetCombo();
    stage.Seconds(3.9f);
    EXPECT_EQ(core->comboCnt, 3);
    core->comboCnt = 4;
    core->ResetCombo();  // the next hit, 3.9 s after the last one
    stage.Seconds(3.9f);
    EXPECT_EQ(core->comboCnt, 4);
    stage.Seconds(0.2f);
    EXPECT_EQ(core->comboCnt, 0);
    EXPECT_EQ(hud->lastCombo, -1) << "the lapsed combo is hidden";
}

TEST_F(RunKeeperTest, PauseFreezesTheComboTimer) {
    core->comboCnt = 2;
    core->ResetCombo();
    stage.Seconds(1.0f);
    // At scale 0 the 30 s add no game time. The timer stands at 4 - 1 = 3 s, and the 3.1 s after
    // the pause use it up.
    stage.world.GetTime().SetTimeScale(0.0f);
    stage.Seconds(30.0f);
    EXPECT_EQ(core->comboCnt, 2);
    EXPECT_NEAR(core->comboTimer, 3.0f, 0.05f);
    stage.world.GetTime().SetTimeScale(1.0f);
    stage.Seconds(3.1f);
    EXPECT_EQ(core->comboCnt, 0);
}

TEST_F(RunKeeperTest, SlowMotionFinishClimbsInNineStepsThenOpensTheGate) {
    core->BossDied();
    std::vector<float> scales;
    // The frame limit ends the loop if the gate never opens; the expectations below then report
    // it.
    for (int frame = 0; frame < 600 && !gate->ActiveSelf(); ++frame) {
        const float scale = stage.world.GetTime().TimeScale();
        // Records a scale only when it differs from the last one, so a step that lasts many frames
        // counts once. The nine steps run from 0.30 to 0.70, and the jump to 1 makes the tenth
        // entry.
        if (scales.empty() || scales.back() != scale) scales.push_back(scale);
        stage.Frames(1);
    }
    ASSERT_EQ(scales.size(), 10u);
    for (int step = 0; step < 9; ++step) EXPECT_NEAR(scales[step], 0.30f + 0.05f * step, 1e-5f) << step;
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_TRUE(gate->ActiveSelf());
    EXPECT_FALSE(follower->followPlayer) << "the camera glides to the stage centre";
}

TEST_F(RunKeeperTest, SlowMotionStepsLastTwoTenthsOfGameTimeAndTheGateWaitsHalfASecond) {
    // Real time is measured because it goes on at full speed while the game is slowed.
    const double start = stage.world.GetTime().RealTime();
    core->BossDied();
    while (!gate->ActiveSelf() && stage.world.GetTime().RealTime() - start < 20.0) stage.Frames(1);
    // Nine waits of 0.2 s at scales 0.30..0.70, then 0.5 s at scale 1, in real time.
    double expected = 0.5;
    // A wait in game time lasts longer in real time by 1 / scale: the first takes 0.2 / 0.30 =
    // 0.667 s, the last 0.2 / 0.70 = 0.286 s. With the half second at the end the total is about
    // 4.37 s.
    for (int step = 0; step < 9; ++step) expected += 0.2 / (0.30 + 0.05 * step);
    EXPECT_NEAR(stage.world.GetTime().RealTime() - start, expected, 0.1);
}

TEST_F(RunKeeperTest, SpawnItemMakesTheTemplateOfItsTypeAboveThePoint) {
    const char* names[] = {"Coin", "PotionHP", "PotionMP", "Scroll"};
    // Pointers to the keeper's template slots, in the order of the item type numbers; the names
    // above must keep the same order, as both are indexed by type.
    eng::Ref<eng::Object>* slots[] = {&core->prefabsCoin, &core->prefabsHP, &core->prefabsMP, &core->prefabsIncrease};
    for (int type = 0; type < 4; ++type) *slots[type] = stage.world.CreateTemplate(names[type]);

    for (int type = 0; type < 4; ++type) {
        const std::size_t before = stage.world.ObjectCount();
        core->SpawnItem({2.0f, 1.0f}, type);
        ASSERT_EQ(stage.world.ObjectCount(), before + 1) << type;
        eng::Object* copy = stage.world.Find(names[type]);
        ASSERT_NE(copy, nullptr) << type;
        // The item appears 3 units above the given point: y 1 becomes 4.
        EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(2.0f, 4.0f, 0.0f));
    }
    // The first number past each end of the valid types 0 to 3; neither may create an object.
    for (int type : {4, -1}) {
        const std::size_t before = stage.world.ObjectCount();
        core->SpawnItem({0.0f, 0.0f}, type);
        EXPECT_EQ(stage.world.ObjectCount(), before) << type;
    }
}

TEST_F(RunKeeperTest, GoldOverTheLimitOfOneCallIsRefusedButTheHudStillRefreshes) {
    GameManagerData& data = *GameManagerData::Instance();
    const int gold = data.GetGold();
    // The amount is refused as a whole, not cut down to the limit. Gold is compared with its
    // starting value, so the test does not depend on what a new record holds.
    core->AddGold(6001);
    EXPECT_EQ(data.GetGold(), gold);
    EXPECT_EQ(hud->goldRefreshes, 1);
    core->AddGold(25);
    EXPECT_EQ(data.GetGold(), gold + 25);
    EXPECT_EQ(hud->goldRefreshes, 2);
}

TEST_F(RunKeeperTest, LevelUpRaisesThePlayersLevelAndSavesIt) {
    GameManagerData& data = *GameManagerData::Instance();
    const int level = data.GetLevel(4);
    // Removed first, so that finding the file afterwards proves that this call wrote it.
    std::filesystem::remove(stage.DataDir() / "kzyumy0u");
    core->LevelUp();
    EXPECT_EQ(data.GetLevel(4), level + 1);
    EXPECT_TRUE(std::filesystem::exists(stage.DataDir() / "kzyumy0u"));
}

TEST_F(RunKeeperTest, KillAllEnemyKillsEveryEnemyAndKeyTDoesItInADebugRun) {
    std::vector<KilledEnemy*> enemies;
    for (int i = 0; i < 3; ++i) {
        eng::Object* enemy = stage.world.CreateObject("Enemy");
        // Two objects tagged Enemy and one tagged Boss, all with the same component, so that only
        // the tag can make the difference.
        enemy->SetTag(i < 2 ? "Enemy" : "Boss");
        enemies.push_back(enemy->AddComponent<KilledEnemy>());
    }
    core->KillAllEnemy();
    EXPECT_EQ(enemies[0]->kills, 1);
    EXPECT_EQ(enemies[1]->kills, 1);
    EXPECT_EQ(enemies[2]->kills, 0) << "only objects tagged Enemy";
    stage.PressKey(SDL_SCANCODE_T);
    EXPECT_EQ(enemies[0]->kills, 1) << "the key is for --debug runs";
    stage.Services().SetDebug(true);
    stage.PressKey(SDL_SCANCODE_T);
    // One kill from the direct call and one from the key in debug mode; the earlier key press
    // added none.
    EXPECT_EQ(enemies[0]->kills, 2);
}

TEST_F(RunKeeperTest, DestroyYourSelfRemovesTheObjectAfterItsDelayInGameTime) {
    eng::Object* arrow = stage.world.CreateObject("Arrow");
    // The reference turns false once the object is destroyed, whereas the raw pointer could no
    // longer be used to find out.
    eng::Ref<eng::Object> watched = arrow;
    core->StartRoutine(core->DestroyYourSelf(arrow, 1.0f));
    // At half speed the 1 s delay takes 2 s: after 1.9 s only 0.95 s of game time have passed,
    // after 2.1 s it is 1.05 s.
    stage.world.GetTime().SetTimeScale(0.5f);
    stage.Seconds(1.9f);
    EXPECT_TRUE(watched);
    stage.Seconds(0.2f);
    EXPECT_FALSE(watched);
}

// The theme picked on the menu colours the stage; snow falls only in winter.
class ThemeTest : public ::testing::TestWithParam<int> {};

// Values outside 0 to 3 fall back to theme 0, so the stored 4 and -1 must look just like 0,
// without snow.
TEST_P(ThemeTest, ColorChangeAppliesTheChosenThemeAndFallsBackForUnknownOnes) {
    const int stored = GetParam();
    const int applied = stored >= 0 && stored < 4 ? stored : 0;
    stage_test::StageTestWorld stage;
    stage.Services().Preferences().SetInt("BGchoise", stored);
    eng::Camera* camera = nullptr;
    eng::SpriteRenderer *bg = nullptr, *grass = nullptr, *ground = nullptr;
    eng::Object* snow = nullptr;
    // Makes every index a different red, so a colour taken from the wrong list or theme shows up.
    // With theme 2 the camera gets index 2, the background 6, the grass 10 and the ground 14.
    const auto color = [](int i) { return eng::Color{0.1f * i, 0.2f, 0.3f, 1.0f}; };
    stage.Load([&](eng::World& w) {
        eng::Object* view = w.CreateObject("Main Camera");
        view->SetTag(eng::Camera::kMainTag);
        camera = view->AddComponent<eng::Camera>();
        auto* core = w.CreateObject("GameManagerCore")->AddComponent<GameManagerCore>();
        for (int i = 0; i < 4; ++i) {
            core->colorCamera.push_back(color(i));
            core->colorBG.push_back(color(i + 4));
            core->colorGrass.push_back(color(i + 8));
            core->colorGround.push_back(color(i + 12));
        }
        eng::Object* hills = w.CreateObject("Hills");
        // The renderer sits on a child while the keeper is given the parent, so the tint has to
        // reach down the hierarchy.
        bg = w.CreateObject("Tile", hills)->AddComponent<eng::SpriteRenderer>();
        core->oBG.emplace_back(hills);
        eng::Object* tufts = w.CreateObject("Grass");
        grass = tufts->AddComponent<eng::SpriteRenderer>();
        core->oGrass = tufts;
        eng::Object* strip = w.CreateObject("Ground");
        ground = strip->AddComponent<eng::SpriteRenderer>();
        core->oGround.emplace_back(strip);
        snow = w.CreateObject("Snow");
        core->effectSnow = snow;
    });
    stage.Frames(1);
    EXPECT_EQ(camera->backgroundColor, color(applied));
    EXPECT_EQ(bg->color, color(applied + 4)) << "pictures inside a background object are tinted too";
    EXPECT_EQ(grass->color, color(applied + 8));
    EXPECT_EQ(ground->color, color(applied + 12));
    EXPECT_EQ(snow->ActiveSelf(), applied == 1);
}

INSTANTIATE_TEST_SUITE_P(StoredThemes, ThemeTest, ::testing::Values(0, 1, 2, 3, 4, -1));

}  // namespace
