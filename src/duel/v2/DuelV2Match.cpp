#include "duel/v2/DuelV2Match.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Sums of 1/120 s sub-steps land a hair short of round thresholds.
constexpr double THRESHOLD_EPSILON = 1e-9;
// Dash and simple-domain prices are kept on a grid this fine.
constexpr double PRICE_GRID = 1e9;
// Where the barrier's slowing curve bends, as shares of the band from the
// outer radius in to the inner one, and its speed factor at those bends.
constexpr double INFINITY_FIRST_KNOT = 100.0 / 210.0;
constexpr double INFINITY_SECOND_KNOT = 180.0 / 210.0;
constexpr double INFINITY_FIRST_FACTOR = 0.55;
constexpr double INFINITY_SECOND_FACTOR = 0.15;

constexpr double DASH_EFFECT_RADIUS = 80.0;

bool one_of(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Vec2 direction_or(Vec2 from, Vec2 to, Vec2 fallback) {
    const Vec2 direction = from.direction_to(to);
    return direction.is_zero() ? fallback : direction;
}

double round_to_cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

double snap_price(double value) {
    return std::round(value * PRICE_GRID) / PRICE_GRID;
}

// The technique id a skill key reads: the supers answer to their effect
// names and the second fixed fighter's domain to its shrine.
std::string_view technique_id(std::string_view key) {
    if (key == "fire" || key == "unlimited") {
        return "super";
    }
    if (key == "shrine") {
        return "domain";
    }
    return key;
}

double lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

// A scale read back from the table: never below its floor, and a value that is
// not a number counts as untouched.
double usable_scale(double value, double floor) {
    return std::isnan(value) ? 1.0 : std::max(value, floor);
}

// The stored multiplier of a brief percentage for a side-scale key.
double side_scale_value(std::string_view key, double percent) {
    const double value = percent / 100.0;
    if (key == "cooldown") {
        return std::clamp(value, 0.0, 1.0);
    }
    if (key == "damage") {
        return std::max(value, 0.0);
    }
    return std::max(value, 0.1);  // health and energy
}

double clamp_or_keep(double value, double low, double high, double current) {
    return std::isnan(value) ? current : std::clamp(value, low, high);
}

double clamp_axis(double value, double radius, double size) {
    const double low = radius;
    const double high = size - radius;
    if (low > high) {  // a body wider than the arena stays at its middle
        return size * 0.5;
    }
    return std::clamp(value, low, high);
}

}  // namespace

DuelV2Match::DuelV2Match() : DuelV2Match(default_roster()) {}

DuelV2Match::DuelV2Match(Roster fighters_roster, Rng random, std::shared_ptr<const DuelV2Settings> settings)
    : DuelMatch(std::move(fighters_roster), random), _settings(std::move(settings)) {
    if (!_settings) {
        // The shipped settings live for the whole program; share them without owning.
        _settings = std::shared_ptr<const DuelV2Settings>(std::shared_ptr<const DuelV2Settings>{},
                                                          &DuelV2Settings::shared());
    }
    reset();
}

// ---------------------------------------------------------------------------
// Lifecycle

void DuelV2Match::reset() {
    DuelMatch::reset();
    if (technique_tuning_enabled()) {
        _apply_technique_tuning();
    }
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = fighters[side];
        const SideScale& scale = side_scales[side];
        f.health.reset(f.definition.base_hp() * usable_scale(scale.health, 0.1));
        f.max_energy = f.definition.max_energy * usable_scale(scale.energy, 0.1);
        f.energy = f.max_energy;
        f.pos = V2_START_POINTS[side];
    }
    dashes = {};
    _reset_side_state();
}

