/*
 * Looks font files up by exact file name in an ordered list of folders, where an earlier folder
 * beats a later one. Each folder is walked once, on the first search that reaches it, and its
 * names are kept in an index. Files added after that walk are not seen by the same locator. The
 * const searches fill these indexes, so concurrent calls on one locator need outside locking.
 */
#include "engine/text/FontLocator.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

// _indexes runs parallel to _folders, so index_of() can use one position for both.
FontLocator::FontLocator(std::vector<fs::path> folders) : _folders(std::move(folders)) {
    _indexes.resize(_folders.size());
}

// A non-empty environment variable wins over the path built into the program, and the working
// directory is used only when neither is there.
fs::path FontLocator::game_root() {
    const char* root = std::getenv("TESSARIL_ROOT");
    if (root != nullptr && root[0] != '\0') {
        return root;
    }
#ifdef TESSARIL_ROOT_DIR
    return TESSARIL_ROOT_DIR;
#else
    return fs::current_path();
#endif
}

FontLocator FontLocator::standard() {
    std::vector<fs::path> folders{game_root() / "assets" / "fonts"};
    // An empty variable is treated as unset; otherwise the path would become the relative folder
    // "fonts".
    if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home != nullptr && data_home[0] != '\0') {
        folders.push_back(fs::path(data_home) / "fonts");
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        folders.push_back(fs::path(home) / ".local" / "share" / "fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return FontLocator(std::move(folders));
}

const std::map<std::string, fs::path>& FontLocator::index_of(size_t folder) const {
    auto& slot = _indexes[folder];
    if (slot) {
        return *slot;
    }
    // The slot is filled before the folder is checked, so a missing folder keeps an empty index
    // and is not looked at again.
    slot.emplace();
    std::error_code error;
    if (!fs::is_directory(_folders[folder], error)) {
        return *slot;
    }
    fs::recursive_directory_iterator it(_folders[folder], fs::directory_options::skip_permission_denied,
                                        error);
    // An error while stepping ends the walk, and the names gathered so far remain usable.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) {
            // The shallowest (first seen) file of a name is kept.
            slot->emplace(it->path().filename().string(), it->path());
        }
    }
    return *slot;
}

std::optional<fs::path> FontLocator::find(std::string_view file_name) const {
    for (size_t i = 0; i < _folders.size(); ++i) {
        const auto& index = index_of(i);
        if (const auto found = index.find(std::string(file_name)); found != index.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// The order of names matters only within a folder. For names {A, B}, if the first folder holds
// just B and the second holds A, the result is B.
std::optional<fs::path> FontLocator::find_any(const std::vector<std::string>& file_names) const {
    // Folder by folder, so any of the names in the game's own folder beats the system's.
    for (size_t i = 0; i < _folders.size(); ++i) {
        const auto& index = index_of(i);
        for (const auto& name : file_names) {
            if (const auto found = index.find(name); found != index.end()) {
                return found->second;
            }
        }
    }
    return std::nullopt;
}
