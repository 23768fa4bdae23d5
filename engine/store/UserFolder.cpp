/*
 * Works out the per-user folder afresh from the environment on each call: path() takes the
 * override, then an absolute XDG_DATA_HOME, then a folder below _home(), and file() and ensure()
 * build on its answer.
 */
#include "engine/store/UserFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace {

// An environment variable's value, or empty when unset.
std::string env_text(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path UserFolder::_home() {
    const std::string home = env_text("HOME");
    if (!home.empty()) {
        return home;
    }
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // getpwuid_r can return 0 with no entry found, so `found` is tested too. pw_dir points into
    // `buffer`, so it has to become a path before the buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] != '\0') {
        return found->pw_dir;
    }
    // No home at all (a bare container): keep the data beside the game.
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : here;
}

std::filesystem::path UserFolder::path() {
    const std::string chosen = env_text(OVERRIDE_VARIABLE);
    if (!chosen.empty()) {
        return chosen;
    }
    // The base directory convention ignores relative values of XDG_DATA_HOME.
    const std::filesystem::path xdg = env_text("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) {
        return xdg / APP_FOLDER;
    }
    return _home() / ".local" / "share" / APP_FOLDER;
}

std::filesystem::path UserFolder::file(std::string_view name) {
    return path() / std::filesystem::path(name);
}

bool UserFolder::ensure() {
    std::error_code error;
    const std::filesystem::path folder = path();
    std::filesystem::create_directories(folder, error);
    // The answer rests on what stands at the path now, so a folder that already existed counts as
    // success.
    return std::filesystem::is_directory(folder, error);
}
