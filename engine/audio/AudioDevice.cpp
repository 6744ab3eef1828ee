/*
 * Opens and closes SDL's audio output and hands out mixer channels by ticket. The constructor
 * tries to open at once; when that fails, Poll tries again at intervals, and while open it passes
 * newly decoded clips on to the sources. A channel belongs to whichever ticket m_owners records
 * for it, so a source has to check Holds before touching one it claimed earlier.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace eng {
namespace {
AudioDevice* g_active = nullptr;
}  // namespace

AudioDevice::AudioDevice() {
    g_active = this;
    if (!TryOpen())
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                     "); the game runs silent until one appears");
}

AudioDevice::~AudioDevice() {
    Close();
    // A device made later may have taken this slot; it then stays the active one.
    if (g_active == this) g_active = nullptr;
}

AudioDevice* AudioDevice::Active() { return g_active; }

void AudioDevice::Poll(float realSeconds) {
    if (m_open) {
        if (AudioClip::CollectDecoded()) AudioSource::OnClipsDecoded();
        return;
    }
    m_sinceRetry += realSeconds;
    if (m_sinceRetry < kRetrySeconds) return;
    m_sinceRetry = 0.0f;
    TryOpen();
}

bool AudioDevice::TryOpen() {
    // A full start each time: the driver is chosen when the subsystem starts, and the one
    // that works may only exist now (a sound server started, a headset plugged in).
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&m_frequency, &m_format, &m_outputChannels);
    Mix_AllocateChannels(kInitialChannels);
    m_owners.assign(kInitialChannels, 0);
    m_open = true;
    Log::Info(std::string("Audio: ") + SDL_GetCurrentAudioDriver() + " at " +
              std::to_string(m_frequency) + " Hz, " + std::to_string(m_outputChannels) +
              " channels");
    // Clips go first: a looping source that finds its clip undecoded moves it forward in the
    // queue, which works only once it is queued. DecodeAll also needs m_open and the format
    // queried above.
    AudioClip::DecodeAll();
    AudioSource::OnDeviceOpened();
    return true;
}

void AudioDevice::Close() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    // Stops the decoding thread and frees the chunks while the mixer is still open.
    AudioClip::ReleaseAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_owners.clear();
    m_open = false;
}

int AudioDevice::ClaimChannel(std::uint64_t ticket) {
    if (!m_open) return -1;
    for (int channel = 0; channel < ChannelCount(); ++channel) {
        // Mix_Playing counts a paused channel as playing, so a paused source keeps its own.
        if (m_owners[channel] == 0 || Mix_Playing(channel) == 0) {
            m_owners[channel] = ticket;
            return channel;
        }
    }
    // Every channel is busy: with 32 of them the count grows to 64, and channel 32, the first new
    // one, is returned.
    const int channel = ChannelCount();
    Mix_AllocateChannels(channel * 2);
    m_owners.resize(channel * 2, 0);
    m_owners[channel] = ticket;
    return channel;
}

bool AudioDevice::Holds(int channel, std::uint64_t ticket) const {
    return m_open && ticket != 0 && channel >= 0 && channel < ChannelCount() &&
           m_owners[channel] == ticket;
}

void AudioDevice::ReleaseChannel(int channel, std::uint64_t ticket) {
    if (Holds(channel, ticket)) m_owners[channel] = 0;
}

}  // namespace eng
