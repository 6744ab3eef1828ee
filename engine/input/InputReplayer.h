#pragma once
#include <istream>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputRecordFormat.h"

namespace eng {

// Plays back a file written by InputRecorder: each frame's events, and the real frame time
// the host must give World::Frame so that the run repeats exactly. The whole file is read
// and checked up front, so a malformed record stops the run before it starts.
class InputReplayer {
public:
    // nullptr and a one-line reason "path:line: what is wrong" when the file cannot be read
    // or is malformed.
    static std::unique_ptr<InputReplayer> Load(const std::string& path, std::string& error);
    // The same from a stream; `name` stands for the file in errors.
    static std::unique_ptr<InputReplayer> Read(std::istream& in, const std::string& name, std::string& error);

    // The frame time to pass to the coming World::Frame; nothing once the record is over,
    // which is when the host ends the run.
    std::optional<float> NextFrameTime() const;
    // The run's seed and first scene, when the record names them (lines "seed N" and
    // "scene NAME" before the first frame).
    const std::optional<std::uint32_t>& Seed() const { return m_seed; }
    const std::string& Scene() const { return m_scene; }
    // Where the record names its scene ("run.input:3"), for an error about that scene.
    const std::string& SceneWhere() const { return m_sceneWhere; }
    // Frames still to come, the coming one included.
    std::size_t FramesLeft() const { return m_frames.size() - m_next; }
    // The coming frame's record, consumed; nullptr once the record is over. Called by the
    // Input system in BeginFrame.
    const InputFrameRecord* TakeFrame();

private:
    InputReplayer() = default;

    std::vector<InputFrameRecord> m_frames;
    std::size_t m_next = 0;
    std::optional<std::uint32_t> m_seed;
    std::string m_scene;
    std::string m_sceneWhere;
};

}  // namespace eng
