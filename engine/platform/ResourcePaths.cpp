/*
 * Turns a resource name into an existing file under the root. resolve() first rejects unsuitable
 * names, then probes the exact path, the path with each extension added, and last the path with
 * its extension swapped. The order of the extension list decides which file wins when several
 * exist.
 */
#include "engine/platform/ResourcePaths.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#ifndef TESSARIL_ROOT_DIR
#define TESSARIL_ROOT_DIR "."
#endif

ResourcePaths::ResourcePaths() : _root(default_root()) {}

ResourcePaths::ResourcePaths(std::filesystem::path root) : _root(std::move(root)) {}

std::filesystem::path ResourcePaths::default_root() {
    const char* chosen = std::getenv(ROOT_VARIABLE);
    // A variable set to empty text counts as unset.
    if (chosen && chosen[0] != '\0') {
        return chosen;
    }
    return TESSARIL_ROOT_DIR;
}

bool ResourcePaths::_is_safe(const std::filesystem::path& relative) {
    // Joining an absolute path with / would discard the root, hence the test before any join.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        return false;
    }
    for (const std::filesystem::path& part : relative) {
        // Whole path components are compared, so "a..b" passes while "a/../b" does not.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

bool ResourcePaths::_is_file(const std::filesystem::path& path) {
    // With an error code, a failed lookup gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::filesystem::path> ResourcePaths::resolve(std::string_view name) const {
    return resolve(name, EXTENSIONS);
}

std::optional<std::filesystem::path> ResourcePaths::resolve(
    std::string_view name, std::span<const std::string_view> extensions) const {
    const std::filesystem::path relative{std::string(name)};
    if (!_is_safe(relative)) {
        return std::nullopt;
    }
    const std::filesystem::path base = _root / relative;
    if (_is_file(base)) {
        return base;
    }
    for (const std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        // Appending keeps dots in the name: "hit.v2" becomes "hit.v2.wav", not "hit.wav".
        candidate += extension;
        if (_is_file(candidate)) {
            return candidate;
        }
    }
    // "victory.wav" asked for, "victory.ogg" shipped: the stem still finds it.
    const std::string current = base.extension().string();
    bool known = false;
    for (const std::string_view extension : extensions) {
        known = known || current == extension;
    }
    // An ending outside the list is taken as part of the name, so it is never swapped.
    if (!known) {
        return std::nullopt;
    }
    for (const std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        candidate.replace_extension(std::string(extension));
        if (_is_file(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}
