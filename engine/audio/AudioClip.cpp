#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

// The device's output format, copied for the decoding thread.
struct OutputFormat {
    int frequency = 0;
    std::uint16_t format = 0;
    int channels = 0;
};

struct AudioClip::Data {
    std::string path;
    float pitch = 1.0f;
    // Written by the decoding thread before `decoded` is set, read after it is seen set.
    Mix_Chunk* chunk = nullptr;
    std::string failure;
    std::atomic<bool> decoded{false};
    bool queued = false;  // guarded by the decoder's lock
    bool warned = false;

    ~Data() { Release(); }
    void Decode(const OutputFormat& output);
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
bool Repitch(Mix_Chunk& chunk, float pitch, const OutputFormat& output) {
    const int from = static_cast<int>(std::lround(output.frequency * static_cast<double>(pitch)));
    SDL_AudioCVT cvt;
    if (from <= 0 || SDL_BuildAudioCVT(&cvt, output.format, output.channels, from, output.format,
                                       output.channels, output.frequency) < 0)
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

// The browser build runs on the page's one thread: there a clip is decoded when it is asked for.
#ifdef __EMSCRIPTEN__
constexpr bool kDecodeOnThread = false;
#else
constexpr bool kDecodeOnThread = true;
#endif

// The thread that decodes clips, one at a time in the order asked (a hurried one first).
// It runs while a device is open: the device starts it and stops it before closing.
class Decoder {
public:
    static Decoder& Get() {
        static Decoder decoder;
        return decoder;
    }
    ~Decoder() { Stop(); }

    void Queue(const std::shared_ptr<AudioClip::Data>& data, const OutputFormat& output) {
        std::lock_guard lock(m_mutex);
        if (data->queued || data->decoded.load(std::memory_order_acquire)) return;
        if (!kDecodeOnThread) {
            data->Decode(output);
            m_done.push_back(data);
            return;
        }
        data->queued = true;
        m_output = output;
        m_waiting.push_back(data);
        if (!m_thread.joinable()) {
            m_stopping = false;
            m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_all();
    }

    void Hurry(const AudioClip::Data* data) {
        std::lock_guard lock(m_mutex);
        const auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                                     [data](const auto& waiting) { return waiting.get() == data; });
        if (it != m_waiting.end()) std::rotate(m_waiting.begin(), it, std::next(it));
    }

    void Wait() {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_waiting.empty() && !m_busy; });
    }

    // Drops what still waits (it is queued again when a device opens) and lets the clip
    // being decoded finish.
    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            for (const auto& waiting : m_waiting) waiting->queued = false;
            m_waiting.clear();
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    std::vector<std::shared_ptr<AudioClip::Data>> TakeDone() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_done, {});
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping) {
                // SDL keeps a thread's error text in storage that it frees only for its own threads.
                SDL_TLSCleanup();
                return;
            }
            std::shared_ptr<AudioClip::Data> data = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_busy = true;
            const OutputFormat output = m_output;
            lock.unlock();
            data->Decode(output);
            lock.lock();
            data->queued = false;
            m_done.push_back(std::move(data));
            m_busy = false;
            if (m_waiting.empty()) m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::shared_ptr<AudioClip::Data>> m_waiting;
    std::vector<std::shared_ptr<AudioClip::Data>> m_done;
    OutputFormat m_output;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

OutputFormat FormatOf(const AudioDevice& device) {
    return {device.Frequency(), device.Format(), device.OutputChannels()};
}

}  // namespace

void AudioClip::Data::Decode(const OutputFormat& output) {
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (loaded == nullptr) {
        failure = "cannot load " + path + ": " + Mix_GetError();
    } else if (pitch != 1.0f && !Repitch(*loaded, pitch, output)) {
        failure = "cannot change the pitch of " + path + " to " + std::to_string(pitch) + ": " + SDL_GetError();
    }
    chunk = loaded;
    decoded.store(true, std::memory_order_release);
}

void AudioClip::Data::Release() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
    decoded.store(false, std::memory_order_relaxed);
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
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        data->Warn("cannot open " + path);
        return AudioClip(data);
    }
    AudioDevice* device = AudioDevice::Active();
    if (device != nullptr && device->IsOpen()) Decoder::Get().Queue(data, FormatOf(*device));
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

Mix_Chunk* AudioClip::Chunk() const {
    return m_data && m_data->decoded.load(std::memory_order_acquire) ? m_data->chunk : nullptr;
}

void AudioClip::Hurry() const {
    if (m_data) Decoder::Get().Hurry(m_data.get());
}

void AudioClip::FinishDecoding() { Decoder::Get().Wait(); }

bool AudioClip::CollectDecoded() {
    const auto done = Decoder::Get().TakeDone();
    for (const auto& data : done)
        if (!data->failure.empty()) data->Warn(data->failure);
    return !done.empty();
}

void AudioClip::DecodeAll() {
    AudioDevice* device = AudioDevice::Active();
    if (device == nullptr || !device->IsOpen()) return;
    for (auto& [key, slot] : Cache())
        if (auto data = slot.lock(); data && data->chunk == nullptr && data->failure.empty())
            Decoder::Get().Queue(data, FormatOf(*device));
}

void AudioClip::ReleaseAll() {
    Decoder::Get().Stop();
    CollectDecoded();
    for (auto& [key, slot] : Cache())
        if (auto data = slot.lock()) data->Release();
}

}  // namespace eng
