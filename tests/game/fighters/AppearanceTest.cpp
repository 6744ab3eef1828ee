/*
 * Checks how a figure is dressed from the player's record: hat, weapon, glove effect, skin colour
 * and labels. The fixture registers a small scene, and Start loads it, replaces the item lists,
 * lets the test edit the record and runs one frame, in which GameManagerTAM puts the equipment on.
 * Edits to the record therefore have to be made between loading and that first frame. The last
 * test repeats the check on the main stage, where the record travels through the save file.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"
#include "scenes/SceneCommon.h"
#include "tests/game/GameTestWorld.h"
#include "tests/game/StageTestWorld.h"

namespace {

// Glove n is child n of an effect point, so the expected lists in the tests have this many
// entries.
constexpr int kGloves = 4;

// A figure as the scenes wire it: a hat, a sword and a spear whose effect points hold one
// glove effect each, two tinted meshes; three hats, three swords and two spears to wear.
class Appearance : public ::testing::Test {
protected:
    // The scene function captures the fixture and runs at each load, so tam points at the newest
    // figure after a second Start. A pointer into the figure taken before that load must not be
    // used afterwards.
    Appearance() {
        t.world.RegisterScene("Dress", [this](eng::World& w) {
            AddSceneCommon(w);
            eng::Object* figure = w.CreateObject("Figure");
            tam = figure->AddComponent<GameManagerTAM>();
            tam->partHAT = w.CreateObject("Hat", figure)->AddComponent<eng::SpriteRenderer>();
            tam->partWEA = Weapon(w, *figure, "Sword");
            tam->partSpear = Weapon(w, *figure, "Spear");
            for (int i = 0; i < 2; ++i) tam->skinColor.push_back(w.CreateObject("Mesh", figure)->AddComponent<eng::Stickman>());
            // Read while the scene is being built, so a change to withLabels takes effect at the
            // next Start.
            if (withLabels) {
                tam->goldText = w.CreateObject("Gold")->AddComponent<eng::Text>();
                tam->viewText = w.CreateObject("View")->AddComponent<eng::Text>();
            }
        });
    }

    // The order of creation matters: the picture becomes child 0 and the effect point child 1, and
    // Picture and EffectPoint look them up by those positions.
    static eng::Object* Weapon(eng::World& w, eng::Object& figure, const std::string& name) {
        eng::Object* weapon = w.CreateObject(name, &figure);
        w.CreateObject("Picture", weapon)->AddComponent<eng::SpriteRenderer>();
        eng::Object* point = w.CreateObject("Effect", weapon);
        for (int i = 0; i < kGloves; ++i) {
            auto* effect = w.CreateObject("Glove" + std::to_string(i), point)->AddComponent<eng::ParticleSystem>();
            effect->settings.shape.scale = {0.5f, 0.5f};  // each effect's own authored scale
        }
        return weapon;
    }

    // Gives each index its own values, so a wrong pick shows up in the numbers. Item 2 gets
    // position (0.2, 0.4), angle 20 and size (3, 4); item 0 gets size (1, 2).
    static std::vector<CreateItems> Items(const std::string& kind, int count) {
        std::vector<CreateItems> items(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            items[i].index = i;
            items[i].image = kind + std::to_string(i) + ".svg";
            items[i].posEffect = {0.1f * i, 0.2f * i, 10.0f * i};
            items[i].sizeEffect = {1.0f + i, 2.0f + i};
        }
        return items;
    }

    // Loads the scene with the record that `dress` sets up, and lets the figure first run.
    void Start(void (*dress)(GameManagerData&)) {
        // Loading comes first, since the record is fetched from the loaded scene's instance. The
        // lists and the edits follow before the frame, because the figure reads them on its first
        // run. As dress is a plain function pointer, the lambdas passed in cannot capture
        // anything.
        t.world.LoadSceneNow("Dress");
        GameManagerData& data = *GameManagerData::Instance();
        data.itemHats = Items("hat", 3);
        data.itemWeas = Items("sword", 3);
        data.itemWeaSpears = Items("spear", 2);
        if (dress) dress(data);
        t.Frames(1);
    }

    eng::Object& EffectPoint(eng::Object& weapon) { return *weapon.Child(1); }
    std::vector<bool> GlovesShown(eng::Object& weapon) {
        std::vector<bool> shown;
        // Reads each glove's own flag, which does not depend on whether the weapon above it is
        // shown.
        for (eng::Object* glove : EffectPoint(weapon).Children()) shown.push_back(glove->ActiveSelf());
        return shown;
    }
    glm::vec2 GloveScale(eng::Object& weapon, int glove) {
        return EffectPoint(weapon).Child(glove)->GetComponent<eng::ParticleSystem>()->settings.shape.scale;
    }
    std::string Picture(eng::Object& weapon) { return weapon.Child(0)->GetComponent<eng::SpriteRenderer>()->sprite; }

    game_test::GameTestWorld t;
    GameManagerTAM* tam = nullptr;
    bool withLabels = true;
};

// The key must be absent at the start, or a stored 0 would prove nothing. The fallback of -1
// likewise tells a stored 0 from no value.
TEST_F(Appearance, FirstStartStoresTheDayThemeAndWritesTheRecord) {
    ASSERT_FALSE(t.Services().Preferences().HasKey(GameManagerTAM::kThemeKey));
    Start(nullptr);
    EXPECT_TRUE(t.Services().Preferences().HasKey(GameManagerTAM::kThemeKey));
    EXPECT_EQ(t.Services().Preferences().GetInt(GameManagerTAM::kThemeKey, -1), 0);
    ASSERT_FALSE(t.Events("save_written").empty());

    // The check writes the record whether or not anything changed.
    const std::size_t writes = t.Events("save_written").size();
    tam->CheckData();
    EXPECT_EQ(t.Events("save_written").size(), writes + 1);

    // A theme already chosen is kept.
    t.Services().Preferences().SetInt(GameManagerTAM::kThemeKey, 3);
    Start(nullptr);
    EXPECT_EQ(t.Services().Preferences().GetInt(GameManagerTAM::kThemeKey), 3);
}

// Slots used here: 0 hat, 2 sword, 4 glove, 6 spear. Slot 9, which chooses the spearman, is left
// alone, so the sword is the weapon shown.
TEST_F(Appearance, TheSwordsmanWearsHisSwordWithTheGloveScaledByIt) {
    Start([](GameManagerData& data) {
        data.SetEquip(0, 1);  // hat 1
        data.SetEquip(2, 2);  // sword 2
        data.SetEquip(4, 3);  // glove 3
        data.SetEquip(6, 1);  // a spear is equipped too, but not shown
    });
    eng::Object& sword = *tam->partWEA;
    EXPECT_EQ(tam->partHAT->sprite, "hat1.svg");
    EXPECT_TRUE(sword.ActiveSelf());
    EXPECT_FALSE(tam->partSpear->ActiveSelf());
    EXPECT_EQ(Picture(sword), "sword2.svg");
    EXPECT_EQ(GlovesShown(sword), (std::vector<bool>{false, false, false, true}));
    // Sword 2 has size (1 + 2, 2 + 2), which replaces the glove's authored 0.5. The effect point
    // takes its position and angle from the same item.
    EXPECT_EQ(GloveScale(sword, 3), glm::vec2(3.0f, 4.0f));
    const eng::Transform& point = EffectPoint(sword).GetTransform();
    EXPECT_FLOAT_EQ(point.localPosition.x, 0.2f);
    EXPECT_FLOAT_EQ(point.localPosition.y, 0.4f);
    EXPECT_NEAR(point.LocalAngle(), 20.0f, 1e-3f);
}

TEST_F(Appearance, TheSpearmanWearsTheSpearAndGloveZeroKeepsItsOwnScale) {
    Start([](GameManagerData& data) {
        data.SetEquip(9, 1);  // the spearman
        data.SetEquip(6, 1);  // spear 1
        data.SetEquip(2, 2);
        data.SetEquip(4, 0);  // glove 0
    });
    eng::Object& spear = *tam->partSpear;
    EXPECT_FALSE(tam->partWEA->ActiveSelf());
    EXPECT_TRUE(spear.ActiveSelf());
    EXPECT_EQ(Picture(spear), "spear1.svg");
    EXPECT_EQ(GlovesShown(spear), (std::vector<bool>{true, false, false, false}));
    // Spear 1 would give (2, 3), so the authored 0.5 shows that glove 0 is left out of the
    // scaling.
    EXPECT_EQ(GloveScale(spear, 0), glm::vec2(0.5f));

    // The shop's try-on of another glove on the spear: sized by the weapon passed in.
    const GameManagerData& data = *GameManagerData::Instance();
    // The first argument, 1, selects the spear and the last selects the glove. Spear 1 is still
    // worn and has size (2, 3), so the expected (1, 2) can come only from item 0, the one passed
    // in.
    tam->SetEffect(1, data.itemWeaSpears[0], 2);
    EXPECT_EQ(GlovesShown(spear), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(GloveScale(spear, 2), glm::vec2(1.0f, 2.0f));
}

// Three hats and three swords end at index 2, so 7 and 40 lie past the end and both pictures stay
// empty. The colour index is stored as given, 99, although the meshes keep their ink colour.
TEST_F(Appearance, IndexesTheListsDoNotHoldLeaveTheFigureAsBuilt) {
    Start([](GameManagerData& data) {
        data.SetEquip(0, 7);
        data.SetEquip(2, 40);
        data.SetEquip(8, 99);
    });
    EXPECT_EQ(tam->partHAT->sprite, "");
    EXPECT_EQ(Picture(*tam->partWEA), "");
    EXPECT_EQ(tam->skinColor[0]->color, eng::Stickman::kInk);
    EXPECT_EQ(tam->colorIndex, 99);
}

TEST_F(Appearance, APreviewedColourIsNotSavedAndTheNextStartShowsTheSavedOne) {
    Start([](GameManagerData& data) { data.SetEquip(8, 2); });
    const std::vector<eng::Color> colours = GameManagerData::Instance()->colorList;  // outlives the scene
    ASSERT_GT(colours.size(), 4u);
    EXPECT_EQ(tam->skinColor[1]->color, colours[2]);
    // A preview changes the meshes and colorIndex but leaves slot 8 of the record at 2, which is
    // why the reload below brings back colour 2.
    tam->ChangeColor(4);
    EXPECT_EQ(tam->colorIndex, 4);
    EXPECT_EQ(tam->skinColor[0]->color, colours[4]);
    EXPECT_EQ(GameManagerData::Instance()->GetEquip(8), 2);

    // Nothing is edited this time. Slot 8 was set before the first run, whose check wrote it to
    // the file, so the 2 has to come from there.
    Start(nullptr);  // the record is read again from the save file
    EXPECT_EQ(GameManagerData::Instance()->GetEquip(8), 2);
    EXPECT_EQ(tam->skinColor[0]->color, colours[2]);
}

TEST_F(Appearance, LabelsShowGoldAndViewCoinsAndAreOptional) {
    Start([](GameManagerData& data) {
        data.playInfo.MyData.gold = 1234;
        data.playInfo.MyData.view = 3;
    });
    EXPECT_EQ(tam->goldText->text, "1234");
    EXPECT_EQ(tam->viewText->text, "3/10");

    // Without labels both pointers are empty. The two calls at the end have no expectation of
    // their own: the test passes if they return.
    withLabels = false;
    Start(nullptr);
    EXPECT_FALSE(tam->goldText);
    tam->SetTextView();
    tam->SetTextGold();
}

}  // namespace

namespace {

// The stage's fighter is dressed by the same means: what the record says the player wears.
TEST(StageAppearance, TheFighterOnTheStageWearsWhatThePlayerEquipped) {
    // The stage is loaded twice: once to get a record to edit, and again so that the fighter is
    // built from the edited one. WriteData must come between the two, because loading reads the
    // record from the file.
    stage_test::StageTestWorld stage;
    stage.LoadMain();
    GameManagerData& data = *GameManagerData::Instance();
    // Hat 3 needs at least four hats and spear 2 at least three spears; with shorter lists the
    // lookups below would run past the end.
    ASSERT_GT(data.itemHats.size(), 3u);
    ASSERT_GT(data.itemWeaSpears.size(), 2u);
    data.SetEquip(0, 3);
    data.SetEquip(9, 1);
    data.SetEquip(6, 2);
    data.SetEquip(4, 1);
    data.SetEquip(8, 5);
    data.WriteData();
    stage.LoadMain();
    stage.Frames(2);

    // Fetched again after the reload, since the earlier reference belongs to the scene that was
    // replaced.
    const GameManagerData& now = *GameManagerData::Instance();
    eng::Object* player = stage.world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->FindChild("Hat")->GetComponent<eng::SpriteRenderer>()->sprite, now.itemHats[3].image);
    eng::Object* spear = player->FindChild("Spear");
    ASSERT_NE(spear, nullptr);
    EXPECT_TRUE(spear->ActiveSelf());
    EXPECT_EQ(spear->Child(0)->GetComponent<eng::SpriteRenderer>()->sprite, now.itemWeaSpears[2].image);
    EXPECT_TRUE(spear->Child(1)->Child(1)->ActiveSelf()) << "glove 1's effect";
    // Here the colour is checked on the player object's own Stickman, not on child meshes as in
    // the fixture.
    EXPECT_EQ(player->GetComponent<eng::Stickman>()->color, now.colorList[5]);
}

}  // namespace
