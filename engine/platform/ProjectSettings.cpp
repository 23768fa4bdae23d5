/*
 * Looks settings up in a store that the constructor fills from one file. Each lookup by name goes
 * through _split(), which turns it into the section and key the store expects. Only
 * reduced_motion() also consults the environment, ahead of the store.
 */
#include "engine/platform/ProjectSettings.h"

#include <cstdlib>
#include <utility>

#include "engine/platform/ResourcePaths.h"

ProjectSettings::ProjectSettings(const std::filesystem::path& path) {
    _status = _store.load(path);
}

const ProjectSettings& ProjectSettings::shared() {
    // Built on the first call only, so a root variable changed later has no effect here.
    static const ProjectSettings settings(ResourcePaths::default_root() / FILE_NAME);
    return settings;
}

std::pair<std::string_view, std::string_view> ProjectSettings::_split(std::string_view name) {
    const std::size_t slash = name.find('/');
    // A name without a slash becomes a key in the empty-named section.
    if (slash == std::string_view::npos) {
        return {std::string_view(), name};
    }
    return {name.substr(0, slash), name.substr(slash + 1)};
}

bool ProjectSettings::has(std::string_view name) const {
    const auto [section, key] = _split(name);
    return _store.has_key(section, key);
}

std::optional<SettingsValue> ProjectSettings::get(std::string_view name) const {
    const auto [section, key] = _split(name);
    return _store.value(section, key);
}

std::string ProjectSettings::version() const {
    const auto [section, key] = _split(VERSION);
    return _store.get_string(section, key, "");
}

std::string ProjectSettings::official_url() const {
    const auto [section, key] = _split(OFFICIAL_URL);
    return _store.get_string(section, key, "");
}

std::optional<bool> ProjectSettings::_env_flag(const char* variable) {
    const char* raw = std::getenv(variable);
    if (!raw) {
        return std::nullopt;
    }
    const std::string_view value(raw);
    if (value == "1" || value == "true" || value == "yes" || value == "on") {
        return true;
    }
    if (value == "0" || value == "false" || value == "no" || value == "off") {
        return false;
    }
    // Other text, such as "TRUE" or an empty value, counts as unset.
    return std::nullopt;
}

bool ProjectSettings::reduced_motion() const {
    // This tests whether a value is present, not whether it is true, so a forced false also
    // returns here.
    if (const std::optional<bool> forced = _env_flag(REDUCED_MOTION_VARIABLE)) {
        return *forced;
    }
    const auto [section, key] = _split(REDUCED_MOTION);
    return _store.get_bool(section, key, false);
}
