// Shared plumbing of the flat settings resources (duel settings, boss-trial
// settings): reading a file's fields into an object, and the copy of each
// that the game loads once and shares.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "data/DataLoader.h"
#include "data/JsonReader.h"
#include "data/LoadStatus.h"

namespace settings_resource {

// Reads the object at the path through `settings.read_fields(reader)`,
// reporting unknown fields; fields that cannot be read keep their values.
template <typename Settings>
LoadStatus load(Settings& settings, std::string_view resource_path) {
    nlohmann::json object;
    LoadStatus status = DataLoader::read_object(resource_path, object);
    if (!status.ok()) {
        return status;
    }
    JsonReader reader(object, status);
    settings.read_fields(reader);
    reader.report_unknown_fields();
    return status;
}

template <typename Settings>
struct Loaded {
    Settings settings;
    LoadStatus status;
};

// The shipped file, loaded on first use and kept for the program's life.
template <typename Settings>
const Loaded<Settings>& shared() {
    static const Loaded<Settings> loaded = [] {
        Loaded<Settings> result;
        result.status = result.settings.load();
        return result;
    }();
    return loaded;
}

}  // namespace settings_resource
