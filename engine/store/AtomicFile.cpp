#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace {

// A fresh random name is tried this many times before a write gives up; only
// a folder full of planted names could use up more than the first.
constexpr int NAME_ATTEMPTS = 8;

AtomicFile::FaultHook& fault_hook() {
    static AtomicFile::FaultHook hook;
    return hook;
}

// The temporaries that writes of this process are filling right now. The
// clean-up of stale temporaries leaves these alone.
std::mutex& owned_mutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& owned_temporaries() {
    static std::set<std::string> owned;
    return owned;
}

class OwnedTemporary {
  public:
    explicit OwnedTemporary(std::filesystem::path path) : _path(std::move(path)) {
        const std::lock_guard<std::mutex> lock(owned_mutex());
        owned_temporaries().insert(_path.string());
    }
    ~OwnedTemporary() {
        const std::lock_guard<std::mutex> lock(owned_mutex());
        owned_temporaries().erase(_path.string());
    }
    OwnedTemporary(const OwnedTemporary&) = delete;
    OwnedTemporary& operator=(const OwnedTemporary&) = delete;

  private:
    std::filesystem::path _path;
};

bool is_owned(const std::filesystem::path& path) {
    const std::lock_guard<std::mutex> lock(owned_mutex());
    return owned_temporaries().count(path.string()) != 0;
}

// 64 random bits from the kernel; the clocks and a counter stand in on the
// rare system that cannot give them, which still differs from run to run.
uint64_t random_token() {
    uint64_t token = 0;
    if (::getrandom(&token, sizeof token, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof token)) {
        return token;
    }
    static std::atomic<uint64_t> counter{0};
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    token = static_cast<uint64_t>(wall) * 0x9E3779B97F4A7C15ull;
    token ^= static_cast<uint64_t>(steady) + (counter.fetch_add(1) << 32);
    return token;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_token_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void AtomicFile::set_fault_hook(FaultHook hook) {
    fault_hook() = std::move(hook);
}

bool AtomicFile::_fault(Stage stage, const std::filesystem::path& target) {
    const FaultHook& hook = fault_hook();
    return hook && hook(stage, target);
}

std::string AtomicFile::_temporary_prefix(std::string_view file_name) {
    return "." + std::string(file_name) + ".tmp.";
}

bool AtomicFile::is_temporary_name(std::string_view name, std::string_view file_name) {
    const std::string prefix = _temporary_prefix(file_name);
    if (file_name.empty() || name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    // What follows is "<process id>.<token>" and nothing more, so the
    // temporaries of "a.cfg.tmp.5" are never taken for those of "a.cfg".
    const std::string_view rest = name.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) {
        return false;
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const bool fits = i < dot ? is_digit(rest[i]) : (i == dot || is_token_char(rest[i]));
        if (!fits) {
            return false;
        }
    }
    return true;
}

std::filesystem::path AtomicFile::_temporary_path(const std::filesystem::path& path) {
    // Hidden, in the same folder so the rename never crosses file systems, and
    // random, so neither another run with the same process id nor a leftover
    // of a killed one can hold the name.
    char token[17];
    std::snprintf(token, sizeof token, "%016llx", static_cast<unsigned long long>(random_token()));
    const std::string name =
        _temporary_prefix(path.filename().string()) + std::to_string(::getpid()) + "." + token;
    return path.parent_path() / name;
}

int AtomicFile::remove_stale_temporaries(const std::filesystem::path& path) {
    if (path.empty() || !path.has_filename()) {
        return 0;
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string file_name = path.filename().string();
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path candidate = it->path();
        if (!is_temporary_name(candidate.filename().string(), file_name) || is_owned(candidate)) {
            continue;
        }
        // unlink never takes a folder that happens to carry such a name.
        if (::unlink(candidate.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

StoreError AtomicFile::_fill_temporary(int fd, const std::filesystem::path& target, std::string_view bytes) {
    StoreError result = StoreError::OK;
    if (_fault(Stage::WRITE, target) || !write_all(fd, bytes)) {
        result = StoreError::WRITE_FAILED;
    } else if (_fault(Stage::SYNC, target) || ::fsync(fd) != 0) {
        result = StoreError::SYNC_FAILED;
    }
    if (::close(fd) != 0 && result == StoreError::OK) {
        result = StoreError::WRITE_FAILED;
    }
    return result;
}

void AtomicFile::_sync_folder(const std::filesystem::path& folder) {
    // Makes the rename itself survive a power cut. By now the new file is in
    // place and complete, so a folder that cannot be flushed (some file systems
    // refuse) is not reported as a failed write: the old file is already gone.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

StoreError AtomicFile::write(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename()) {
        return StoreError::OPEN_FAILED;
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    if (_fault(Stage::FOLDER, path)) {
        return StoreError::FOLDER_FAILED;
    }
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return StoreError::FOLDER_FAILED;
    }
    const std::filesystem::path full = folder / path.filename();
    remove_stale_temporaries(full);
    if (_fault(Stage::OPEN, path)) {
        return StoreError::OPEN_FAILED;
    }
    // The name is ours before the file exists, so no clean-up in this process
    // can take it while it is being filled.
    std::optional<OwnedTemporary> owned;
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < NAME_ATTEMPTS && fd < 0; ++attempt) {
        temporary = _temporary_path(full);
        owned.emplace(temporary);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        // Nothing was created, so there is nothing to delete: a file already
        // under that name belongs to someone else.
        return StoreError::OPEN_FAILED;
    }
    StoreError result = _fill_temporary(fd, path, bytes);
    if (result == StoreError::OK) {
        if (_fault(Stage::RENAME, path) || std::rename(temporary.c_str(), full.c_str()) != 0) {
            result = StoreError::RENAME_FAILED;
        }
    }
    if (result != StoreError::OK) {
        ::unlink(temporary.c_str());  // the one this write created, and only that
        return result;
    }
    _sync_folder(folder);
    return StoreError::OK;
}
