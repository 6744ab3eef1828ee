#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/PlayInfo.h"

// The save file's encoding of the player record: an MS-NRBF graph rooted at a
// "PlayInfo" object, all three classes in the library "Gameplay".

// No save file is larger. A record is about 900 bytes; with every achievement taken, long texts
// and a writer that spells out full type names it stays under 4 KiB. A file beyond this is not
// a save, and refusing it before reading keeps a damaged or hostile file from costing memory.
inline constexpr std::size_t kMaxSaveFileBytes = 256 * 1024;

// The exact record sequence the game has always written. Strings are shared by value: the first member
// holding a given text carries it as a BinaryObjectString, every later member holding the
// same text refers to it (so a fresh record has one empty string, ObjectId 5, and two
// references to it). A string that is not valid UTF-8 has its invalid bytes replaced by
// U+FFFD (the format carries UTF-8 only).
std::vector<std::uint8_t> EncodePlayInfo(const PlayInfo& playInfo);

// Any arrangement MS-NRBF allows for the same graph. The class names, member names, member
// order and member types are fixed; the library's simple name must be "Gameplay" (a full
// display name such as "Gameplay, Version=1.0.0.0, ..." is accepted). A null string reads as
// "" and a null `completed` array as empty. On failure returns nullopt and, when `reason` is
// given, a one-line reason.
std::optional<PlayInfo> DecodePlayInfo(std::span<const std::uint8_t> bytes, std::string* reason = nullptr);

// One "name=value" line per field in declaration order: the MyData fields, then the
// MyAchievement fields; `completed` as a comma list ("completed=1,4,7", empty "completed=").
// In strings a backslash, a line break, a tab and other control characters are escaped
// (\\, \n, \r, \t, \xHH) so that every field stays on its line.
std::vector<std::string> DumpPlayInfo(const PlayInfo& playInfo);
