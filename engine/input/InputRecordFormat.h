#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/ActionBindings.h"
#include "engine/input/InputEvent.h"

namespace eng {

// One frame of a recorded run: its number, the real frame time the world was given, the
// drawable size when it changed, the input events in the order they happened, and the
// action bindings when they took effect on this frame (the first frame, and after a change).
// The text form is described in docs/input-record-format.md.
struct InputFrameRecord {
    std::uint64_t frame = 0;
    float realTime = 0.0f;
    std::optional<glm::ivec2> displaySize;
    std::vector<InputEvent> events;
    std::optional<ActionBindings> bindings;
};

// The first line of every record file; a later format gets a new number. Format 1 kept no
// bindings: such records still play, with the game's default bindings.
inline constexpr const char* kInputRecordHeader = "inkblade-input 2";
inline constexpr const char* kInputRecordHeaderVersion1 = "inkblade-input 1";

// One line, without the newline. Numbers are written so that reading them back gives the
// very same float, which is what makes a replay exact.
std::string FormatInputFrame(const InputFrameRecord& record);

// The "bind" lines that stand for `bindings`, one per action, without newlines.
std::vector<std::string> FormatBindings(const ActionBindings& bindings);
// Reads one "bind" line into `bindings`; false and a short reason in `error` when malformed.
bool ParseBindLine(const std::string& line, ActionBindings& bindings, std::string& error);

// `text` fit for a one-line message on a terminal: printable ASCII and valid UTF-8 as they
// are, every other byte (controls, stray bytes of a damaged file) as \xHH.
std::string EscapedText(std::string_view text);

// Reads a line written by FormatInputFrame; on a malformed line, nothing and a short reason
// in `error` (the caller adds the file and line).
std::optional<InputFrameRecord> ParseInputFrame(const std::string& line, std::string& error);

}  // namespace eng
