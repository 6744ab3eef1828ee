/*
 * Checks what a hit does to a fighter: health lost, number shown, sound, combo, sparks and death.
 * Most tests start TakeDame directly on the player or on a Dummy, while the swing and slide tests
 * go through key presses and collisions. Results are read from the fighter and from the stage's
 * event log. Each test, and each case in a table, builds its own stage, so events and combo start
 * afresh.
 */
#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "core/GameManagerCore.h"
#include "engine/render/Stickman.h"
#include "fighters/ElementDame.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace {

using fighter_test::Dummy;
using fighter_test::FighterTestStage;

// An enemy stand-in on the enemies' layer, with its stats worked out as at first run.
Dummy& SpawnDummy(FighterTestStage& stage, glm::vec2 at) {
    eng::Object* object = stage.world.CreateObject("Dummy");
    object->SetTag("Enemy");
    object->SetLayer(fighter_test::kEnemyLayer);
    object->GetTransform().localPosition = glm::vec3(at, 0.0f);
    object->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0.0f);
    object->AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 2.0f});
    auto* dummy = object->AddComponent<Dummy>();
    // The stats are worked out in this frame, so a test has to override them, as with defense,
    // after this function returns.
    stage.Frames(1);
    return *dummy;
}

// Rolls for the next hit: the critical draw, the spread k, the text's scatter, then which
// of the three hit sounds plays (the second).
void ScriptRoll(FighterTestStage& stage, bool crit, int k) {
    // The numbers are handed out in the order they are drawn, so a new draw inside TakeDame would
    // shift all those after it. A draw of 0.95 makes the hit critical and 0.5 does not.
    stage.world.GetRandom().Script({crit ? 0.95 : 0.5, static_cast<double>(k), 0.0, 0.0, 2.0});
}

// In the first case 10 - 2 - 20 is -12, so the floor of 5 applies. The fifth gives 30.5 + 1 - 4 =
// 27.5. The last gives 30 + 3 - 0 = 33: a critical hit has the higher floor of 8 but does not
// multiply the damage. The text has a minus when the player is hit and an exclamation mark when
// the hit is critical.
TEST(FighterDamageTest, HitsBelowTheDefenceStillTakeFiveOrEightAndTheTextTellsWhoWasHit) {
    struct Case {
        bool onPlayer;
        bool crit;
        int k;
        float damage;
        float defense;
        const char* text;
        float taken;
    };
    const Case cases[] = {
        {true, false, -2, 10.0f, 20.0f, "-5", 5.0f},    // floor of a normal hit
        {false, false, 1, 10.0f, 20.0f, "5", 5.0f},
        {true, true, 4, 10.0f, 20.0f, "-8!", 8.0f},     // floor of a critical hit
        {false, true, 3, 10.0f, 20.0f, "8!", 8.0f},
        {false, false, 1, 30.5f, 4.0f, "27.5", 27.5f},  // above the floor: damage + k - defence
        {true, true, 3, 30.0f, 0.0f, "-33!", 33.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FighterTestStage stage;
        Characters& target = c.onPlayer ? static_cast<Characters&>(*stage.player) : SpawnDummy(stage, {0.0f, 12.0f});
        target.defense = c.defense;
        const float before = target.health;
        ScriptRoll(stage, c.crit, c.k);
        target.StartRoutine(target.TakeDame(c.damage));
        stage.Frames(1);
        EXPECT_FLOAT_EQ(before - target.health, c.taken);
        const auto texts = stage.Events("floating_text");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back()["text"], c.text);
        EXPECT_EQ(texts.back()["crit"], c.crit);
        EXPECT_FLOAT_EQ(texts.back()["size"].get<float>(), c.crit ? 0.6f : 0.7f);
        EXPECT_EQ(stage.Events("sound_played").back()["name"], std::string(c.crit ? "SwordHitCrit" : "SwordHit2"));
    }
}

