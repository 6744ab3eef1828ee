/*
 * Covers playback state when no sound can be heard, and the switch to real output once a driver
 * works. Sources record play, pause and stop requests by themselves; a later Poll opens the
 * device, and sources that should still be heard then get a mixer channel.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audio_test::SoundPath;

// Without any device, sources keep the state the game expects: the same answers as with
// sound, nothing heard, nothing crashing.
TEST(AudioWithoutDevice, SourcesKeepTheirState) {
    // The first pass has no AudioDevice object at all, the second has one that failed to open;
    // sources must answer alike in both.
    for (const bool makeDevice : {false, true}) {
        audio_test::AudioDriverScope scope("no-such-driver");
        eng::LogCapture log;
        std::unique_ptr<eng::AudioDevice> device;
        if (makeDevice) {
            device = std::make_unique<eng::AudioDevice>();
            EXPECT_FALSE(device->IsOpen());
            EXPECT_TRUE(log.Contains("no sound device"));
        }
        eng::AudioSource source;
        source.SetClip(eng::AudioClip::Load(SoundPath("CoinHit.wav")));
        EXPECT_EQ(source.Clip().Frames(), 0) << "nothing is decoded without a device";

        source.Play();
        source.Play();
        EXPECT_TRUE(source.IsPlaying()) << makeDevice;
        // Every Play counts, including one made while the source is already playing.
        EXPECT_EQ(source.PlayCount(), 2);
        source.SetVolume(0.25f);
        EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
        source.Pause();
        EXPECT_TRUE(source.IsPaused());
        EXPECT_FALSE(source.IsPlaying());
        source.Play();
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_FALSE(log.Contains("CoinHit")) << "an existing file is not reported";
    }
}

TEST(AudioWithoutDevice, DeviceAppearingLaterIsPickedUp) {
    audio_test::AudioDriverScope scope("no-such-driver");
    eng::AudioDevice device;
    ASSERT_FALSE(device.IsOpen());

    eng::AudioSource music;
    music.SetClip(eng::AudioClip::Load(SoundPath("LightLoop.ogg")));
    music.SetLoop(true);
    music.Play();
    eng::AudioSource effect;
    effect.SetClip(eng::AudioClip::Load(SoundPath("CoinHit.wav")));
    effect.Play();
    // A copy takes the settings but not the playback, so it needs its own Play before it can be
    // paused.
    eng::AudioSource paused = music;
    paused.Play();
    paused.Pause();

    audio_test::AudioDriverScope::Set("dummy");
    // Two halves of the retry interval: the first falls short of it, the second completes it.
    device.Poll(eng::AudioDevice::kRetrySeconds * 0.5f);
    EXPECT_FALSE(device.IsOpen()) << "retries are spaced out";
    device.Poll(eng::AudioDevice::kRetrySeconds * 0.5f);
    ASSERT_TRUE(device.IsOpen());
    // Opening the device leaves the clips still to be decoded. Waiting for that first lets the
    // next Poll, with no time passing, start the music.
    eng::AudioClip::FinishDecoding();
    device.Poll(0.0f);

    EXPECT_GT(effect.Clip().Frames(), 0) << "clips made in silence are decoded";
    EXPECT_TRUE(music.IsPlaying()) << "the music carries on, now heard";
    EXPECT_FALSE(effect.IsPlaying()) << "a short effect started in silence is over";
    EXPECT_TRUE(paused.IsPaused());
    // Mix_Playing counts paused channels too, so a total of one means the paused source holds no
    // channel yet.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
