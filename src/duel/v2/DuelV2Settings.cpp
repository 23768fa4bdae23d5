/*
 * Fills a settings object from its JSON resource and hands out the instance the matches share.
 * load passes the object to settings_resource, while read_fields pairs the keys with members and
 * their bounds. The reader is given the members themselves, so the values they already hold serve
 * as the defaults. The two barrier radii take a path of their own because they are valid only as a
 * pair.
 */
#include "duel/v2/DuelV2Settings.h"

#include <algorithm>

#include "data/JsonReader.h"
#include "data/SettingsResource.h"

// Difficulty 3 is caught before the clamp, which would turn it into 2 and pick the last row. With
// 12, 10 and 8 as the values, 3 gives 10, while 4 gives 8 and -1 gives 12. The clamp also keeps a
// negative number from becoming a huge index in the cast.
double DuelV2Settings::by_difficulty(const std::array<double, 3>& values, int difficulty) {
    if (difficulty == 3) {
        return values[1];
    }
    return values[static_cast<size_t>(std::clamp(difficulty, 0, 2))];
}

LoadStatus DuelV2Settings::load(std::string_view resource_path) {
    return settings_resource::load(*this, resource_path);
}

// Calls with one bound set a lower limit alone. The header repeats these bounds beside the fields,
// so change both together.
void DuelV2Settings::read_fields(JsonReader& reader) {
    reader.number("evasion_window", evasion_window, 0.01, 0.5);
    reader.number("evasion_miss_cooldown", evasion_miss_cooldown, 0.0, 2.0);
    reader.vec2("arena", arena, 1000.0);
    reader.number("guard_energy_per_second", guard_energy_per_second, 0.0, 100.0);
    reader.number("dash_energy_cost", dash_energy_cost, 0.0, 100.0);
    reader.number("dash_cooldown", dash_cooldown, 0.01, 10.0);
    reader.number("dash_distance", dash_distance, 0.0);
    reader.number("dash_speed", dash_speed, 1.0);
    reader.number("simple_domain_cost", simple_domain_cost, 0.0, 100.0);
    reader.number("simple_domain_drain", simple_domain_drain, 0.0, 30.0);
    reader.number("simple_domain_hold", simple_domain_hold, 0.1, 2.0);
    _read_barrier_radii(reader);
    reader.number("infinity_min_speed", infinity_min_speed, 0.0, 1.0);
    reader.number("aim_range", aim_range, 0.0);
    reader.number("aim_drag_sensitivity", aim_drag_sensitivity, 0.1, 20.0);
    reader.number("aim_drag_deadzone", aim_drag_deadzone, 0.0, 40.0);
    reader.number("spell_cooldown", spell_cooldown, 0.0);
    reader.text("original_form_portrait", original_form_portrait);
    reader.number("original_form_health", original_form_health, 1.0, 20000.0);
    reader.number("original_form_trigger_ratio", original_form_trigger_ratio, 0.0, 1.0);
    reader.number("quorvath_hp", quorvath_hp, 1.0);
    reader.number("quorvath_speed", quorvath_speed, 0.0);
    reader.number("quorvath_radius", quorvath_radius, 1.0, 500.0);
    reader.number("quorvath_damage", quorvath_damage, 0.0);
    reader.number("quorvath_initial_delay", quorvath_initial_delay, 0.1, 3.0);
    reader.number("quorvath_attack_delay", quorvath_attack_delay, 0.1, 3.0);
    reader.number("quorvath_sweep_windup", quorvath_sweep_windup, 0.1, 3.0);
    reader.number("quorvath_rush_windup", quorvath_rush_windup, 0.1, 3.0);
    reader.number("quorvath_stomp_windup", quorvath_stomp_windup, 0.1, 3.0);
    reader.number("quorvath_model_windup", quorvath_model_windup, 0.1, 3.0);
    reader.number("wheel_health_ratio", wheel_health_ratio, 0.0, 1.0);
    reader.triple("adaptation_seconds", adaptation_seconds, 0.01);
    reader.triple("world_learn_seconds", world_learn_seconds, 0.01);
}

// The barrier's slowing band runs from the outer radius in to the inner one;
// its factor divides by their difference, so a band that is empty or turned
// inside out keeps the values it had.
void DuelV2Settings::_read_barrier_radii(JsonReader& reader) {
    // Locals start from the current radii, so a file that gives one radius is checked against the
    // other's present value. With 600 and 150 in place, an outer radius of 100 alone fails the
    // test and neither member changes.
    double outer = infinity_outer;
    double inner = infinity_inner;
    reader.number("infinity_outer", outer, 0.0);
    reader.number("infinity_inner", inner, 0.0);
    if (outer <= inner) {
        reader.status().add(LoadStatus::Issue::Kind::INVALID_VALUE, reader.path("infinity_inner"),
                            "the inner radius must stay below the outer one; both kept");
        return;
    }
    infinity_outer = outer;
    infinity_inner = inner;
}

// Returns a reference into the shared entry that also holds the status given by shared_status.
const DuelV2Settings& DuelV2Settings::shared() {
    return settings_resource::shared<DuelV2Settings>().settings;
}

const LoadStatus& DuelV2Settings::shared_status() {
    return settings_resource::shared<DuelV2Settings>().status;
}
