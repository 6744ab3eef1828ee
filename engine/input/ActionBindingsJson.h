#pragma once
#include <optional>
#include <string>

#include "engine/input/ActionBindings.h"

namespace eng {

// Reads a bindings document: one JSON object from action names to arrays of inputs in their
// text form (see ActionBindings), for example
//   {"jump": ["key Space", "pad a"], "move": ["-key Left", "+key Right", "stick leftx"]}
// Nothing, and one line "<file>: <JSON path>: <reason>" in `error`, when anything is wrong:
// a half-read bindings file would leave actions nobody can press.
std::optional<ActionBindings> ReadActionBindings(const std::string& text, const std::string& file,
                                                 std::string& error);

}  // namespace eng