void DuelV2Match::_reset_side_state() {
    for (CooldownTable& table : cooldowns) {
        table.clear();
    }
    for (DuelFighter& f : fighters) {
        f.current_punch_style = "plain";
        f.next_red_punch = false;
        f.void_exposure = 0.0;
        f.infinity_recharging = false;
        f.barrier_fx_at = -100.0;
        f.world_learned = false;
    }
    blue_flights.clear();
    fusion_pulls.clear();
    projectile_step = SUB_STEP;
    quorvath.reset();
    quorvath_used = false;
    quorvath_void_exposure = 0.0;
    simple_domains = {false, false};
    morrak_true_form = false;
    adaptation = 0.0;
    adaptation_started = false;
    wheel_active = false;
    world_progress = 0.0;
    world_first_pending = false;
    aim_preview.reset();
    cinematic_left = 0.0;
    feedback.reset();
    feedback_serial = 0;
    feedback_at.clear();
}

void DuelV2Match::_apply_technique_tuning() {
    for (int side = 0; side < 2; ++side) {
        for (const auto& [key, tuning] : technique_tuning[side]) {
            DuelTechniqueData* technique = is_tunable(side, key) ? _own_technique(side, key) : nullptr;
            if (technique == nullptr) {
                continue;
            }
            const double range = tuning.range_factor();
            technique->cast_range *= range;
            technique->hit_radius *= range;
            technique->area_radius *= range;
            const double damage_factor = tuning.damage_factor();
            technique->power *= damage_factor;
            technique->target_max_hp_ratio *= damage_factor;
            technique->cooldown *= tuning.cooldown_factor();
            const double timing = tuning.timing_factor();
            technique->windup *= timing;
            technique->recovery *= timing;
        }
    }
}

void DuelV2Match::set_paused(bool value) {
    cancel_dash(0);
    cancel_dash(1);
    aim_preview.reset();
    DuelMatch::set_paused(value);
}

// ---------------------------------------------------------------------------
// Configuration

void DuelV2Match::set_difficulty(int value) {
    if (!fresh()) {
        return;
    }
    difficulty = std::clamp(value, 0, CUSTOM_DIFFICULTY);
}

void DuelV2Match::configure_custom_difficulty(double reaction, double attack_gap, double damage_scale,
                                              double quorvath_threshold) {
    if (!fresh()) {
        return;
    }
    custom_reaction = clamp_or_keep(reaction, CUSTOM_REACTION_MIN, CUSTOM_REACTION_MAX, custom_reaction);
    custom_attack_gap =
        clamp_or_keep(attack_gap, CUSTOM_ATTACK_GAP_MIN, CUSTOM_ATTACK_GAP_MAX, custom_attack_gap);
    custom_damage_scale =
        clamp_or_keep(damage_scale, CUSTOM_DAMAGE_MIN, CUSTOM_DAMAGE_MAX, custom_damage_scale);
    custom_quorvath_threshold = clamp_or_keep(quorvath_threshold, CUSTOM_THRESHOLD_MIN, CUSTOM_THRESHOLD_MAX,
                                              custom_quorvath_threshold);
}

void DuelV2Match::configure_side_scale(int index, std::string_view key, double percent) {
    if (!fresh() || !_valid_side(index) || !std::isfinite(percent)) {
        return;
    }
    double* slot = side_scales[index].field(key);
    if (slot == nullptr) {
        return;
    }
    *slot = side_scale_value(key, percent);
    DuelFighter& f = fighters[index];
    if (key == "health") {
        f.health.reset(f.definition.base_hp() * *slot);
    } else if (key == "energy") {
        f.max_energy = f.definition.max_energy * *slot;
        f.energy = f.max_energy;
    }
}

void DuelV2Match::configure_quorvath_scale(std::string_view key, double percent) {
    if (!fresh() || !std::isfinite(percent)) {
        return;
    }
    double* slot = quorvath_scales.field(key);
    if (slot == nullptr) {
        return;
    }
    *slot = std::max(percent / 100.0, key == "health" ? 0.1 : 0.0);
}