// The targets stand 1.2 and 6 units to the side. The swing plays out over a full second, yet the
// near one may lose just one hit's worth of health.
TEST(FighterDamageTest, ASwingHitsAnEnemyInReachOnceWithThePlayersDamage) {
    FighterTestStage stage;
    Player& player = *stage.player;
    Dummy& near = SpawnDummy(stage, stage.Position() + glm::vec2(1.2f, 1.0f));
    Dummy& far = SpawnDummy(stage, stage.Position() + glm::vec2(6.0f, 1.0f));
    const float nearHealth = near.health, farHealth = far.health;
    ScriptRoll(stage, false, 0);
    stage.PressKey(SDL_SCANCODE_X);
    stage.Seconds(1.0f);
    // The spread is scripted as 0, leaving damage minus defence with the normal floor of 5.
    EXPECT_FLOAT_EQ(nearHealth - near.health, std::max(player.damage - near.defense, 5.0f));
    EXPECT_EQ(far.health, farHealth) << "out of reach";
    ASSERT_FALSE(stage.Texts().empty());
    EXPECT_NE(stage.Texts().back().front(), '-') << "an enemy's damage has no prefix";
    EXPECT_EQ(GameManagerCore::Instance()->comboCnt, 1);
}

// No frame passes between the calls and the checks, so the combo has to rise in the part of
// TakeDame that runs as soon as the routine starts. The hit on the player neither adds to the
// combo nor resets it.
TEST(FighterDamageTest, HitsOnEnemiesRaiseTheComboAndHitsOnThePlayerDoNot) {
    FighterTestStage stage;
    Dummy& enemy = SpawnDummy(stage, {0.0f, 12.0f});
    GameManagerCore& core = *GameManagerCore::Instance();
    enemy.StartRoutine(enemy.TakeDame(10.0f));
    enemy.StartRoutine(enemy.TakeDame(10.0f));
    EXPECT_EQ(core.comboCnt, 2) << "two hits in one step count twice";
    stage.player->StartRoutine(stage.player->TakeDame(10.0f));
    EXPECT_EQ(core.comboCnt, 2);
    EXPECT_EQ(stage.Texts().size(), 3u) << "every hit shows its own number";
}

TEST(FighterDamageTest, TheSlideEvadesWeaponsAndSpendsElements) {
    FighterTestStage stage;
    Player& player = *stage.player;
    const float health = player.health;
    // Both hazards wait far away at x = 200 until the slide has begun. The blade's damage is held
    // by the Dummy on its parent, the fire's by its own ElementDame.
    eng::Object* blade = stage.Hazard("Weapon", {200.0f, 0.0f});
    eng::Object* attacker = stage.world.CreateObject("Attacker");
    attacker->AddComponent<Dummy>()->damage = 40.0f;
    blade->SetParent(attacker);
    eng::Object* fire = stage.Hazard("Element", {200.0f, 0.0f});
    fire->AddComponent<ElementDame>()->damage = 40.0f;
    stage.Frames(1);

    stage.PressKey(SDL_SCANCODE_Z);
    ASSERT_TRUE(player.isSlide);
    const glm::vec2 here = stage.Position() + glm::vec2(0.0f, 1.0f);
    blade->GetTransform().SetPosition(glm::vec3(here, 0.0f));
    fire->GetTransform().SetPosition(glm::vec3(here, 0.0f));
    stage.Frames(3);
    // Checked again after the three frames, because a slide that had already ended would make the
    // evasion results meaningless.
    ASSERT_TRUE(player.isSlide);
    // Two texts after three frames of overlap: each hazard is evaded once, not once per frame.
    EXPECT_EQ(stage.Texts(), (std::vector<std::string>{"EVASION", "EVASION"}));
    EXPECT_EQ(player.health, health);
    EXPECT_EQ(blade->Tag(), "Weapon") << "a weapon stays dangerous";
    EXPECT_EQ(fire->Tag(), "Untagged") << "an element is spent";

    // Once the slide is over, the same hazards come again: only the weapon hurts.
    stage.Seconds(1.0f);
    ASSERT_FALSE(player.isSlide);
    // Moving the hazards away and back makes the second meeting a new contact. The fire lost its
    // tag during the slide, so the blade alone adds a third text.
    for (eng::Object* hazard : {blade, fire}) hazard->GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
    stage.Frames(2);
    for (eng::Object* hazard : {blade, fire}) hazard->GetTransform().SetPosition(glm::vec3(stage.Position() + glm::vec2(0, 1), 0));
    stage.Frames(2);
    EXPECT_LT(player.health, health);
    EXPECT_EQ(stage.Texts().size(), 3u);
    EXPECT_EQ(stage.Texts().back().front(), '-');
}

