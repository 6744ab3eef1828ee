/*
 * Checks how GameManagerAudio looks sounds up by name, what it logs when nothing matches, and that
 * the first registry outlives a scene load while a later one removes itself. The registry is
 * reached through its static Instance, so a test must not leave two of them competing.
 * MakeRegistry therefore clears away one registry before it spawns the configured one, and each
 * test has its own world.
 */
#include <gtest/gtest.h>

#include "data/GameManagerAudio.h"
#include "engine/core/Log.h"
#include "tests/game/GameTestWorld.h"

namespace {

GameManagerAudio* MakeRegistry(eng::World& world, std::initializer_list<const char*> names) {
    auto* registry = world.CreateObject("GameManager")->AddComponent<GameManagerAudio>();
    // Awake ran with an empty list; a registry is configured before it wakes in real scenes,
    // so build one the same way through a template spawn.
    (void)registry;
    // The sounds go onto a template, so the spawned copy already has its list when it wakes. The
    // live registry is destroyed and a frame is run before the spawn, because a registry that
    // wakes beside an existing one removes its own object.
    eng::Object* templ = world.CreateTemplate("Registry");
    auto* configured = templ->AddComponent<GameManagerAudio>();
    for (const char* name : names) {
        Sound sound;
        sound.name = name;
        configured->sounds.push_back(sound);
    }
    world.Destroy(&registry->GetObject());
    world.Frame(1.0f / 60.0f);
    return world.Spawn(*templ, {0, 0, 0})->GetComponent<GameManagerAudio>();
}

TEST(SoundRegistry, FindsTheFirstNameContainingTheRequest) {
    game_test::GameTestWorld t;
    GameManagerAudio* audio = MakeRegistry(t.world, {"SwordHit1", "SwordHitCrit"});
    ASSERT_EQ(GameManagerAudio::Instance(), audio);
    // "SwordHit" is part of both names and the earlier entry wins, while "Crit" is only in the
    // second. Each source therefore ends with one play.
    audio->Play("SwordHit");
    audio->Play("Crit");
    EXPECT_EQ(audio->sounds[0].source->PlayCount(), 1);
    EXPECT_EQ(audio->sounds[1].source->PlayCount(), 1);
    audio->ControlVolum("Crit", 0.25f);
    EXPECT_FLOAT_EQ(audio->DefaultValue("SwordHitCrit"), 0.25f);
    EXPECT_FLOAT_EQ(audio->DefaultValue("SwordHit1"), 0.7f);
    audio->Pause("SwordHit1");
    EXPECT_TRUE(audio->sounds[0].source->IsPaused());
}

TEST(SoundRegistry, AMissingNameLogsTheWarningWithoutASpaceBeforeMissing) {
    game_test::GameTestWorld t;
    GameManagerAudio* audio = MakeRegistry(t.world, {"CoinHit"});
    eng::LogCapture log;
    audio->Play("Thunder");
    EXPECT_FLOAT_EQ(audio->DefaultValue("Thunder"), 0.0f);
    // Two lines are expected because Play and DefaultValue each look up the unknown name;
    // DefaultValue also returns 0.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Sound: ThunderMissing");
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Warning);
}

TEST(SoundRegistry, ASecondRegistryRemovesItsOwnObjectAndTheFirstKeepsPlaying) {
    game_test::GameTestWorld t;
    t.world.RegisterScene("A", [](eng::World& w) {
        eng::Object* keeper = w.CreateObject("GameManager");
        auto* audio = keeper->AddComponent<GameManagerAudio>();
        Sound loop;
        loop.name = "LightLoop";
        loop.loop = true;
        loop.playOnAwake = true;
        // The sound is added after AddComponent, so this relies on the registry waking only once
        // the scene builder has returned.
        audio->sounds.push_back(loop);
    });
    t.world.LoadSceneNow("A");
    GameManagerAudio* first = GameManagerAudio::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sounds[0].source->IsPlaying()) << "the menu music starts with the registry";
    // The same builder runs again and makes a second registry. The two frames let the requested
    // load and the removal of that registry go through before the checks.
    t.world.LoadScene("A");
    t.Frames(2);
    EXPECT_EQ(GameManagerAudio::Instance(), first);
    EXPECT_EQ(t.world.FindAllWithTag("Untagged").size(), 1u) << "only the first registry's object is left";
    EXPECT_TRUE(first->sounds[0].source->IsPlaying());
    EXPECT_EQ(first->sounds[0].source->PlayCount(), 1) << "the second registry did not restart it";
}

}  // namespace
