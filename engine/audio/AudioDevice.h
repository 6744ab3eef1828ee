#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// The sound output: SDL's audio subsystem and SDL_mixer, opened once for the process.
// Having no device is not an error: the game runs silent, sources keep their state, and
// Poll() keeps retrying so a device that appears later is picked up. Headless runs set
// SDL_AUDIODRIVER=dummy, which always opens and mixes into nothing.
//
// One device at a time; sources and clips find it through Active().
class AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    // 512 frames (about 12 ms) so a hit is heard on the frame it lands.
    static constexpr int kBufferFrames = 512;
    static constexpr int kInitialChannels = 32;
    static constexpr float kRetrySeconds = 3.0f;

    // Tries to open at once; stays closed (and silent) when that fails.
    AudioDevice();
    // Halts every channel, frees every loaded clip and closes the mixer.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The live device, or null when none was made; open or not.
    static AudioDevice* Active();

    bool IsOpen() const { return m_open; }
    // Called once a frame with the real (unscaled) frame time; while closed, retries
    // opening every kRetrySeconds. While open, takes the clips decoded since the last
    // call: their failures are reported and music waiting for them starts.
    void Poll(float realSeconds);

    int ChannelCount() const { return static_cast<int>(m_owners.size()); }
    // The output format chosen by the driver, valid while open.
    int Frequency() const { return m_frequency; }
    std::uint16_t Format() const { return m_format; }
    int OutputChannels() const { return m_outputChannels; }

private:
    friend class AudioSource;

    // A mixing channel for the source holding `ticket`: a free or finished one, else the
    // channel count doubles. -1 when closed.
    int ClaimChannel(std::uint64_t ticket);
    // True while `ticket` still holds `channel` (a later claim may have taken it over).
    bool Holds(int channel, std::uint64_t ticket) const;
    void ReleaseChannel(int channel, std::uint64_t ticket);

    bool TryOpen();
    void Close();

    bool m_open = false;
    bool m_subsystemUp = false;
    float m_sinceRetry = 0.0f;
    int m_frequency = 0;
    std::uint16_t m_format = 0;
    int m_outputChannels = 0;
    // Per mixing channel, the ticket of the source using it; 0 when free.
    std::vector<std::uint64_t> m_owners;
};

}  // namespace eng
