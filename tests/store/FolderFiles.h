// Small reads for store tests: a file's whole bytes, the names in a folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

class FolderFiles {
  public:
    static std::string read(const std::filesystem::path& path) { return TempFolder::read(path); }

    static std::vector<std::string> names(const std::filesystem::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            found.push_back(entry.path().filename().string());
        }
        return found;
    }
};
