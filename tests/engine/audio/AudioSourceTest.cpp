/*
 * Exercises sources and clips against a real SDL_mixer device on the dummy driver, comparing what
 * a source reports with what the mixer's channels do. Clips are decoded in the background, so
 * tests call FinishDecoding before they rely on frames or on a busy channel. Where a source was
 * played before its clip was ready, a Poll must follow to start the sound.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audio_test::SoundPath;

// SDL's dummy driver mixes in real time into nothing, so clips end as they would on a
// speaker.
class AudioOnDummyDevice : public ::testing::Test {
protected:
    // Declared before the device so that the driver is chosen when the device opens, and put back
    // only after the device is destroyed.
    audio_test::AudioDriverScope m_driver{"dummy"};
    eng::AudioDevice m_device;

    eng::AudioSource MakeSource(const std::string& file, bool loop = false) {
        eng::AudioSource source;
        source.SetClip(eng::AudioClip::Load(SoundPath(file)));
        source.SetLoop(loop);
        // Waits for the decoder, so the returned source has its frames and Play takes a channel at
        // once.
        eng::AudioClip::FinishDecoding();
        return source;
    }

    // Waits (real time) until the source stops playing, at most `seconds`.
    static bool EndsWithin(const eng::AudioSource& source, double seconds) {
        const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
        while (source.IsPlaying() && SDL_GetTicks64() < until) SDL_Delay(5);
        // Asks again after the loop, so running out of time returns false.
        return !source.IsPlaying();
    }
};

TEST_F(AudioOnDummyDevice, DeviceOpensWithMixingChannels) {
    EXPECT_TRUE(m_device.IsOpen());
    EXPECT_EQ(eng::AudioDevice::Active(), &m_device);
    EXPECT_GT(m_device.Frequency(), 0);
    EXPECT_EQ(m_device.ChannelCount(), eng::AudioDevice::kInitialChannels);
    // Mix_AllocateChannels(-1) changes nothing and returns the current count.
    EXPECT_EQ(Mix_AllocateChannels(-1), eng::AudioDevice::kInitialChannels);
}

TEST_F(AudioOnDummyDevice, OneShotPlaysToItsEnd) {
    eng::AudioSource source = MakeSource("ButtonClick.wav");
    ASSERT_GT(source.Clip().Frames(), 0);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(EndsWithin(source, 2.0));
    EXPECT_EQ(source.PlayCount(), 1);
}

TEST_F(AudioOnDummyDevice, PlayRestartsFromTheBeginning) {
    eng::AudioSource source = MakeSource("SwordHit1.wav");
    // Frames divided by frames per second gives the length in seconds.
    const double length = double(source.Clip().Frames()) / m_device.Frequency();
    source.Play();
    // Multiplying seconds by 600 gives 60% of the length in milliseconds. After both waits the
    // first start would be at 120% and over, while the restart is only at 60%.
    SDL_Delay(static_cast<Uint32>(length * 600));
    source.Play();
    // Past the end of the first start: only a restart is still going.
    SDL_Delay(static_cast<Uint32>(length * 600));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1) << "a restart reuses the source's channel";
    EXPECT_EQ(source.PlayCount(), 2);
}

TEST_F(AudioOnDummyDevice, PauseHoldsAndPlayStartsOver) {
    eng::AudioSource source = MakeSource("LightLoop.ogg", true);
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    EXPECT_EQ(Mix_Paused(-1), 1);

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    // Starting over must also clear the mixer's pause, or the channel would stay silent while the
    // source reports playing.
    EXPECT_EQ(Mix_Paused(-1), 0);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioOnDummyDevice, VolumeIsClampedAndReachesTheMixer) {
    eng::AudioSource source = MakeSource("LightLoop.ogg", true);
    source.Play();
    // One value inside the range, one above it and one below, with the volume each must end up as.
    const struct { float set, expected; } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        source.SetVolume(c.set);
        EXPECT_FLOAT_EQ(source.Volume(), c.expected) << c.set;
        // The source plays on the first channel: the only one in use.
        EXPECT_EQ(Mix_Volume(0, -1), static_cast<int>(c.expected * MIX_MAX_VOLUME)) << c.set;
    }
}

TEST_F(AudioOnDummyDevice, ChannelsGrowWithTheSources) {
    // Eight more sources than the device starts with channels. They all loop, so none ends and
    // frees a channel before the counts are taken.
    std::vector<eng::AudioSource> sources(eng::AudioDevice::kInitialChannels + 8);
    for (eng::AudioSource& source : sources) {
        source.SetClip(eng::AudioClip::Load(SoundPath("LightLoop.ogg")));
        source.SetLoop(true);
        eng::AudioClip::FinishDecoding();
        source.Play();
    }
    EXPECT_GE(m_device.ChannelCount(), static_cast<int>(sources.size()));
    EXPECT_EQ(Mix_Playing(-1), static_cast<int>(sources.size()));
    for (const eng::AudioSource& source : sources) EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioOnDummyDevice, PitchResamplesOneSharedCopy) {
    const eng::AudioClip normal = eng::AudioClip::Load(SoundPath("CoinHit.wav"));
    // Asked for before the original is decoded, so the pitched clip cannot rely on finished
    // samples at this point.
    const eng::AudioClip octaveUp = normal.WithPitch(2.0f);
    eng::AudioClip::FinishDecoding();
    ASSERT_GT(normal.Frames(), 0);
    // Twice the pitch plays in half the time, so about half the frames remain; the 1% margin
    // allows for rounding in the resampling.
    EXPECT_NEAR(octaveUp.Frames(), normal.Frames() / 2.0, normal.Frames() * 0.01);
    // Equal chunk pointers show that loading the file at that pitch and deriving it from the
    // normal clip share one decoded buffer.
    EXPECT_EQ(eng::AudioClip::Load(SoundPath("CoinHit.wav"), 2.0f).Chunk(), octaveUp.Chunk());
    EXPECT_NE(normal.Chunk(), octaveUp.Chunk());

    eng::AudioSource source;
    source.SetPitch(2.0f);
    source.SetClip(normal);
    EXPECT_EQ(source.Clip().Chunk(), normal.Chunk()) << "the clip is kept as given";
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioOnDummyDevice, CopiesTakeSettingsMovesTakePlayback) {
    eng::AudioSource source = MakeSource("LightLoop.ogg", true);
    source.SetVolume(0.3f);
    source.Play();

    // The copy is made while the original plays, yet it starts out stopped; otherwise two sources
    // would claim one channel.
    eng::AudioSource copy = source;
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_TRUE(copy.Loop());
    EXPECT_FLOAT_EQ(copy.Volume(), 0.3f);

    eng::AudioSource moved = std::move(source);
    EXPECT_TRUE(moved.IsPlaying());
    // Stopping the new owner must silence the mixer, which shows that no channel was left behind
    // with the old source.
    moved.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0) << "the moved-to source owns the channel";
}

// Loading hands the decoding to a thread of its own: music asked for meanwhile is heard
// once its clip is ready, a clip that does not decode is named once, on the game's thread.
TEST_F(AudioOnDummyDevice, MusicAskedForWhileDecodingStartsWhenDecoded) {
    // These clips are queued ahead of the music to keep the decoder busy, so that Play is likely
    // to come before the music is ready.
    std::vector<eng::AudioClip> queued;
    for (const char* file : {"AchiGold.wav", "Explosion.wav", "StartGame.wav", "BattleLoop.ogg"})
        queued.push_back(eng::AudioClip::Load(SoundPath(file)));
    eng::AudioSource music;
    music.SetClip(eng::AudioClip::Load(SoundPath("LightLoop.ogg")));
    music.SetLoop(true);
    music.Play();
    // The source reports playing from the request on, even if its sound has not started yet.
    EXPECT_TRUE(music.IsPlaying());
    eng::AudioClip::FinishDecoding();
    // Poll runs on the calling thread and is where a waiting source gets its channel.
    m_device.Poll(0.0f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1) << "the music is heard";
    music.Play();
    EXPECT_EQ(Mix_Playing(-1), 1) << "and restarts on its own channel";
}

TEST_F(AudioOnDummyDevice, AFileThatDoesNotDecodeIsNamedOnce) {
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::string path = testing::TempDir() + "/not-a-sound-" + std::to_string(::getpid()) + ".wav";
    FILE* file = std::fopen(path.c_str(), "wb");
    // The text begins like a WAV header but has no valid content, so the file exists and fails
    // only in decoding.
    std::fputs("RIFF but not really", file);
    std::fclose(file);
    eng::LogCapture log;
    eng::AudioSource source;
    source.SetClip(eng::AudioClip::Load(path));
    source.Play();
    eng::AudioClip::FinishDecoding();
    // The decoder's failure is reported from here, so the log is searched only after this call.
    m_device.Poll(0.0f);
    int named = 0;
    for (const auto& line : log.Lines()) named += line.text.find(path) != std::string::npos;
    EXPECT_EQ(named, 1);
    EXPECT_EQ(source.Clip().Frames(), 0);
    std::remove(path.c_str());
}

// A missing file warns once, naming it, and plays silence, with or without a device.
TEST(AudioClip, MissingFileWarnsAndPlaysSilence) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        audio_test::AudioDriverScope scope(driver);
        eng::LogCapture log;
        eng::AudioDevice device;
        // Each driver gets its own file name, because a missing file warns only once and the
        // second pass must see a warning too.
        const std::string path = SoundPath(std::string("Missing-") + driver + ".wav");
        eng::AudioSource source;
        source.SetClip(eng::AudioClip::Load(path));
        EXPECT_TRUE(log.Contains(path)) << driver;
        EXPECT_EQ(source.Clip().Frames(), 0) << driver;
        source.Play();
        EXPECT_TRUE(source.IsPlaying()) << driver;
        // SDL_mixer's channel calls are only safe while it is open.
        if (device.IsOpen()) { EXPECT_EQ(Mix_Playing(-1), 0) << driver; }
    }
}

}  // namespace
