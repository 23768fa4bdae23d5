// The numbers of the scripted boss casts of two trials: in "challenger" the
// AI's first fixed fighter opens with a long purple shot, keeps few blue
// fields and, when low, unleashes a huge purple around itself; in "dead_line"
// the AI's second fixed fighter learns its world slash on a timer and, when
// low with its summon gone, fires a double-strength one. One resource,
// data/trials/boss_trials, shared by every trial match; the class defaults
// stand for whatever the file leaves out or spoils.
//
// Distances are world units, times seconds of match time.
#pragma once

#include <algorithm>
#include <string_view>

#include "data/LoadStatus.h"

class JsonReader;

class BossTrialSettings {
  public:
    static constexpr std::string_view RESOURCE_PATH = "data/trials/boss_trials";
    // A limit of no blue fields at all would remove every blue the moment it lands.
    static constexpr int MIN_BLUE_FIELDS = 1;
    static constexpr int MAX_BLUE_FIELDS = 64;

    // --- 你才是挑战者 ("challenger") ---
    double opening_damage_multiplier = 2.0;  // 0..100: damage scale of the opening shot
    double opening_warning = 0.8;            // 0.01..10 s: wind-up of the opening cast
    double opening_speed = 3800.0;           // 1..10000: given to side 0's purple
    double opening_radius = 150.0;           // 0..2000: hit radius given to side 0's purple
    double opening_range = 3000.0;           // 0..10000: purple's reach and the opening shot's flight limit
    double blue_extra_duration = 10.0;       // 0..60 s: added to side 0's blue duration
    int blue_field_limit = 2;                // 1..64: most blue fields alive at once
    double veyl_health_trigger = 0.2;        // 0..1: side 0 below this share of health queues the finisher
    double unlimited_damage = 3000.0;        // 0..100000: to the fighter and to the summon
    double unlimited_radius = 900.0;         // 0..5000: of the finisher and its warning
    double unlimited_warning = 1.2;          // 0.01..10 s: wind-up of the finisher

    // --- 斩断空间的死线 ("dead_line") ---
    double world_unlock_seconds = 10.0;       // 0..600 s of match time until the world slash is learned
    double world_cooldown_multiplier = 0.5;   // 0..10: on side 1's world cooldown
    double world_damage_multiplier = 0.7;     // 0..10: on side 1's world power and health share
    double quorvath_health_multiplier = 0.5;  // 0.1..10: the summon's health scale
    double morrak_health_trigger = 0.2;       // 0..1: side 1 below this share, summon gone, queues it
    double finisher_damage_multiplier = 2.0;  // 0..100: damage scale of the world finisher
    double finisher_warning = 0.6;            // 0.01..10 s: wind-up of the world finisher
    double finisher_lock_seconds = 0.18;      // 0..10 s: the last part of that wind-up holds its line

    bool operator==(const BossTrialSettings&) const = default;

    // The blue-field limit in force: never below one, whatever was set in code.
    int blue_fields_allowed() const { return std::max(MIN_BLUE_FIELDS, blue_field_limit); }

    // Reads the resource over the current values.
    LoadStatus load(std::string_view resource_path = RESOURCE_PATH);
    void read_fields(JsonReader& reader);

    // The shipped settings, loaded on first use.
    static const BossTrialSettings& shared();
    static const LoadStatus& shared_status();
};
