#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

namespace {

AtomicFile::FaultHook& fault_hook() {
    static AtomicFile::FaultHook hook;
    return hook;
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

}  // namespace

void AtomicFile::set_fault_hook(FaultHook hook) {
    fault_hook() = std::move(hook);
}

bool AtomicFile::_fault(Stage stage, const std::filesystem::path& target) {
    const FaultHook& hook = fault_hook();
    return hook && hook(stage, target);
}

std::filesystem::path AtomicFile::_temporary_path(const std::filesystem::path& path) {
    // Unique per process and per write, hidden, and in the same folder so the
    // rename never crosses file systems.
    static std::atomic<unsigned> counter{0};
    const std::string name = "." + path.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                             std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

StoreError AtomicFile::_write_temporary(const std::filesystem::path& temporary,
                                        const std::filesystem::path& target, std::string_view bytes) {
    if (_fault(Stage::OPEN, target)) {
        return StoreError::OPEN_FAILED;
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return StoreError::OPEN_FAILED;
    }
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
    const std::filesystem::path temporary = _temporary_path(full);
    StoreError result = _write_temporary(temporary, path, bytes);
    if (result == StoreError::OK) {
        if (_fault(Stage::RENAME, path) || std::rename(temporary.c_str(), full.c_str()) != 0) {
            result = StoreError::RENAME_FAILED;
        }
    }
    if (result != StoreError::OK) {
        ::unlink(temporary.c_str());
        return result;
    }
    _sync_folder(folder);
    return StoreError::OK;
}
