/*
 * Opens a path without blocking, checks on the open descriptor that it is a regular file, then
 * reads in chunks until the end or the size cap. Each failure goes through failed(), which returns
 * a status and a reason with no text.
 */
#include "engine/store/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

// Closes the descriptor on every return path of read(); not copyable, since two owners would close
// it twice.
class FdCloser {
  public:
    explicit FdCloser(int fd) : _fd(fd) {}
    ~FdCloser() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

  private:
    int _fd;
};

std::string reason_of(int error) {
    switch (error) {
        case ENOENT:
            return "no such file";
        case ENOTDIR:
            return "a part of the path is not a folder";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EISDIR:
            return "a folder, not a file";
        default:
            return std::generic_category().message(error);
    }
}

FileText::Result failed(ReadStatus status, std::string reason) {
    FileText::Result result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

FileText::Result FileText::read(const std::filesystem::path& path, std::size_t max_bytes) {
    // O_NONBLOCK: a pipe put where a file should be must not hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR counts as missing too: when a parent is a plain file, nothing can exist below
        // it.
        const bool missing = error == ENOENT || error == ENOTDIR;
        return failed(missing ? ReadStatus::MISSING : ReadStatus::UNREADABLE, reason_of(error));
    }
    FdCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return failed(ReadStatus::UNREADABLE, reason_of(errno));
    }
    // Opening a folder read-only succeeds, so it has to be caught here.
    if (S_ISDIR(info.st_mode)) {
        return failed(ReadStatus::UNREADABLE, reason_of(EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        return failed(ReadStatus::UNREADABLE, "not a regular file");
    }
    Result result;
    if (info.st_size > 0) {
        // The reported size is only a hint for the allocation, capped so that a huge file reserves
        // no more than the limit.
        result.text.reserve(std::min(static_cast<std::size_t>(info.st_size), max_bytes));
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failed(ReadStatus::UNREADABLE, reason_of(errno));
        }
        if (got == 0) {
            break;
        }
        // Checked against the bytes really read, as the file may grow meanwhile; exactly max_bytes
        // is still accepted.
        if (result.text.size() + static_cast<std::size_t>(got) > max_bytes) {
            return failed(ReadStatus::UNREADABLE, "larger than " + std::to_string(max_bytes) + " bytes");
        }
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::READ;
    return result;
}
