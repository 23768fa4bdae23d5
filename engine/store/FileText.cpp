#include "engine/store/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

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

}  // namespace

FileText::Result FileText::read(const std::filesystem::path& path, std::size_t max_bytes) {
    Result result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::MISSING : ReadStatus::UNREADABLE;
        return result;
    }
    FdCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::UNREADABLE;
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = ReadStatus::UNREADABLE;
            result.text.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        if (result.text.size() + static_cast<std::size_t>(got) > max_bytes) {
            result.status = ReadStatus::UNREADABLE;
            result.text.clear();
            return result;
        }
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::READ;
    return result;
}