void DuelV2Match::configure_technique(int index, std::string_view key, std::string_view field,
                                      double percent) {
    if (!fresh() || !is_tunable(index, key) || std::isnan(percent)) {
        return;
    }
    const TechniqueTuning::Range* bounds = TechniqueTuning::range_of(field);
    if (bounds == nullptr) {
        return;
    }
    auto entry = technique_tuning[index].find(key);
    if (entry == technique_tuning[index].end()) {
        entry = technique_tuning[index].emplace(std::string(key), TechniqueTuning{}).first;
    }
    *entry->second.field(field) = TechniqueTuning::clamped(percent, *bounds);
    reset();
}

bool DuelV2Match::is_tunable(int index, std::string_view key) {
    if (!_valid_side(index)) {
        return false;
    }
    const std::span<const std::string_view> keys = TUNABLE_TECHNIQUES[index];
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// ---------------------------------------------------------------------------
// Queries

const DuelTechniqueData* DuelV2Match::skill_data(int index, std::string_view key) const {
    if (!_valid_side(index)) {
        return nullptr;
    }
    return fighters[index].definition.get_technique(technique_id(key));
}

DuelTechniqueData* DuelV2Match::_own_technique(int index, std::string_view key) {
    return _valid_side(index) ? fighters[index].definition.get_technique(technique_id(key)) : nullptr;
}

const DuelDomainData* DuelV2Match::domain_data(int index) const {
    const DuelTechniqueData* technique = skill_data(index, "domain");
    return technique != nullptr ? technique->as_domain() : nullptr;
}

double DuelV2Match::cast_windup(int index, std::string_view key) const {
    if (const DuelTechniqueData* technique = skill_data(index, key)) {
        return std::max(0.0, technique->windup);
    }
    if (key == "punch") {
        return Rules::PUNCH_WINDUP;
    }
    return DuelMatch::cast_windup(index, key);
}

DifficultyProfile DuelV2Match::difficulty_profile() const {
    if (difficulty != CUSTOM_DIFFICULTY) {
        return DuelMatch::difficulty_profile();
    }
    DifficultyProfile profile = Rules::DIFFICULTIES[1];
    profile.reaction = custom_reaction;
    profile.attack_gap = custom_attack_gap;
    return profile;
}

double DuelV2Match::quorvath_threshold() const {
    if (difficulty == CUSTOM_DIFFICULTY) {
        return custom_quorvath_threshold;
    }
    return QUORVATH_THRESHOLDS[static_cast<size_t>(std::clamp(difficulty, 0, 2))];
}

double DuelV2Match::cooldown_left(int index, std::string_view key) const {
    if (!_valid_side(index)) {
        return 0.0;
    }
    const auto entry = cooldowns[index].find(key);
    return entry == cooldowns[index].end() ? 0.0 : std::max(0.0, entry->second);
}

double DuelV2Match::skill_cost(int index, std::string_view key) const {
    const DuelTechniqueData* technique = skill_data(index, key);
    if (technique == nullptr) {
        return DuelMatch::skill_cost(index, key);
    }
    const double discount = is_veyl(index) ? _clearveil_discount(index) : 0.0;
    return round_to_cents(std::max(0.0, technique->energy_cost) * (1.0 - discount));
}

double DuelV2Match::skill_upkeep(int index, std::string_view key) const {
    const DuelTechniqueData* technique = skill_data(index, key);
    if (technique == nullptr) {
        return 0.0;
    }
    return std::max(0.0, technique->upkeep_per_second) * (1.0 - _clearveil_discount(index));
}

double DuelV2Match::dash_cost(int index) const {
    return snap_price(std::max(0.0, settings().dash_energy_cost) * (1.0 - _clearveil_discount(index)));
}

double DuelV2Match::simple_domain_cost(int index, bool upkeep) const {
    const double base = upkeep ? settings().simple_domain_drain : settings().simple_domain_cost;
    return snap_price(std::max(0.0, base) * (1.0 - _clearveil_discount(index)));
}

bool DuelV2Match::energy_regen_allowed(int index) const {
    if (!_valid_side(index)) {
        return false;
    }
    const DuelFighter& f = fighters[index];
    return !f.guard && !f.defense_held && !simple_domains[index] && !infinity_active(index);
}

// ---------------------------------------------------------------------------
// The barrier

bool DuelV2Match::infinity_active(int index) const {
    if (!is_veyl(index)) {
        return false;
    }
    const DuelFighter& f = fighters[index];
    return f.alive() && f.burnout <= 0.0 && f.energy > 0.0 && !f.infinity_recharging &&
           skill_data(index, "infinity") != nullptr;
}

double DuelV2Match::infinity_factor(double distance) const {
    const double outer = settings().infinity_outer;
    const double inner = settings().infinity_inner;
    const double band = outer - inner;
    // A band of no width stops everything that reaches it.
    const double depth = band > 0.0 ? (outer - distance) / band : (distance < outer ? 1.0 : 0.0);
    const double t = std::clamp(depth, 0.0, 1.0);
    const double slowest = std::clamp(settings().infinity_min_speed, 0.0, 1.0);
    if (t < INFINITY_FIRST_KNOT) {
        return lerp(1.0, INFINITY_FIRST_FACTOR, t / INFINITY_FIRST_KNOT);
    }
    if (t < INFINITY_SECOND_KNOT) {
        return lerp(INFINITY_FIRST_FACTOR, INFINITY_SECOND_FACTOR,
                    (t - INFINITY_FIRST_KNOT) / (INFINITY_SECOND_KNOT - INFINITY_FIRST_KNOT));
    }
    return lerp(INFINITY_SECOND_FACTOR, slowest, (t - INFINITY_SECOND_KNOT) / (1.0 - INFINITY_SECOND_KNOT));
}

Vec2 DuelV2Match::infinity_motion(int defender, Vec2 point, Vec2 motion, double dt) const {
    const Vec2 offset = fighter(defender).pos - point;
    const double distance = offset.length();
    if (distance <= 0.0 || distance >= settings().infinity_outer) {
        return motion;
    }
    const Vec2 toward = offset / distance;
    const double approach = motion.dot(toward);
    if (approach <= 0.0) {
        return motion;
    }
    double allowed = approach * infinity_factor(distance);
    if (dt > 0.0) {
        // Never across the inner radius within one step.
        allowed = std::min(allowed, std::max(0.0, distance - settings().infinity_inner) / dt);
    }
    return motion - toward * (approach - allowed);
}

void DuelV2Match::_keep_out_of_barrier(int owner) {
    if (!infinity_active(owner)) {
        return;
    }
    const int enemy = 1 - owner;
    DuelFighter& e = fighters[enemy];
    if (e.amplification || bypass_infinity_motion(enemy)) {
        return;
    }
    const Vec2 center = fighters[owner].pos;
    const double inner = settings().infinity_inner;
    if (e.pos.distance_to(center) >= inner) {
        return;
    }
    e.pos = center + direction_or(center, e.pos, Vec2{1.0, 0.0}) * inner;
}

// ---------------------------------------------------------------------------
// Movement, dashes and the void lock

bool DuelV2Match::void_locked(int index) const {
    if (!_valid_side(index)) {
        return false;
    }
    const int enemy = 1 - index;
    if (!is_veyl(enemy) || fighters[enemy].domain <= 0.0 || clash) {
        return false;
    }
    const DuelDomainData* domain = domain_data(enemy);
    const double lock_seconds = domain != nullptr ? domain->lock_seconds : DuelDomainData{}.lock_seconds;
    return fighters[index].void_exposure >= lock_seconds - THRESHOLD_EPSILON;
}

double DuelV2Match::movement_slow(int index) const {
    if (!_valid_side(index)) {
        return 0.0;
    }
    const int enemy = 1 - index;
    double slow = 0.0;
    if (is_veyl(enemy) && fighters[enemy].domain > 0.0 && !clash) {
        slow = VOID_DOMAIN_SLOW;
    }
    const std::string& kind = fighters[index].cast_kind;
    if (is_veyl(index) && one_of(kind, {"blue", "red", "super", "purple_instant", "purple_chant"})) {
        slow = std::max(slow, CHANT_MOVE_SLOW);
    }
    return slow;
}

void DuelV2Match::move_fighter(int index, double dt, double speed, bool rooted) {
    if (!_valid_side(index) || void_locked(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    DashState& dash = dashes[index];
    if (rooted || f.chant_left > 0.0 || f.stun > 0.0) {
        cancel_dash(index);
        return;
    }
    if (dash.charging || !(dt > 0.0)) {
        return;
    }
    Vec2 motion;
    if (dash.running()) {
        motion = dash.direction * (dash.speed * std::min(dt, dash.remaining) / dt);
        dash.remaining = _count_down(dash.remaining, dt);
    } else {
        motion = f.move * speed + f.velocity;
    }
    const int enemy = 1 - index;
    if (infinity_active(enemy) && !f.amplification && !bypass_infinity_motion(index)) {
        motion = infinity_motion(enemy, f.pos, motion, dt);
    }
    f.pos += motion * dt;
}

void DuelV2Match::set_move(int index, Vec2 direction) {
    if (dash_in_progress(index)) {
        return;
    }
    DuelMatch::set_move(index, direction);
}

bool DuelV2Match::begin_dash(int index, Vec2 direction) {
    if (!_live(index) || void_locked(index) || !finite(direction)) {
        return false;
    }
    const Vec2 unit = direction.normalized();
    DashState& dash = dashes[index];
    DuelFighter& f = fighters[index];
    if (unit.is_zero() || !dash.ready() || f.busy > 0.0 || f.stun > 0.0 || f.chant_left > 0.0) {
        return false;
    }
    const double cost = dash_cost(index);
    if (f.energy < cost) {
        return false;
    }
    f.energy = std::max(0.0, f.energy - cost);
    dash.direction = unit;
    f.move = Vec2{};
    f.velocity = Vec2{};
    f.guard = false;
    dash.cooldown = std::max(0.0, dash_cooldown(index));
    dash.remaining = _dash_duration();
    dash.speed = settings().dash_speed;
    fx("dash", f.pos, index, dash.remaining, "", DASH_EFFECT_RADIUS,
       f.pos + unit * std::max(0.0, settings().dash_distance));
    return true;
}

void DuelV2Match::cancel_dash(int index) {
    if (!_valid_side(index)) {
        return;
    }
    DashState& dash = dashes[index];
    dash.remaining = 0.0;
    if (dash.charging) {
        // A dash cut while it winds up still costs its cooldown.
        dash.charging = false;
        dash.charge = 0.0;
        dash.cooldown = std::max(dash.cooldown, std::max(0.0, dash_cooldown(index)));
    }
}

double DuelV2Match::_dash_duration() const {
    const double speed = settings().dash_speed;
    const double distance = settings().dash_distance;
    return (speed > 0.0 && distance > 0.0) ? distance / speed : 0.0;
}

double DuelV2Match::time_scale() const {
    double scale = std::min(1.0, DuelMatch::time_scale());
    for (int side = 0; side < 2; ++side) {
        const DuelFighter& f = fighters[side];
        if (is_veyl(side) && f.spell_chant && !f.cast_kind.empty() && f.cast_left > 0.0) {
            scale = std::min(scale, CHANT_TIME_SCALE_CAP);
        }
    }
    if (cinematic_left > 0.0) {
        scale = std::min(scale, std::clamp(cinematic_scale, 0.0, 1.0));
    }
    return scale;
}

// ---------------------------------------------------------------------------
// The simple domain

bool DuelV2Match::can_activate_simple_domain(int index) const {
    if (!_live(index) || void_locked(index) || simple_domains[index]) {
        return false;
    }
    const DuelFighter& f = fighters[index];
    if (fighters[1 - index].domain <= 0.0) {
        return false;
    }
    if (f.stun > 0.0 || f.busy > 0.0 || f.chant_left > 0.0 || !f.cast_kind.empty() ||
        dash_in_progress(index)) {
        return false;
    }
    return f.energy >= simple_domain_cost(index);
}

bool DuelV2Match::activate_simple_domain(int index) {
    if (!can_activate_simple_domain(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    f.energy = std::max(0.0, f.energy - simple_domain_cost(index));
    simple_domains[index] = true;
    fx("notice", f.pos, index, 1.2, "简易领域展开", 0.0);
    return true;
}

void DuelV2Match::_tick_simple_domains(double dt) {
    for (int side = 0; side < 2; ++side) {
        if (!simple_domains[side]) {
            continue;
        }
        DuelFighter& f = fighters[side];
        if (fighters[1 - side].domain <= 0.0 || !f.alive()) {
            simple_domains[side] = false;  // nothing left to answer: it falls silently
            continue;
        }
        const double drain = simple_domain_cost(side, true);
        f.energy = std::max(0.0, f.energy - drain * dt);
        if (drain > 0.0 && f.energy <= 0.0) {
            simple_domains[side] = false;
            fx("notice", f.pos, side, 0.9, "咒力耗尽 · 简易领域解除", 0.0);
        }
    }
}

// ---------------------------------------------------------------------------
// The tick and the step

void DuelV2Match::_sub_step(double dt) {
    for (DashState& dash : dashes) {
        dash.cooldown = _count_down(dash.cooldown, dt);
    }
    cinematic_left = _count_down(cinematic_left, dt);
    DuelMatch::_sub_step(dt);
    for (int side = 0; side < 2 && !ended; ++side) {
        _take_buffered_cast(side, dt);
    }
}

void DuelV2Match::_take_buffered_cast(int index, double dt) {
    DuelFighter& f = fighters[index];
    const std::optional<BufferedCast> request = f.take_buffered_cast(dt);
    if (!request || ended) {
        return;
    }
    if (request->key == "punch") {
        f.punch_held = false;
        punch_press(index);
        punch_release(index);
        return;
    }
    cast(index, request->key, request->aim);
}

void DuelV2Match::_step(double dt) {
    for (CooldownTable& table : cooldowns) {
        for (auto& entry : table) {
            entry.second = _count_down(entry.second, dt);
        }
    }
    DuelMatch::_step(dt);
    if (ended) {
        return;
    }
    summon_quorvath();
    if (ended) {
        return;
    }
    _tick_adaptation(dt);
    if (ended) {
        return;
    }
    _tick_quorvath(dt);
}

void DuelV2Match::_tick_fighter(int index, double dt) {
    DuelFighter& f = fighters[index];
    _drop_unfit_chant(index);
    if (void_locked(index)) {
        _freeze_void_locked(index);
    }
    _track_super(index);
    const bool guarding_before = f.guard;
    const bool burnt_out_before = f.burnout > 0.0;

    DuelMatch::_tick_fighter(index, dt);
    if (ended) {
        return;
    }

    cooldowns[index]["heal"] = f.heal_cooldown;
    _tick_barrier_upkeep(index, dt, burnt_out_before);
    _drain_guard(index, dt, guarding_before);
    f.domain_lock = _count_down(f.domain_lock, dt);
    if (burnt_out_before && f.burnout <= 0.0) {
        fx("notice", f.pos, index, 1.0, "术式已恢复", 0.0);
    }
}

void DuelV2Match::_drop_unfit_chant(int index) {
    DuelFighter& f = fighters[index];
    if (!f.spell_chant) {
        return;
    }
    const bool chanted_cast = f.cast_kind == f.spell_chant->key;
    if (chanted_cast && f.stun <= 0.0 && f.alive() && !void_locked(index)) {
        return;
    }
    // The chanted cast goes with its chant; what it cost stays spent.
    if (chanted_cast && f.cast_id == f.spell_chant->cast_id) {
        f.cast_kind.clear();
        f.cast_left = 0.0;
        f.busy = 0.0;
    }
    f.spell_chant.reset();
}

void DuelV2Match::_freeze_void_locked(int index) {
    DuelFighter& f = fighters[index];
    f.clear_input();
    f.velocity = Vec2{};
    f.cast_kind.clear();
    f.cast_left = 0.0;
    f.busy = 0.0;
    cancel_dash(index);
}

void DuelV2Match::_track_super(int index) {
    DuelFighter& f = fighters[index];
    const int enemy = 1 - index;
    if (!is_morrak(index) || f.cast_kind != "super" || !curse_targetable(enemy)) {
        return;
    }
    f.cast_origin = f.pos;
    f.cast_target = fighters[enemy].pos;
    f.cast_direction = direction_or(f.pos, f.cast_target, f.cast_direction);
}

// The barrier drains its owner while it stands; once energy runs dry it stays
// down until five seconds of upkeep are stored again.
void DuelV2Match::_tick_barrier_upkeep(int index, double dt, bool burnt_out_before) {
    DuelFighter& f = fighters[index];
    if (!is_veyl(index) || !f.alive() || skill_data(index, "infinity") == nullptr || burnt_out_before ||
        f.burnout > 0.0) {
        return;
    }
    const double upkeep = skill_upkeep(index, "infinity");
    if (f.infinity_recharging) {
        if (f.energy >= upkeep * INFINITY_REARM_SECONDS - THRESHOLD_EPSILON) {
            f.infinity_recharging = false;
        }
        return;
    }
    if (upkeep <= 0.0) {
        return;  // a free barrier never runs dry
    }
    f.energy = std::max(0.0, f.energy - upkeep * dt);
    if (f.energy <= 0.0) {
        f.infinity_recharging = true;
    }
}

void DuelV2Match::_drain_guard(int index, double dt, bool guarding_before) {
    DuelFighter& f = fighters[index];
    if (!f.guard || !guard_uses_energy(index)) {
        return;
    }
    const double rate = std::max(0.0, settings().guard_energy_per_second);
    // A guard raised during this step pays only from the moment it went up.
    const double guarded =
        guarding_before ? dt : std::clamp(f.defense_hold_time - Rules::GUARD_HOLD_TIME, 0.0, dt);
    f.energy = std::max(0.0, f.energy - rate * guarded);
    if (rate > 0.0 && f.energy <= 0.0) {
        f.guard = false;
    }
}

void DuelV2Match::_tick_domains(double dt) {
    _tick_simple_domains(dt);
    if (ended) {
        return;
    }
    DuelMatch::_tick_domains(dt);
}

void DuelV2Match::_end_domain(int index, double burnout_seconds) {
    DuelMatch::_end_domain(index, burnout_seconds);
    if (_valid_side(index)) {
        _drop_simple_domain(1 - index);
    }
}

void DuelV2Match::_contacts() {
    DuelMatch::_contacts();
    for (int owner = 0; owner < 2; ++owner) {
        _keep_out_of_barrier(owner);
    }
    const Vec2 arena = arena_size();
    for (DuelFighter& f : fighters) {
        const double radius = f.definition.radius;
        f.pos = Vec2{clamp_axis(f.pos.x, radius, arena.x), clamp_axis(f.pos.y, radius, arena.y)};
    }
}

void DuelV2Match::_check_end() {
    if (ended || _open_second_phase()) {
        return;
    }
    DuelMatch::_check_end();
    if (!ended) {
        return;
    }
    cancel_dash(0);
    cancel_dash(1);
    aim_preview.reset();
    blue_flights.clear();
    fusion_pulls.clear();
}

double DuelV2Match::quorvath_strike(int target, double amount, double knockback, Vec2 origin) {
    if (!_valid_side(target)) {
        return 0.0;
    }
    DamageExtras extra;
    extra.knockback_origin = origin;
    return damage(1 - target, "quorvath", amount, knockback, extra);
}
