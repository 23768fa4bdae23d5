/*
 * Turns a resource path into a checked fighter definition. resolve finds the file, read_object
 * reads and parses it, and read_definition lets the definition read its own fields before
 * _check_fighter adds the rules that need the finished result. One LoadStatus travels through all
 * these steps and gathers what went wrong, so callers must look at it, not just at the definition
 * they get back.
 */
#include "data/DataLoader.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "engine/store/FileText.h"
#include "engine/store/JsonFile.h"

#ifndef TESSARIL_ROOT_DIR
// Used when the build does not define a root: paths then start at the working directory.
#define TESSARIL_ROOT_DIR "."
#endif

std::string DataLoader::root_dir() {
    const char* from_environment = std::getenv("TESSARIL_ROOT");
    // An environment variable that is set but empty counts as unset.
    if (from_environment != nullptr && from_environment[0] != '\0') {
        return from_environment;
    }
    return TESSARIL_ROOT_DIR;
}

std::string DataLoader::resolve(std::string_view resource_path) {
    std::filesystem::path path{std::string(resource_path)};
    // Adds the ending to the name instead of replacing an extension: "veyl" becomes "veyl.json",
    // and "veyl.v2" becomes "veyl.v2.json".
    if (path.extension() != ".json") {
        path += ".json";
    }
    // An absolute path is used as it stands, without the root.
    if (path.is_absolute()) {
        return path.string();
    }
    return (std::filesystem::path(root_dir()) / path).string();
}

LoadStatus DataLoader::read_object(std::string_view resource_path, nlohmann::json& out) {
    LoadStatus status;
    status.file = resolve(resource_path);

    FileText::Result file = FileText::read(status.file);
    if (file.status == ReadStatus::MISSING) {
        status.fail(LoadStatus::Code::MISSING_FILE, file.reason);
        return status;
    }
    if (file.status != ReadStatus::READ) {
        // Blocked, a folder, too large: there is something, so it is no "missing".
        status.fail(LoadStatus::Code::UNREADABLE, file.reason);
        return status;
    }
    JsonFile::Result parsed = JsonFile::parse(file.text);
    if (parsed.status != ReadStatus::READ) {
        status.fail(LoadStatus::Code::MALFORMED, "not valid JSON");
        return status;
    }
    if (!parsed.value.is_object()) {
        status.fail(LoadStatus::Code::MALFORMED, "the top level is not a JSON object");
        return status;
    }
    // Reached after all checks have passed; on any failure above, out keeps what the caller put in
    // it.
    out = std::move(parsed.value);
    return status;
}

LoadStatus DataLoader::load_definition(std::string_view resource_path, CombatantDefinition& out) {
    nlohmann::json object;
    LoadStatus status = read_object(resource_path, object);
    // A file that could not be read or parsed returns here with out untouched. Past this point out
    // is filled even if its fields earn notes.
    if (!status.ok()) {
        return status;
    }
    read_definition(object, out, status);
    return status;
}

void DataLoader::read_definition(const nlohmann::json& object, CombatantDefinition& out, LoadStatus& status) {
    JsonReader reader(object, status);
    out.read_fields(reader);
    reader.report_unknown_fields();
    _check_fighter(object, out, status);
}

void DataLoader::_check_fighter(const nlohmann::json& object, const CombatantDefinition& definition,
                                LoadStatus& status) {
    // Every rule keyed by fighter reads the id: without one the fighter has none of them.
    if (!object.contains("id")) {
        // Looks for the key in the JSON, not at definition.id, which may still hold a value that
        // out came with.
        status.add(LoadStatus::Issue::Kind::MISSING_FIELD, "id", "every fighter needs its id");
    } else if (definition.id.empty() && !status.find("id")) {
        // The find keeps an id that already has a note from getting a second one.
        status.add(LoadStatus::Issue::Kind::INVALID_VALUE, "id", "the id may not be empty");
    }
    // A technique without an id can never be looked up.
    for (size_t i = 0; i < definition.techniques.size(); ++i) {
        const auto& technique = definition.techniques[i];
        if (technique && technique->id.empty()) {
            // Empty slots are passed over; an empty id is noted because get_technique refuses the
            // empty key.
            status.add(LoadStatus::Issue::Kind::MISSING_FIELD, "techniques[" + std::to_string(i) + "].id",
                       "a technique needs its skill key");
        }
    }
    // A clamped number still changes the fight; such a fighter is not fit to start.
    status.count_as_errors(LoadStatus::Issue::Kind::OUT_OF_RANGE);
}

// Returns a definition whatever happens: after a failed read it holds the defaults. Pass a status
// to tell that case from a real load; null drops the result.
CombatantDefinition DataLoader::definition_or_default(std::string_view resource_path, LoadStatus* status) {
    CombatantDefinition definition;
    LoadStatus result = load_definition(resource_path, definition);
    if (status != nullptr) {
        *status = std::move(result);
    }
    return definition;
}
