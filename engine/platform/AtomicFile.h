#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Replaces the file at `path` with `bytes` so that a crash or power loss leaves either the old
// file or the new one, never half a file: the bytes go to a temporary file in the same folder
// (unique name "<name>.tmp-<pid>-<counter>"), which is flushed to disk (fsync), renamed over the
// target, and then the folder itself is flushed. On any failure the temporary is removed, the
// target is untouched, `*error` (when given) gets a one-line reason and false is returned.
// A symbolic link at `path` is written through: the file it leads to is replaced in its own
// folder (the temporary goes beside it) and the link stays, so a file kept in another folder
// through a link stays there.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);

// Renames an unreadable file to "<name>.bad" in the same folder, or to "<name>.bad-2",
// "<name>.bad-3", ... when older ones are there, so every damaged file is kept and a player's
// data is never destroyed silently. A missing file is not an error (returns true). Through a
// symbolic link, the file it leads to is moved aside in its own folder.
bool MoveAside(const std::filesystem::path& path, std::string* error = nullptr);

// Called with the folder each time WriteFileAtomically or MoveAside has put a file in place,
// after the rename: the folder then holds whole files only, old or new. The browser build
// copies the player's folders to the page's storage from here. One listener for the process;
// an empty function removes it.
void SetFileReplacedListener(std::function<void(const std::filesystem::path& folder)> listener);

// Removes the temporaries that WriteFileAtomically left beside `path` (and beside the file a
// link there leads to) when a process was killed mid-write: only files named exactly
// "<name>.tmp-<pid>-<counter>" whose process is gone, so a write in flight in another running
// copy of the program is never disturbed. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Why ReadWholeFile gave nothing. The difference matters to a caller that replaces what it
// cannot read: only a file that was read and found wrong may be replaced.
enum class ReadFault {
    Missing,      // nothing at the path
    Unreachable,  // the content may be fine but cannot be read now: no permission, a device
                  // error, or not a regular file (a folder, a pipe, a device)
    TooLarge,     // larger than the caller's limit: read, in a sense, and found wrong
};

struct ReadFailure {
    ReadFault fault = ReadFault::Missing;
    std::string reason;  // one line, such as "cannot open: Permission denied"
};

// The whole content of a regular file, or nullopt when it cannot be opened or read (with the
// fault in `*failure` when given). Never blocks on what is not a regular file. A file of more
// than `maxBytes` is refused before anything is read, so a huge file costs no memory.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       ReadFailure* failure = nullptr,
                                                       std::uint64_t maxBytes = UINT64_MAX);

}  // namespace eng
