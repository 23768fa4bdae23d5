// Finds font files by name: the game's own assets/fonts first, then the
// system's font folders, searched below each folder. The large Chinese fonts
// come from the system's packages, so they are not kept in the repository.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FontLocator {
  public:
    explicit FontLocator(std::vector<std::filesystem::path> folders);

    // TESSARIL_ROOT (or the source tree)/assets/fonts, then the user's and the system's font folders.
    static FontLocator standard();
    static std::filesystem::path game_root();

    // The first folder that holds a file of this name (at any depth) wins.
    std::optional<std::filesystem::path> find(std::string_view file_name) const;
    // The first of several names that is found.
    std::optional<std::filesystem::path> find_any(const std::vector<std::string>& file_names) const;

    const std::vector<std::filesystem::path>& folders() const { return _folders; }

  private:
    const std::map<std::string, std::filesystem::path>& index_of(size_t folder) const;

    std::vector<std::filesystem::path> _folders;
    // File name to path for each folder, filled on the first search.
    mutable std::vector<std::optional<std::map<std::string, std::filesystem::path>>> _indexes;
};
