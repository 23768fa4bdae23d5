// The settings shipped with the game in project.cfg at the root (settings-store
// format): the version string, the reduced-motion accessibility flag and the
// official site's address. A setting is named "section/key", for example
// "application/config/version" is key "config/version" of section
// "application". shared() reads the file once per run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/ReadStatus.h"
#include "engine/store/SettingsStore.h"

class ProjectSettings {
  public:
    static constexpr const char* FILE_NAME = "project.cfg";
    static constexpr const char* VERSION = "application/config/version";
    static constexpr const char* REDUCED_MOTION = "gui/accessibility/reduced_motion";
    static constexpr const char* OFFICIAL_URL = "links/official_url";
    // "1" or "0" (also true/false, yes/no, on/off) overrides the file's flag.
    static constexpr const char* REDUCED_MOTION_VARIABLE = "TESSARIL_REDUCED_MOTION";

    // Empty settings: every lookup gives its default.
    ProjectSettings() = default;
    // A missing or unreadable file leaves the settings empty.
    explicit ProjectSettings(const std::filesystem::path& path);

    // The game's own copy, read from the root's project.cfg on first use.
    static const ProjectSettings& shared();

    ReadStatus status() const { return _status; }
    bool has(std::string_view name) const;
    std::optional<SettingsValue> get(std::string_view name) const;

    // Empty when missing.
    std::string version() const;
    // The environment variable first (read on every call), then the file; false when neither says.
    bool reduced_motion() const;
    // Empty when missing.
    std::string official_url() const;

  private:
    static std::optional<bool> _env_flag(const char* variable);
    // Splits "section/key/with/slashes" at the first slash.
    static std::pair<std::string_view, std::string_view> _split(std::string_view name);

    SettingsStore _store;
    ReadStatus _status = ReadStatus::MISSING;
};
