/*
 * Reads a whole input record into memory, checking it line by line, and then hands out its frames
 * one at a time. Load opens the file and leaves the parsing to Read, which gives either a complete
 * replayer or nullptr and an error. After that m_next is the only thing that changes:
 * NextFrameTime looks at the coming frame without moving on, and TakeFrame moves on, so the time
 * has to be asked for before the frame is taken.
 */
#include "engine/input/InputReplayer.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace eng {

std::unique_ptr<InputReplayer> InputReplayer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    return Read(in, path, error);
}

std::unique_ptr<InputReplayer> InputReplayer::Read(std::istream& in, const std::string& name, std::string& error) {
    std::unique_ptr<InputReplayer> replayer(new InputReplayer);
    std::string line;
    int lineNumber = 0;
    bool headerSeen = false;
    bool carriesBindings = false;  // format 2 and later
    std::optional<ActionBindings> bindings;  // "bind" lines waiting for the frame they start on
    auto where = [&] { return name + ":" + std::to_string(lineNumber); };
    // Whatever the file holds, the line reaches the terminal escaped.
    auto fail = [&](const std::string& reason) {
        error = EscapedText(where() + ": " + reason);
        return nullptr;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline keeps the carriage return of a Windows line end, which the control byte check
        // below would otherwise reject.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // A NUL would cut a name short where C functions read it; no control byte belongs
        // in a record.
        for (std::size_t column = 0; column < line.size(); ++column) {
            const unsigned char c = static_cast<unsigned char>(line[column]);
            if ((c < 0x20 && c != '\t') || c == 0x7f)
                return fail("control byte " + EscapedText(line.substr(column, 1)) + " at column " +
                            std::to_string(column + 1));
        }
        if (!headerSeen) {
            if (line != kInputRecordHeader && line != kInputRecordHeaderVersion1)
                return fail(std::string("not an input record (the first line should be '") + kInputRecordHeader + "')");
            headerSeen = true;
            carriesBindings = line == kInputRecordHeader;
            continue;
        }
        if (carriesBindings && line.rfind("bind ", 0) == 0) {
            // Successive bind lines gather in one set; only the first of them creates it.
            if (!bindings) bindings.emplace();
            std::string reason;
            if (!ParseBindLine(line, *bindings, reason)) return fail(reason);
            continue;
        }
        // Once a frame has been read, a seed line is no longer taken here and goes to
        // ParseInputFrame like any other line.
        if (replayer->m_frames.empty() && line.rfind("seed ", 0) == 0) {
            const std::string value = line.substr(5);
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
            // The digit check is needed because strtoull skips leading spaces and accepts a sign.
            // 4294967295 is the largest seed that passes; 4294967296 no longer fits 32 bits.
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || errno == ERANGE ||
                seed > UINT32_MAX)
                return fail("bad seed '" + value + "'");
            replayer->m_seed = static_cast<std::uint32_t>(seed);
            continue;
        }
        if (replayer->m_frames.empty() && line.rfind("scene ", 0) == 0) {
            replayer->m_scene = line.substr(6);
            replayer->m_sceneWhere = where();
            continue;
        }
        std::string reason;
        std::optional<InputFrameRecord> record = ParseInputFrame(line, reason);
        if (!record) return fail(reason);
        if (replayer->m_frames.empty() && record->frame != 1)
            return fail("the first frame is " + std::to_string(record->frame) + "; a record starts at frame 1");
        // Frame numbers run without gaps or repeats: after frame 7 only frame 8 is accepted.
        if (!replayer->m_frames.empty() && record->frame != replayer->m_frames.back().frame + 1)
            return fail("frame " + std::to_string(record->frame) + " follows frame " +
                        std::to_string(replayer->m_frames.back().frame));
        record->bindings = std::move(bindings);
        // A moved-from optional still counts as holding a value, so without the reset the next
        // frame would seem to have bindings of its own.
        bindings.reset();
        replayer->m_frames.push_back(std::move(*record));
    }
    // The loop ends both at the end of the file and on a read error; only bad() tells a failed
    // read from a finished one.
    if (in.bad()) return fail(std::strerror(errno));
    if (!headerSeen) {
        ++lineNumber;  // where the header should have been
        return fail(std::string("empty; an input record starts with '") + kInputRecordHeader + "'");
    }
    return replayer;
}

std::optional<float> InputReplayer::NextFrameTime() const {
    if (m_next >= m_frames.size()) return std::nullopt;
    return m_frames[m_next].realTime;
}

// The pointer stays good as long as the replayer lives, since m_frames does not change after Read.
const InputFrameRecord* InputReplayer::TakeFrame() {
    return m_next < m_frames.size() ? &m_frames[m_next++] : nullptr;
}

}  // namespace eng
