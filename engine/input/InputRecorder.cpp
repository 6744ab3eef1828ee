/*
 * Writes a run's input as text: a header, optional seed and scene lines, then for each frame its
 * bind lines followed by the frame line. Open hands out a recorder only when the flushed header
 * left the stream without error. The order matters to InputReplayer, which takes seed and scene
 * only before the first frame and gives bind lines to the frame that comes after them.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, std::string& error,
                                                   const std::optional<RunSettings>& settings) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kInputRecordHeader << '\n';
    if (settings) {
        out << "seed " << settings->seed << '\n';
        if (!settings->scene.empty()) out << "scene " << settings->scene << '\n';
    }
    out << std::flush;
    if (!out) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<InputRecorder>(new InputRecorder(path, std::move(out)));
}

void InputRecorder::Write(std::uint64_t frame, float realTime, glm::ivec2 displaySize,
                          const std::vector<InputEvent>& events, const ActionBindings* bindings) {
    InputFrameRecord record{frame, realTime, std::nullopt, events, std::nullopt};
    // m_displaySize starts empty, which differs from every size, so the first frame always carries
    // one.
    if (m_displaySize != displaySize) record.displaySize = m_displaySize = displaySize;
    if (bindings)
        for (const std::string& line : FormatBindings(*bindings)) m_out << line << '\n';
    m_out << FormatInputFrame(record) << '\n' << std::flush;
    // A record that silently stops is worse than none: say so once, then keep playing.
    if (!m_out && !m_failed) {
        m_failed = true;
        Log::Error(m_path + ": the input record could not be written; it ends before frame " +
                   std::to_string(frame));
    }
}

}  // namespace eng