TEST(FighterDamageTest, ASurvivedHitShowsSparksOnlyWhenTheFighterHasThem) {
    struct Case {
        bool hasHit;
        bool hasBossHit;
        bool isBoss;
        const char* shown;  // the template whose copy appears, or nothing
    };
    // The last row is the subtle one: a boss that has BossSpark but no Spark shows nothing.
    // prefabsHit decides whether there are sparks at all, and isBoss then picks which of the two
    // appears.
    const Case cases[] = {
        {true, true, false, "Spark"},     {false, true, false, nullptr},
        {true, true, true, "BossSpark"},  {false, true, true, nullptr},
    };
    for (const Case& c : cases) {
        FighterTestStage stage;
        Dummy& enemy = SpawnDummy(stage, {0.0f, 12.0f});
        if (c.hasHit) enemy.prefabsHit = stage.world.CreateTemplate("Spark");
        if (c.hasBossHit) enemy.prefabsHit2 = stage.world.CreateTemplate("BossSpark");
        enemy.isBoss = c.isBoss;
        enemy.StartRoutine(enemy.TakeDame(10.0f));
        std::vector<std::string> sparks;
        for (const auto& line : stage.Events("spawned"))
            if (line["template"] == "Spark" || line["template"] == "BossSpark") sparks.push_back(line["template"]);
        EXPECT_EQ(sparks, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{})
            << c.hasHit << c.isBoss;
        if (!c.shown) continue;
        // The copy is the newest child of the fighter, hence the last in the list.
        eng::Object* effect = enemy.GetObject().Children().back();
        EXPECT_EQ(effect->Name(), c.shown) << "the sparks ride on the fighter";
    }
}

TEST(FighterDamageTest, AnElementOnAnEnemyDoesNothing) {
    FighterTestStage stage;
    Dummy& enemy = SpawnDummy(stage, {0.0f, 12.0f});
    eng::Object* fire = stage.Hazard("Element", {0.0f, 12.0f});
    fire->SetLayer(12);  // the player's weapons' layer, which meets enemies
    fire->AddComponent<ElementDame>()->damage = 40.0f;
    const float health = enemy.health;
    stage.Frames(3);
    EXPECT_EQ(enemy.health, health);
    EXPECT_EQ(fire->Tag(), "Element");
}

// The waits add up to 4.8, 5.6 and 5.8 seconds after the kill, which places the removal between
// the last two.
TEST(FighterDamageTest, AKilledEnemyFallsOnTheDeadLayerAndGoesAfterFiveSecondsSeven) {
    FighterTestStage stage;
    Dummy& enemy = SpawnDummy(stage, {0.0f, 12.0f});
    // The reference turns false once the object is destroyed, so it can still be tested at the
    // end, when enemy and figure may no longer be touched.
    eng::Ref<eng::Object> body = &enemy.GetObject();
    enemy.Killer();
    EXPECT_EQ(body->Layer(), Characters::kDeadLayer);
    EXPECT_EQ(enemy.health, 0.0f);
    enemy.Killer();
    EXPECT_EQ(enemy.deaths, 1) << "a fighter already falling is not killed again";
    // Added after the kill but before the fade starts; the fade must therefore look up skin when
    // it begins, not at the moment of death.
    auto* figure = body->AddComponent<eng::Stickman>();
    enemy.skin = {figure};
    stage.Seconds(4.8f);
    EXPECT_LE(figure->color.a, 0.05f) << "faded out two seconds after the fade began";
    stage.Seconds(0.8f);
    EXPECT_TRUE(body) << "still there until five seconds seven";
    stage.Seconds(0.2f);
    EXPECT_FALSE(body);
}

TEST(FighterDamageTest, ThePlayersDeathEndsTheGameOnce) {
    FighterTestStage stage;
    Player& player = *stage.player;
    stage.Body().SetVelocity({6.0f, 0.0f});
    player.Killer();
    stage.Frames(2);
    GM_CORE& core = *GM_CORE::Instance();
    EXPECT_EQ(core.CurrentStatus(), GM_CORE::GameStatus::GameOver);
    EXPECT_EQ(stage.Body().Velocity().x, 0.0f);
    EXPECT_EQ(player.GetObject().Layer(), Characters::kDeadLayer);

    // Paused serves as a marker that a second report of game over would overwrite. Six seconds is
    // also longer than an enemy's body lasts, so the final check shows that the player's is not
    // removed.
    core.SetStatus(GM_CORE::GameStatus::Paused);
    stage.Seconds(6.0f);
    EXPECT_EQ(core.CurrentStatus(), GM_CORE::GameStatus::Paused) << "game over is reported once";
    EXPECT_TRUE(Player::Instance()) << "the player's body stays, faded";
}

}  // namespace
