// Reads the build roulette's data files. Each file is one JSON object whose
// "class" names what it holds ("RouletteEntry", "WheelData", "SorcererBuild",
// "DomainData" or "BackgroundData"); a file of another class is refused, so a
// folder of other data is never mistaken for roulette entries. Resource paths
// are resolved like every other data file (see DataLoader).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LoadStatus.h"
#include "roulette/RouletteEntry.h"
#include "roulette/WheelData.h"
#include "sorcerer/BackgroundData.h"
#include "sorcerer/DomainData.h"
#include "sorcerer/SorcererBuild.h"

class RouletteFiles {
  public:
    static LoadStatus load_entry(std::string_view resource_path, RouletteEntry& out);
    static LoadStatus load_wheel(std::string_view resource_path, WheelData& out);
    static LoadStatus load_build(std::string_view resource_path, SorcererBuild& out);
    static LoadStatus load_domain(std::string_view resource_path, DomainData& out);
    static LoadStatus load_background(std::string_view resource_path, BackgroundData& out);

    // A folder path: absolute as given, else below the data root.
    static std::filesystem::path resolve_folder(std::string_view folder);
    // The data files (".json") directly in the folder, sorted by name; none
    // when the folder cannot be listed (whole), so a half-read listing never
    // passes for a complete one.
    static std::optional<std::vector<std::filesystem::path>> data_files(const std::filesystem::path& folder);

  private:
    // Reads the file into a fresh object of the class; `out` is only replaced
    // when the file could be read and names that class.
    template <typename T>
    static LoadStatus _load(std::string_view resource_path, T& out);
};
