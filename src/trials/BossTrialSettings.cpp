/*
 * Ties the boss-cast numbers to their resource. load hands the object to settings_resource, and
 * read_fields pairs each key with its field and the lowest and highest value allowed for it.
 * shared and shared_status read two halves of one shared object, so the status belongs to the very
 * settings that shared returns.
 */
#include "trials/BossTrialSettings.h"

#include "data/JsonReader.h"
#include "data/SettingsResource.h"

LoadStatus BossTrialSettings::load(std::string_view resource_path) {
    return settings_resource::load(*this, resource_path);
}

void BossTrialSettings::read_fields(JsonReader& reader) {
    reader.number("opening_damage_multiplier", opening_damage_multiplier, 0.0, 100.0);
    // The wind-ups start at 0.01 instead of 0, so a boss cast keeps some time between its start
    // and its release.
    reader.number("opening_warning", opening_warning, 0.01, 10.0);
    reader.number("opening_speed", opening_speed, 1.0, 10000.0);
    reader.number("opening_radius", opening_radius, 0.0, 2000.0);
    reader.number("opening_range", opening_range, 0.0, 10000.0);
    reader.number("blue_extra_duration", blue_extra_duration, 0.0, 60.0);
    reader.integer("blue_field_limit", blue_field_limit, MIN_BLUE_FIELDS, MAX_BLUE_FIELDS);
    // A share of maximum health: at 0.2, a fighter with 1000 maximum health has to fall below 200.
    reader.number("veyl_health_trigger", veyl_health_trigger, 0.0, 1.0);
    reader.number("unlimited_damage", unlimited_damage, 0.0, 100000.0);
    reader.number("unlimited_radius", unlimited_radius, 0.0, 5000.0);
    reader.number("unlimited_warning", unlimited_warning, 0.01, 10.0);

    reader.number("world_unlock_seconds", world_unlock_seconds, 0.0, 600.0);
    reader.number("world_cooldown_multiplier", world_cooldown_multiplier, 0.0, 10.0);
    reader.number("world_damage_multiplier", world_damage_multiplier, 0.0, 10.0);
    // The lowest value is above zero, so a summon scaled by it keeps some health.
    reader.number("quorvath_health_multiplier", quorvath_health_multiplier, 0.1, 10.0);
    reader.number("morrak_health_trigger", morrak_health_trigger, 0.0, 1.0);
    reader.number("finisher_damage_multiplier", finisher_damage_multiplier, 0.0, 100.0);
    reader.number("finisher_warning", finisher_warning, 0.01, 10.0);
    reader.number("finisher_lock_seconds", finisher_lock_seconds, 0.0, 10.0);
}

const BossTrialSettings& BossTrialSettings::shared() {
    return settings_resource::shared<BossTrialSettings>().settings;
}

const LoadStatus& BossTrialSettings::shared_status() {
    return settings_resource::shared<BossTrialSettings>().status;
}
