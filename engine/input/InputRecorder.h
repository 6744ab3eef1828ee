#pragma once
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputRecordFormat.h"

namespace eng {

// Writes a run's input to a file, one line per frame (docs/input-record-format.md), so
// that InputReplayer can play the run again exactly. Each line is flushed as it is
// written: a run that crashes keeps its record up to the crash.
class InputRecorder {
public:
    // What a replay needs besides the input to repeat the run: the random seed and the scene
    // the run opened with. Written after the header.
    struct RunSettings {
        std::uint32_t seed = 0;
        std::string scene;
    };

    // Creates or truncates `path` and writes the header; nullptr and a one-line reason in
    // `error` when the file cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::string& path, std::string& error,
                                               const std::optional<RunSettings>& settings = std::nullopt);

    // Called by the Input system once per frame, after the frame's events are gathered and
    // before they apply. The drawable size is written only when it changed; `bindings` (the
    // whole set, as "bind" lines before the frame) on the first frame and whenever they changed.
    void Write(std::uint64_t frame, float realTime, glm::ivec2 displaySize, const std::vector<InputEvent>& events,
               const ActionBindings* bindings);

private:
    InputRecorder(std::string path, std::ofstream out) : m_path(std::move(path)), m_out(std::move(out)) {}

    std::string m_path;
    std::ofstream m_out;
    std::optional<glm::ivec2> m_displaySize;
    bool m_failed = false;
};

}  // namespace eng
