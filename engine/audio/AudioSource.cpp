#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Every live source, so a device that appears late can start the music that was meant to
// be playing. Sources are few (one per named sound), so a plain list will do.
std::vector<AudioSource*>& LiveSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

void Forget(AudioSource* source) {
    auto& sources = LiveSources();
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

// Tickets are never reused, so a channel claimed under a closed device is never mistaken
// for one claimed under a later device.
std::uint64_t NextTicket() {
    static std::uint64_t last = 0;
    return ++last;
}

int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

AudioSource::AudioSource() { LiveSources().push_back(this); }

AudioSource::~AudioSource() {
    ReleaseChannel();
    Forget(this);
}

AudioSource::AudioSource(const AudioSource& other)
    : m_clip(other.m_clip), m_pitched(other.m_pitched), m_volume(other.m_volume),
      m_pitch(other.m_pitch), m_loop(other.m_loop) {
    LiveSources().push_back(this);
}

AudioSource& AudioSource::operator=(const AudioSource& other) {
    if (this == &other) return *this;
    ReleaseChannel();
    m_clip = other.m_clip;
    m_pitched = other.m_pitched;
    m_volume = other.m_volume;
    m_pitch = other.m_pitch;
    m_loop = other.m_loop;
    m_state = State::Stopped;
    m_playCount = 0;
    return *this;
}

AudioSource::AudioSource(AudioSource&& other) noexcept : AudioSource() { *this = std::move(other); }

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this == &other) return *this;
    ReleaseChannel();
    m_clip = std::move(other.m_clip);
    m_pitched = std::move(other.m_pitched);
    m_volume = other.m_volume;
    m_pitch = other.m_pitch;
    m_loop = other.m_loop;
    m_state = std::exchange(other.m_state, State::Stopped);
    m_playCount = std::exchange(other.m_playCount, 0);
    m_channel = std::exchange(other.m_channel, -1);
    m_ticket = std::exchange(other.m_ticket, 0);
    return *this;
}

void AudioSource::SetClip(const AudioClip& clip) {
    m_clip = clip;
    m_pitched = clip.WithPitch(m_pitch);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    m_pitched = m_clip.WithPitch(pitch);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (const int channel = Channel(); channel >= 0) Mix_Volume(channel, MixVolume(m_volume));
}

void AudioSource::Play() {
    ++m_playCount;
    m_state = State::Playing;
    StartOnDevice();
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    m_state = State::Paused;
    if (const int channel = Channel(); channel >= 0) Mix_Pause(channel);
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    ReleaseChannel();
}

bool AudioSource::IsPlaying() const {
    if (m_state != State::Playing) return false;
    const AudioDevice* device = AudioDevice::Active();
    // Never started on the device (none open, or a silent clip): playing as state.
    if (device == nullptr || !device->IsOpen() || m_ticket == 0) return true;
    // Started on the device: playing until the mixer is done with it.
    return Channel() >= 0 && Mix_Playing(m_channel) != 0;
}

void AudioSource::OnDeviceOpened() {
    for (AudioSource* source : LiveSources()) {
        if (source->m_state == State::Playing) source->StartLate();
    }
}

void AudioSource::OnClipsDecoded() {
    for (AudioSource* source : LiveSources()) {
        // Asked to play before its clip was decoded: never started on the device.
        if (source->m_state == State::Playing && source->m_ticket == 0 && source->m_pitched.Chunk() != nullptr)
            source->StartLate();
    }
}

void AudioSource::StartLate() {
    if (m_loop)
        StartOnDevice();
    else
        m_state = State::Stopped;
}

void AudioSource::StartOnDevice() {
    AudioDevice* device = AudioDevice::Active();
    Mix_Chunk* chunk = m_pitched.Chunk();
    if (device == nullptr || !device->IsOpen() || chunk == nullptr) {
        ReleaseChannel();
        m_pitched.Hurry();
        return;
    }
    if (Channel() < 0) {
        m_ticket = NextTicket();
        m_channel = device->ClaimChannel(m_ticket);
    }
    Mix_Volume(m_channel, MixVolume(m_volume));
    // On a channel that is already playing or paused this starts over, unpaused.
    if (Mix_PlayChannel(m_channel, chunk, m_loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play " + m_pitched.Path() + ": " + Mix_GetError());
        ReleaseChannel();
    }
}

int AudioSource::Channel() const {
    const AudioDevice* device = AudioDevice::Active();
    return device != nullptr && device->Holds(m_channel, m_ticket) ? m_channel : -1;
}

void AudioSource::ReleaseChannel() {
    if (const int channel = Channel(); channel >= 0) {
        Mix_HaltChannel(channel);
        AudioDevice::Active()->ReleaseChannel(channel, m_ticket);
    }
    m_channel = -1;
    m_ticket = 0;
}

}  // namespace eng
