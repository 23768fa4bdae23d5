// The numbers of a meme character's one skill, read from the "skill" object
// of its file. Each character needs the name, the cooldown and the numbers of
// its own skill; a key another skill uses may be there and is ignored.
#pragma once

#include <optional>
#include <string>

#include "data/JsonReader.h"
#include "meme_brawl/MemeRoster.h"

struct MemeSkill {
    // The cast pose lasts this (or "pull_duration" when given) + 0.2 seconds.
    static constexpr double DEFAULT_POSE_BASE = 0.3;
    static constexpr double POSE_EXTRA = 0.2;

    std::string name;                     // shown on the details page
    double cooldown = 0.0;                // seconds between uses
    std::optional<double> first_delay;    // seconds to the first use; the sword's time for the judge
    std::optional<double> pull_duration;  // seconds of pulling
    double pull_speed = 0.0;
    double kick_damage = 0.0;
    double kick_speed = 0.0;
    double kick_duration = 0.0;
    double projectile_speed = 0.0;
    double projectile_radius = 0.0;
    double projectile_lifetime = 0.0;
    double damage = 0.0;  // one slash; one summon strike; a whole drag
    double buff_duration = 0.0;
    double damage_bonus = 0.0;  // fraction added to charged contact hits
    double black_flash_chance = 0.0;
    double black_flash_multiplier = 0.0;
    double summon_count = 0.0;  // whole numbers
    double max_summons = 0.0;
    double lifetime = 0.0;
    double summon_speed = 0.0;
    double attack_interval = 0.0;
    double seal_duration = 0.0;
    double sword_damage_ratio = 0.0;  // share of the victim's maximum health
    double execute_threshold = 0.0;   // share of maximum health below which a sword hit executes
    double grab_range = 0.0;
    double duration = 0.0;  // seconds of one drag
    double drag_speed = 0.0;
    double damage_ticks = 1.0;  // equal parts of a drag's damage; its whole part, at least 1, counts
    double throw_speed = 0.0;
    double throw_duration = 0.0;
    double dodge_chance = 0.0;

    double initial_cooldown() const { return first_delay.value_or(cooldown); }
    double pose_time() const { return pull_duration.value_or(DEFAULT_POSE_BASE) + POSE_EXTRA; }
    int drag_parts() const;

    // Reads every key the object holds and reports each one the skill needs
    // but the object lacks as an invalid value (so the status is not ok).
    void read_fields(JsonReader& reader, MemeSkillKind kind);
};
