#include "data/DataLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

#ifndef TESSARIL_ROOT_DIR
#define TESSARIL_ROOT_DIR "."
#endif

std::string DataLoader::root_dir() {
    const char* from_environment = std::getenv("TESSARIL_ROOT");
    if (from_environment != nullptr && from_environment[0] != '\0') {
        return from_environment;
    }
    return TESSARIL_ROOT_DIR;
}

std::string DataLoader::resolve(std::string_view resource_path) {
    std::filesystem::path path{std::string(resource_path)};
    if (path.extension() != ".json") {
        path += ".json";
    }
    if (path.is_absolute()) {
        return path.string();
    }
    return (std::filesystem::path(root_dir()) / path).string();
}

LoadStatus DataLoader::read_object(std::string_view resource_path, nlohmann::json& out) {
    LoadStatus status;
    status.file = resolve(resource_path);

    std::error_code error;
    if (!std::filesystem::is_regular_file(status.file, error)) {
        status.fail(LoadStatus::Code::MISSING_FILE, "no such file");
        return status;
    }
    std::ifstream stream(status.file, std::ios::binary);
    if (!stream) {
        status.fail(LoadStatus::Code::MISSING_FILE, "cannot open the file");
        return status;
    }
    std::ostringstream text;
    text << stream.rdbuf();

    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        status.fail(LoadStatus::Code::MALFORMED, "not valid JSON");
        return status;
    }
    if (!parsed.is_object()) {
        status.fail(LoadStatus::Code::MALFORMED, "the top level is not a JSON object");
        return status;
    }
    out = std::move(parsed);
    return status;
}

LoadStatus DataLoader::load_definition(std::string_view resource_path, CombatantDefinition& out) {
    nlohmann::json object;
    LoadStatus status = read_object(resource_path, object);
    if (!status.ok()) {
        return status;
    }
    JsonReader reader(object, status);
    out.read_fields(reader);
    reader.report_unknown_fields();
    return status;
}

CombatantDefinition DataLoader::definition_or_default(std::string_view resource_path, LoadStatus* status) {
    CombatantDefinition definition;
    LoadStatus result = load_definition(resource_path, definition);
    if (status != nullptr) {
        *status = std::move(result);
    }
    return definition;
}
