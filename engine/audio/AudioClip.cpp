#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

namespace eng {

struct AudioClip::Data {
    std::string path;
    float pitch = 1.0f;
    Mix_Chunk* chunk = nullptr;
    bool warned = false;

    ~Data() { Release(); }
    void Decode(const AudioDevice& device);
    void Release();
    void Warn(const std::string& reason);
};

namespace {

// Every clip in use by (file, pitch): each is decoded once, and the device can decode or
// free them all when it opens or closes.
std::map<std::pair<std::string, float>, std::weak_ptr<AudioClip::Data>>& Cache() {
    static std::map<std::pair<std::string, float>, std::weak_ptr<AudioClip::Data>> cache;
    return cache;
}

// Replaces the chunk's data by a copy that plays `pitch` times faster, through SDL's
// resampler: the data is read as if recorded at pitch × the device rate.
bool Repitch(Mix_Chunk& chunk, float pitch, const AudioDevice& device) {
    const int from = static_cast<int>(std::lround(device.Frequency() * static_cast<double>(pitch)));
    SDL_AudioCVT cvt;
    if (from <= 0 || SDL_BuildAudioCVT(&cvt, device.Format(), device.OutputChannels(), from,
                                       device.Format(), device.OutputChannels(),
                                       device.Frequency()) < 0)
        return false;
    cvt.len = static_cast<int>(chunk.alen);
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * cvt.len_mult));
    if (cvt.buf == nullptr) return false;
    SDL_memcpy(cvt.buf, chunk.abuf, chunk.alen);
    if (SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return false;
    }
    // Mix_FreeChunk releases abuf with SDL_free, which is how SDL_mixer allocated it.
    SDL_free(chunk.abuf);
    chunk.abuf = cvt.buf;
    chunk.alen = static_cast<Uint32>(cvt.len_cvt);
    return true;
}

}  // namespace

void AudioClip::Data::Decode(const AudioDevice& device) {
    if (chunk != nullptr) return;
    chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        Warn("cannot load " + path + ": " + Mix_GetError());
        return;
    }
    if (pitch != 1.0f && !Repitch(*chunk, pitch, device))
        Warn("cannot change the pitch of " + path + " to " + std::to_string(pitch) + ": " +
             SDL_GetError());
}

void AudioClip::Data::Release() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
}

void AudioClip::Data::Warn(const std::string& reason) {
    // Once per clip: a device reopening must not repeat it.
    if (warned) return;
    warned = true;
    Log::Warning("Audio: " + reason);
}

AudioClip AudioClip::Load(const std::string& path, float pitch) {
    std::weak_ptr<Data>& slot = Cache()[{path, pitch}];
    std::shared_ptr<Data> data = slot.lock();
    if (data) return AudioClip(data);
    data = std::make_shared<Data>();
    data->path = path;
    data->pitch = pitch;
    slot = data;
    AudioDevice* device = AudioDevice::Active();
    if (device != nullptr && device->IsOpen()) {
        data->Decode(*device);
    } else {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) data->Warn("cannot open " + path);
    }
    return AudioClip(data);
}

AudioClip AudioClip::WithPitch(float pitch) const {
    if (!m_data || m_data->pitch == pitch) return *this;
    return Load(m_data->path, pitch);
}

const std::string& AudioClip::Path() const {
    static const std::string kNone;
    return m_data ? m_data->path : kNone;
}

float AudioClip::Pitch() const { return m_data ? m_data->pitch : 1.0f; }

int AudioClip::Frames() const {
    const AudioDevice* device = AudioDevice::Active();
    if (Chunk() == nullptr || device == nullptr) return 0;
    const int frameBytes = SDL_AUDIO_BITSIZE(device->Format()) / 8 * device->OutputChannels();
    return static_cast<int>(m_data->chunk->alen) / frameBytes;
}

Mix_Chunk* AudioClip::Chunk() const { return m_data ? m_data->chunk : nullptr; }

void AudioClip::DecodeAll() {
    AudioDevice* device = AudioDevice::Active();
    if (device == nullptr || !device->IsOpen()) return;
    for (auto& [key, slot] : Cache())
        if (auto data = slot.lock()) data->Decode(*device);
}

void AudioClip::ReleaseAll() {
    for (auto& [key, slot] : Cache())
        if (auto data = slot.lock()) data->Release();
}

}  // namespace eng
