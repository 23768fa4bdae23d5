/*
 * Builds the rules in one pass: the arena's numbers first, then the six characters, with the
 * problems of both gathered into one refusal text. A failed file does not stop the reading, so a
 * single run can report several of them. The arena's sides are compared with the body radius last,
 * once its five numbers have been read without an issue.
 */
#include "meme_brawl/MemeRules.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "data/DataLoader.h"
#include "engine/platform/WarningLog.h"

namespace {

constexpr std::string_view ARENA_KEY = "arena";

// Adds a slash only where one is needed: "a" and "a/" both give "a/rules", and an empty folder
// leaves the bare name.
std::string resource_in(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

// Reads one arena number that the rules cannot do without.
void required_number(JsonReader& reader, std::string_view key, double& field, std::optional<double> min,
                     std::optional<double> max) {
    if (!reader.has(key)) {
        reader.status().add(LoadStatus::Issue::Kind::INVALID_VALUE, reader.path(key), "required");
        return;
    }
    reader.number(key, field, min, max);
}

}  // namespace

MemeRules MemeRules::load(std::string_view folder) {
    MemeRules rules;
    nlohmann::json object;
    LoadStatus status = DataLoader::read_object(resource_in(folder, RULES_FILE), object);
    if (status.ok()) {
        JsonReader reader(object, status);
        rules._read_arena(reader);
        reader.report_unknown_fields();
    }
    if (!status.ok()) {
        rules._refuse(status);
    }
    for (int index = 0; index < MemeRoster::COUNT; ++index) {
        MemeCharacter& character = rules.characters[index];
        const LoadStatus loaded = character.load(resource_in(folder, MemeRoster::KEYS[index]), index);
        if (!loaded.ok()) {
            rules._refuse(loaded);
        }
    }
    return rules;
}

void MemeRules::_read_arena(JsonReader& reader) {
    const nlohmann::json* object = reader.raw(ARENA_KEY);
    if (object == nullptr || !object->is_object()) {
        reader.status().add(
            object == nullptr ? LoadStatus::Issue::Kind::INVALID_VALUE : LoadStatus::Issue::Kind::WRONG_TYPE,
            reader.path(ARENA_KEY), "required: an object of five numbers");
        return;
    }
    JsonReader fields(*object, reader.status(), reader.path(ARENA_KEY));
    required_number(fields, "radius", arena.radius, 1.0, MAX_RADIUS);
    // The sides get no range here, because a short one is replaced by a default below instead of
    // being clamped.
    required_number(fields, "width", arena.width, std::nullopt, std::nullopt);
    required_number(fields, "height", arena.height, std::nullopt, std::nullopt);
    required_number(fields, "collision_cooldown", arena.collision_cooldown, 0.0, 60.0);
    required_number(fields, "time_limit", arena.time_limit, 1.0, 3600.0);
    fields.report_unknown_fields();
    // After a bad field the radius may still hold its starting value, so the sides are not judged
    // by it.
    if (!reader.status().ok()) {
        return;
    }
    _restore_short_side("width", arena.width, DEFAULT_WIDTH);
    _restore_short_side("height", arena.height, DEFAULT_HEIGHT);
}

void MemeRules::_restore_short_side(const char* name, double& side, double fallback) {
    // With a radius of 50 the limit is 101: a side of 100 is replaced and 101 stays. The defaults
    // fit even the largest radius, 400, which needs 801.
    if (!(side < arena.radius * 2.0 + 1.0)) {
        return;
    }
    char line[160];
    std::snprintf(line, sizeof(line), "斗蛐蛐场地 %s 必须大于角色直径，已恢复默认尺寸。", name);
    WarningLog::write(line);
    side = fallback;
}

void MemeRules::_refuse(const LoadStatus& status) {
    const std::string reason = status.describe();
    WarningLog::write("斗蛐蛐数据无法使用，对战不会开始：" + reason);
    // usable() goes by this text alone; each failed file adds its reason on a new line.
    if (!refusal.empty()) {
        refusal += '\n';
    }
    refusal += reason;
}
