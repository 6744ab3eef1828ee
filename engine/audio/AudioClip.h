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
// Decoding needs an open device (the data is converted to its format), and is done on a
// thread of its own, clips in the order they were asked for, so loading a scene's sounds
// never holds up its first frame: until a clip is decoded it is silent (Chunk() is null).
// A source that plays a clip still being decoded moves it to the front (Hurry). A clip
// made while there is no device keeps its file name and is decoded when a device opens. A
// missing file gives a silent clip and one warning naming the file at once; a file that
// does not decode, one warning once its turn came (on the game's thread, at the device's
// next Poll). A default-made clip is silence.
class AudioClip {
public:
    AudioClip() = default;
    static AudioClip Load(const std::string& path, float pitch = 1.0f);

    // The same file at another pitch (shared with every other clip of that pitch).
    AudioClip WithPitch(float pitch) const;

    bool IsEmpty() const { return m_data == nullptr; }
    const std::string& Path() const;
    float Pitch() const;
    // Sample frames in the device's format; 0 while no device is open, before the clip is
    // decoded, or for silence.
    int Frames() const;
    // The decoded data for the mixer, or null for silence and before it is decoded.
    Mix_Chunk* Chunk() const;
    // Decodes this clip next, before the others waiting.
    void Hurry() const;

    // Waits until every clip asked for so far is decoded (with an open device); the device's
    // next Poll hands them over.
    static void FinishDecoding();

    struct Data;

private:
    friend class AudioDevice;

    // Every clip in use is queued for decoding when a device opens and freed before it
    // closes (decoding stops first).
    static void DecodeAll();
    static void ReleaseAll();
    // Reports the clips decoded since the last call; true when there were any.
    static bool CollectDecoded();

    explicit AudioClip(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

    std::shared_ptr<Data> m_data;
};

}  // namespace eng
