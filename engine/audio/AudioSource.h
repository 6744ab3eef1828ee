#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>

namespace eng {

// Plays one clip on a mixing channel of its own, with a volume, a pitch and a loop flag.
// Its state (playing, paused, stopped) does not depend on the device: with no device, or a
// silent clip, Play() still makes it playing and it stays so until paused or stopped, so
// game logic and tests run the same with or without sound. A one-shot heard on a device
// stops being playing when it ends.
//
// Copies take the settings, not the playback. A source that is playing when a device
// appears, or when its clip has been decoded, starts there if it loops (music carries on)
// and is stopped otherwise (a short effect started in silence would be long over).
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource& other);
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;

    // The clip is played at this source's pitch (see AudioClip::WithPitch).
    void SetClip(const AudioClip& clip);
    const AudioClip& Clip() const { return m_clip; }
    // Takes effect at the next Play().
    void SetPitch(float pitch);
    float Pitch() const { return m_pitch; }
    // Takes effect at the next Play().
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    // 0..1 (clamped); applies at once, also while playing.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }

    // Starts from the beginning, also when already playing or paused.
    void Play();
    // Holds the playback; the next Play() starts over.
    void Pause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return m_state == State::Paused; }
    // How many times Play() was called: what tests check to see that a sound was played.
    int PlayCount() const { return m_playCount; }

private:
    friend class AudioDevice;

    // Called by the device once it has opened, and when clips have been decoded.
    static void OnDeviceOpened();
    static void OnClipsDecoded();

    enum class State { Stopped, Playing, Paused };

    void StartOnDevice();
    // Playing but not yet heard: loops start now, one-shots are over.
    void StartLate();
    // The channel this source plays on, or -1 when it holds none on the live device.
    int Channel() const;
    void ReleaseChannel();

    AudioClip m_clip;     // as given
    AudioClip m_pitched;  // what is played: m_clip at m_pitch
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    State m_state = State::Stopped;
    int m_playCount = 0;
    int m_channel = -1;
    std::uint64_t m_ticket = 0;
};

}  // namespace eng
