#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;

namespace eng {

// Sound data from a file (WAV or Ogg Vorbis), shared: every clip of the same (file, pitch)
// points at one decoded copy. SDL_mixer has no per-channel pitch, so a pitch other than 1
// is baked in by resampling the data when it is decoded: pitch 2 is an octave up and half
// as long.
//
// Decoding needs an open device (the data is converted to its format). A clip made while
// there is none keeps its file name and is decoded when a device opens; a missing or
// unreadable file gives a silent clip and one warning naming the file.
// A default-made clip is silence.
class AudioClip {
public:
    AudioClip() = default;
    static AudioClip Load(const std::string& path, float pitch = 1.0f);

    // The same file at another pitch (shared with every other clip of that pitch).
    AudioClip WithPitch(float pitch) const;

    bool IsEmpty() const { return m_data == nullptr; }
    const std::string& Path() const;
    float Pitch() const;
    // Sample frames in the device's format; 0 while no device is open or for silence.
    int Frames() const;
    // The decoded data for the mixer, or null for silence.
    Mix_Chunk* Chunk() const;

    struct Data;

private:
    friend class AudioDevice;

    // Every clip in use is decoded when a device opens and freed before it closes.
    static void DecodeAll();
    static void ReleaseAll();

    explicit AudioClip(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

    std::shared_ptr<Data> m_data;
};

}  // namespace eng
