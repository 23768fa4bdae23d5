/*
 * Loads the roulette's JSON files and lists the folders that hold them. The public loaders share
 * one template, which picks the expected class from the type of the output object and lets that
 * type read its own fields. The folder helpers work apart from it: one turns a folder name into a
 * path, the other lists the data files there.
 */
#include "roulette/RouletteFiles.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/DataLoader.h"
#include "data/JsonReader.h"

template <typename T>
LoadStatus RouletteFiles::_load(std::string_view resource_path, T& out) {
    nlohmann::json object;
    LoadStatus status = DataLoader::read_object(resource_path, object);
    if (!status.ok()) {
        return status;
    }
    JsonReader reader(object, status);
    std::string class_name;
    reader.text("class", class_name);
    // Checked before any field is read, so a file of another class leaves the output untouched.
    if (class_name != T::CLASS_NAME) {
        status.fail(LoadStatus::Code::MALFORMED,
                    std::string("not a ") + T::CLASS_NAME + " (class \"" + class_name + "\")");
        return status;
    }
    // Starting from a fresh object means nothing the caller's object held before survives into the
    // loaded one.
    T loaded;
    loaded.read_fields(reader);
    reader.report_unknown_fields();
    out = std::move(loaded);
    return status;
}

LoadStatus RouletteFiles::load_entry(std::string_view resource_path, RouletteEntry& out) {
    return _load(resource_path, out);
}

LoadStatus RouletteFiles::load_wheel(std::string_view resource_path, WheelData& out) {
    return _load(resource_path, out);
}

LoadStatus RouletteFiles::load_build(std::string_view resource_path, SorcererBuild& out) {
    return _load(resource_path, out);
}

LoadStatus RouletteFiles::load_domain(std::string_view resource_path, DomainData& out) {
    return _load(resource_path, out);
}

LoadStatus RouletteFiles::load_background(std::string_view resource_path, BackgroundData& out) {
    return _load(resource_path, out);
}

std::filesystem::path RouletteFiles::resolve_folder(std::string_view folder) {
    const std::filesystem::path path{std::string(folder)};
    if (path.is_absolute()) {
        return path;
    }
    return std::filesystem::path(DataLoader::root_dir()) / path;
}

std::optional<std::vector<std::filesystem::path>> RouletteFiles::data_files(
    const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code type_error;
        // The match is exact, so "a.JSON" is passed over. The type check has its own error code,
        // which keeps it from disturbing the one that steers the loop.
        if (it->path().extension() == ".json" && it->is_regular_file(type_error)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        return std::nullopt;
    }
    // Directory iteration has no fixed order; sorting gives the same list each time for the same
    // names.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}
