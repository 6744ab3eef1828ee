#include "engine/platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string Errno(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

int OpenRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do { fd = ::open(path, flags | O_CLOEXEC, mode); } while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::function<void(const std::filesystem::path&)>& ReplacedListener() {
    static std::function<void(const std::filesystem::path&)> listener;
    return listener;
}

// Flushes the folder entry so the rename itself survives a power loss, then tells the
// listener. Best effort: some file systems refuse fsync on a directory, which is not a
// failure of the write.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = OpenRetry(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (ReplacedListener()) ReplacedListener()(folder);
}

// The file `path` finally names: the path itself, or the end of the symbolic links it starts
// (a relative target counts from its link's folder), so a file kept elsewhere through a link
// is replaced where it lives and the link stays. Nullopt (and `*error` "<what> <path>: ...")
// for a loop of links.
std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& path, const char* what,
                                                 std::string* error) {
    constexpr int kMostLinks = 40;  // as the system's own limit
    std::filesystem::path current = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec))) return current;
        const std::filesystem::path target = std::filesystem::read_symlink(current, ec);
        if (ec) return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    SetError(error, std::string(what) + " " + path.string() + ": a loop of symbolic links");
    return std::nullopt;
}

// WriteFileAtomically on the file itself, no link in between; `number` makes the temporary's
// name unique within the process.
bool WriteThrough(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                  std::string* error, unsigned number) {
    const std::filesystem::path folder = path.parent_path();
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(number);

    int fd = OpenRetry(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        SetError(error, Errno("cannot create", temp));
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (!ok) SetError(error, Errno("cannot write", temp));
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        SetError(error, Errno("cannot flush", temp));
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, Errno("cannot close", temp));
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        SetError(error, Errno("cannot rename over", path));
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error) {
    static std::atomic<unsigned> counter{0};
    if (path.empty() || !path.has_filename()) {
        SetError(error, "write: no file name in path '" + path.string() + "'");
        return false;
    }
    const std::optional<std::filesystem::path> target = FollowLinks(path, "cannot write", error);
    return target && WriteThrough(*target, bytes, error, counter.fetch_add(1));
}

bool MoveAside(const std::filesystem::path& link, std::string* error) {
    const std::optional<std::filesystem::path> target = FollowLinks(link, "cannot move aside", error);
    if (!target) return false;
    const std::filesystem::path& path = *target;
    constexpr int kMostKept = 999;
    for (int n = 1; n <= kMostKept; ++n) {
        std::filesystem::path bad = path;
        bad += n == 1 ? std::string(".bad") : ".bad-" + std::to_string(n);
        struct stat st {};
        if (::lstat(bad.c_str(), &st) == 0) continue;  // an older damaged file stays
        if (::rename(path.c_str(), bad.c_str()) != 0) {
            if (errno == ENOENT) return true;
            SetError(error, Errno("cannot move aside", path));
            return false;
        }
        SyncFolder(path.parent_path());
        return true;
    }
    SetError(error, "cannot move aside " + path.string() + ": " + std::to_string(kMostKept) +
                        " damaged copies are kept already");
    return false;
}

namespace {

// The writer's process id in a temporary's name "<name>.tmp-<pid>-<counter>", or 0.
pid_t TemporaryOwner(const std::string& entry, const std::string& name) {
    const std::string prefix = name + ".tmp-";
    if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string rest = entry.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

int RemoveStaleBeside(const std::filesystem::path& file) {
    int removed = 0;
    const std::string name = file.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
         !ec && entry != end; entry.increment(ec)) {
        const pid_t owner = TemporaryOwner(entry->path().filename().string(), name);
        // kill(pid, 0) asks only whether the process is there.
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        if (::unlink(entry->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace

void SetFileReplacedListener(std::function<void(const std::filesystem::path& folder)> listener) {
    ReplacedListener() = std::move(listener);
}

int RemoveStaleTemporaries(const std::filesystem::path& path) {
    int removed = RemoveStaleBeside(path);
    const std::optional<std::filesystem::path> target = FollowLinks(path, "", nullptr);
    if (target && *target != path) removed += RemoveStaleBeside(*target);
    return removed;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       ReadFailure* failure, std::uint64_t maxBytes) {
    auto fail = [failure](ReadFault fault, std::string reason) {
        if (failure) *failure = {fault, std::move(reason)};
        return std::nullopt;
    };
    // Non-blocking, so a pipe or a device at the path is refused at once instead of hanging
    // the open until a writer comes; regular files read as usual.
    int fd = OpenRetry(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const ReadFault fault = errno == ENOENT ? ReadFault::Missing : ReadFault::Unreachable;
        return fail(fault, std::string("cannot open: ") + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(ReadFault::Unreachable, "not a regular file");
    }
    const auto tooLarge = [&] {
        ::close(fd);
        return fail(ReadFault::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
    std::vector<std::uint8_t> out;
    try {
        out.reserve(static_cast<std::size_t>(st.st_size));
        std::uint8_t buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                const std::string reason = std::string("cannot read: ") + std::strerror(errno);
                ::close(fd);
                return fail(ReadFault::Unreachable, reason);
            }
            if (n == 0) break;
            if (static_cast<std::uint64_t>(n) > maxBytes - out.size()) return tooLarge();  // it grew
            out.insert(out.end(), buffer, buffer + n);
        }
    } catch (...) {
        ::close(fd);
        return fail(ReadFault::Unreachable, "out of memory");
    }
    ::close(fd);
    return out;
}

}  // namespace eng
