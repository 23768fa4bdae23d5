/*
 * Runs the technique duel on top of DuelMatch by wrapping the base's steps with cooldowns, dashes,
 * domains, clashes, orbs in flight and the summon. A cast passes from request_cast through the
 * buffer or straight to cast, which asks _cast_permitted, aims and starts the cooldown;
 * _release_cast later launches what it makes, and hits end in damage. What belongs to one fighter
 * is asked of its FighterModule, which may be null. Many overrides call the base in their middle,
 * so whether a line stands before or after that call matters. Damage can end the match, hence the
 * repeated tests of ended.
 */
#include "duel/v2/DuelV2Match.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "duel/MatchWords.h"
#include "fighters/morrak/MorrakKeys.h"
#include "fighters/morrak/MorrakModule.h"
#include "fighters/quorvath/QuorvathSummon.h"
#include "fighters/veyl/VeylChant.h"
#include "fighters/veyl/VeylModule.h"

namespace {

using Words = MatchWords;

using duel_math::clamp_or_keep;
using duel_math::clamp_point;
using duel_math::contains;
using duel_math::direction_or;
using duel_math::finite;
using duel_math::format_text;
using duel_math::non_negative;
using duel_math::one_of;
using duel_math::price_text;
using duel_math::round_to_cents;
using duel_math::segment_point_distance;
using duel_math::usable_scale;
using duel_math::whole_number_text;

// Slack for comparing times that are sums of many small steps, as in can_buffer_cast.
constexpr double THRESHOLD_EPSILON = DuelMatch::SUM_TOLERANCE;
// Dash and simple-domain prices are kept on a grid this fine.
constexpr double PRICE_GRID = 1e9;

constexpr double DASH_EFFECT_RADIUS = 80.0;

// A price that comes out as 0.30000000000000004 becomes 0.3, so an energy of exactly 0.3 still
// pays for it.
double snap_price(double value) {
    return std::round(value * PRICE_GRID) / PRICE_GRID;
}

// The technique id a skill key reads: the supers answer to their effect
// names and the second fixed fighter's domain to its shrine.
std::string_view technique_id(std::string_view key) {
    // Keys not named here are looked up as they are. The result may view the caller's own
    // characters, so it must not outlive the key.
    if (key == "fire" || key == "unlimited") {
        return "super";
    }
    if (key == DamageKind::SHRINE) {
        return "domain";
    }
    return key;
}

// The stored multiplier of a brief percentage for a side-scale key.
double side_scale_value(ScaleKey key, double percent) {
    const double value = percent / 100.0;
    switch (key) {
        case ScaleKey::cooldown:
            // For cooldowns the percentage is the share taken off: 25 is stored as 0.25 and leaves
            // three quarters of the wait, and 100 removes it. The other keys store a multiplier.
            return std::clamp(value, 0.0, 1.0);
        case ScaleKey::damage:
            return std::max(value, 0.0);
        case ScaleKey::health:
        case ScaleKey::energy:
            break;
    }
    // Health and energy have a floor above the zero allowed for damage, so that a fighter never
    // starts with an empty pool.
    return std::max(value, DuelV2Match::MIN_HEALTH_ENERGY_SCALE);
}

// How far a point may travel along a unit direction before it leaves the
// arena, at most `limit`; never negative.
double distance_to_edge(Vec2 from, Vec2 direction, Vec2 arena, double limit) {
    // A component this small is treated as parallel to its pair of walls; dividing by it would
    // give huge or meaningless distances.
    constexpr double SIGNIFICANT = 0.0001;
    double distance = limit;
    // From x = 900 in an arena 1000 wide, heading along +x with a limit of 500, the wall is 100
    // away and wins over the limit.
    const auto along = [&](double position, double component, double size) {
        if (component > SIGNIFICANT) {
            distance = std::min(distance, (size - position) / component);
        } else if (component < -SIGNIFICANT) {
            distance = std::min(distance, position / -component);
        }
    };
    along(from.x, direction.x, arena.x);
    along(from.y, direction.y, arena.y);
    // A starting point already outside the arena gives a negative distance, which counts as no
    // room at all.
    return std::max(0.0, distance);
}

constexpr double PURPLE_LIFE = 4.0;

// Domains. Ticks shorter than this would never let a step end.
constexpr double MIN_TICK_INTERVAL = 0.01;
// Half a second on the clock of _sub_step, during which the fight runs at a third of its speed and
// so advances by about 0.17 seconds.
constexpr double CLASH_CINEMATIC_SECONDS = 0.5;
constexpr double CLASH_CINEMATIC_SCALE = 1.0 / 3.0;

// The damage rule. The barrier shows itself at most this often.
constexpr double BARRIER_FX_GAP = 0.25;
// Hits after which the attacker counts as having landed an attack (the AI reads it).
constexpr std::array<std::string_view, 10> OFFENSIVE_KINDS{
    DamageKind::BODY,  DamageKind::BLACK_FLASH, VeylKeys::BLUE,        VeylKeys::RED,    VeylKeys::PURPLE,
    MorrakKeys::WORLD, MorrakKeys::CLEAVE,      MorrakKeys::DISMANTLE, MorrakKeys::FIRE, VeylKeys::UNLIMITED};
// Impact feedback: the effects that raise it, and the accent drawn for an accepted event.
constexpr std::array<std::string_view, 3> FEEDBACK_EFFECTS{"domain", "overload", "clash_end"};
constexpr double ACCENT_LIFE_LIGHT = 0.22;
constexpr double ACCENT_LIFE_HEAVY = 0.4;
constexpr double ACCENT_RADIUS = 70.0;
constexpr double ACCENT_RADIUS_PER_TIER = 45.0;

}  // namespace

DuelV2Match::DuelV2Match() : DuelV2Match(default_roster()) {}

DuelV2Match::DuelV2Match(Roster fighters_roster, Rng random, std::shared_ptr<const DuelV2Settings> settings)
    : DuelMatch(std::move(fighters_roster), random), _settings(std::move(settings)) {
    if (!_settings) {
        // The shipped settings live for the whole program; share them without owning.
        _settings = std::shared_ptr<const DuelV2Settings>(std::shared_ptr<const DuelV2Settings>{},
                                                          &DuelV2Settings::shared());
    }
    // Null settings have been replaced by now, so whatever the reset runs finds a settings object.
    reset();
}

// ---------------------------------------------------------------------------
// Lifecycle

void DuelV2Match::reset() {
    // The base goes first because everything below builds on the fighters it sets up. The tuning
    // multiplies technique data in place and must meet untuned numbers, or its factors would pile
    // up from one reset to the next.
    DuelMatch::reset();
    if (technique_tuning_enabled()) {
        _apply_technique_tuning();
    }
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = fighters[side];
        const SideScale& scale = side_scales[side];
        const double floor = side_scale_floor();
        // A base of 1000 with a scale of 1.5 starts at 1500. Energy is scaled the same way and
        // starts full.
        f.health.reset(f.definition.base_hp() * usable_scale(scale.health, floor));
        f.max_energy = f.definition.max_energy * usable_scale(scale.energy, floor);
        f.energy = f.max_energy;
        f.pos = V2_START_POINTS[side];
    }
    dashes = {};
    evasion = DuelEvasion();
    _reset_side_state();
}

// Clears what this class adds to the base's state. A new field that changes during a fight belongs
// here, or it leaks into the next one.
void DuelV2Match::_reset_side_state() {
    for (CooldownTable& table : cooldowns) {
        table.clear();
    }
    for (DuelFighter& f : fighters) {
        f.current_punch_style = "plain";
        f.next_red_punch = false;
        f.void_exposure = 0.0;
        f.infinity_recharging = false;
        // Far enough in the past that the first blocked hit shows the barrier at once: at time 0
        // the gap is already 100 seconds.
        f.barrier_fx_at = -100.0;
        f.world_learned = false;
    }
    blue_flights.clear();
    fusion_pulls.clear();
    // Gives projectile_velocity a real step to divide by if it is asked before the first
    // projectile tick.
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

// Writes the stored factors into each side's technique data. Entries that are not tunable for that
// side, or that have no data, are passed over.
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
            // Power and the share of the target's health are scaled together, so the sum in
            // technique_amount changes by exactly the factor: 1.5 turns 100 + 50 into 225.
            technique->target_max_hp_ratio *= damage_factor;
            technique->cooldown *= tuning.cooldown_factor();
            const double timing = tuning.timing_factor();
            // Wind-up and recovery share one factor, so a tuned technique keeps its rhythm.
            technique->windup *= timing;
            technique->recovery *= timing;
        }
    }
}

// Dashes are cut on resuming as well as on pausing, since the value is not looked at. What the
// dash cost is not given back.
void DuelV2Match::set_paused(bool value) {
    cancel_dash(0);
    cancel_dash(1);
    aim_preview.reset();
    DuelMatch::set_paused(value);
}

// ---------------------------------------------------------------------------
// Configuration

void DuelV2Match::set_difficulty(int value) {
    // The configuration calls share this rule: once the match is no longer fresh they change
    // nothing and report nothing.
    if (!fresh()) {
        return;
    }
    // Numbers outside the range move to the nearest end, so -1 becomes 0 and anything too large
    // becomes the custom difficulty.
    difficulty = std::clamp(value, 0, CUSTOM_DIFFICULTY);
}

// Setting these does not select the custom difficulty. They are read only while it is chosen, and
// may be set before or after choosing it.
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

// Takes one scale by name as a percentage: 150 is stored as 1.5 for health, energy and damage. An
// unknown name or a number that is not finite leaves everything as it was.
void DuelV2Match::configure_side_scale(int index, std::string_view key, double percent) {
    if (!fresh() || !_valid_side(index) || !std::isfinite(percent)) {
        return;
    }
    const std::optional<ScaleKey> scale = scale_key_named(key);
    if (!scale) {
        return;
    }
    double& slot = side_scales[index].field(*scale);
    slot = side_scale_value(*scale, percent);
    DuelFighter& f = fighters[index];
    // Health and energy were worked out at the last reset, so they have to be renewed here. Damage
    // and cooldown are read at each use and need nothing more.
    if (scale == ScaleKey::health) {
        f.health.reset(f.definition.base_hp() * slot);
    } else if (scale == ScaleKey::energy) {
        f.max_energy = f.definition.max_energy * slot;
        f.energy = f.max_energy;
    }
}

void DuelV2Match::configure_quorvath_scale(std::string_view key, double percent) {
    if (!fresh() || !std::isfinite(percent)) {
        return;
    }
    // An unknown key answers null and the call does nothing.
    double* slot = quorvath_scales.field(key);
    if (slot == nullptr) {
        return;
    }
    *slot =
        std::max(percent / 100.0, scale_key_named(key) == ScaleKey::health ? MIN_HEALTH_ENERGY_SCALE : 0.0);
}

void DuelV2Match::configure_technique(int index, std::string_view key, std::string_view field,
                                      double percent) {
    // Only NaN is refused outright; other numbers go on to be limited to the field's range.
    if (!fresh() || !is_tunable(index, key) || std::isnan(percent)) {
        return;
    }
    const std::optional<TuningField> tuned = tuning_field_named(field);
    if (!tuned) {
        return;
    }
    auto entry = technique_tuning[index].find(key);
    // The string is built only when the key has no entry yet. Fields not named in this call keep
    // their earlier tuning.
    if (entry == technique_tuning[index].end()) {
        entry = technique_tuning[index].emplace(std::string(key), TechniqueTuning{}).first;
    }
    entry->second.field(*tuned) = TechniqueTuning::clamped(percent, TechniqueTuning::range_of(*tuned));
    // The factors reach the technique data only through a reset, and the match is still fresh, so
    // no fight is lost by it.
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
    // Null stands for a key without data, and callers give it a meaning of their own: a rule's
    // number, a zero or a refusal.
    if (!_valid_side(index)) {
        return nullptr;
    }
    return fighters[index].definition.get_technique(technique_id(key));
}

// The writable twin of skill_data, used for tuning. It goes through the same renaming, so tuning
// the super also changes what the fire and unlimited keys read.
DuelTechniqueData* DuelV2Match::_own_technique(int index, std::string_view key) {
    return _valid_side(index) ? fighters[index].definition.get_technique(technique_id(key)) : nullptr;
}

const DuelDomainData* DuelV2Match::domain_data(int index) const {
    return view_domain_data(index);
}

// The fighter's own data comes first, then the shared punch rule, then the base. A punch with data
// of its own therefore never reaches the constant.
double DuelV2Match::cast_windup(int index, std::string_view key) const {
    if (const DuelTechniqueData* technique = skill_data(index, key)) {
        return std::max(0.0, technique->windup);
    }
    if (key == "punch") {
        return Rules::PUNCH_WINDUP;
    }
    return DuelMatch::cast_windup(index, key);
}

// The custom profile starts as the middle built-in one and replaces reaction and attack gap only;
// any other field of the profile keeps the built-in value.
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
    // The clamp keeps the table index between 0 and 2 whatever number the difficulty holds.
    return QuorvathSummon::THRESHOLDS[static_cast<size_t>(std::clamp(difficulty, 0, 2))];
}

// A key without an entry has never been started and counts as ready. find is used because the
// index operator would insert one.
double DuelV2Match::cooldown_left(int index, std::string_view key) const {
    if (!_valid_side(index)) {
        return 0.0;
    }
    const auto entry = cooldowns[index].find(key);
    return entry == cooldowns[index].end() ? 0.0 : std::max(0.0, entry->second);
}

// The discount applies to techniques only where the module grants it: 40 with a discount of a
// quarter costs 30. Upkeep, dash and simple domain take the discount without asking the module.
double DuelV2Match::skill_cost(int index, std::string_view key) const {
    const DuelTechniqueData* technique = skill_data(index, key);
    if (technique == nullptr) {
        return DuelMatch::skill_cost(index, key);
    }
    const FighterModule* module = module_for(index);
    const bool discounted = module && module->discounts_technique_cost(*this, index);
    const double discount = discounted ? _clearveil_discount(index) : 0.0;
    return round_to_cents(std::max(0.0, technique->energy_cost) * (1.0 - discount));
}

// Priced per second and left unrounded; a key without data costs nothing to keep up.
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

// One function prices both uses: the single payment to raise the simple domain, or with upkeep the
// energy it drains per second.
double DuelV2Match::simple_domain_cost(int index, bool upkeep) const {
    const double base = upkeep ? settings().simple_domain_drain : settings().simple_domain_cost;
    return snap_price(std::max(0.0, base) * (1.0 - _clearveil_discount(index)));
}

// Each of these defences stops recovery, so standing behind one can never pay for itself.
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
    // Here the index is the side that owns the barrier. Code asking whether an attack meets one
    // passes the attacker's enemy.
    if (!_valid_side(index)) {
        return false;
    }
    const FighterModule* module = module_for(index);
    // An empty answer from the module counts as no barrier.
    return module && module->barrier_stands(*this, index).value_or(false);
}

double DuelV2Match::infinity_factor(double distance) const {
    return VeylModule::barrier_factor(settings(), distance);
}

Vec2 DuelV2Match::infinity_motion(int defender, Vec2 point, Vec2 motion, double dt) const {
    return VeylModule::barrier_motion(*this, defender, point, motion, dt);
}

// Puts an enemy found inside the inner ring back onto it: with a ring of 100, one standing 60 to
// the left ends up 100 to the left. Amplification or a bypass lets it stay.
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
    // Two fighters on the same point have no direction between them, and +x is taken instead.
    e.pos = center + direction_or(center, e.pos, Vec2{1.0, 0.0}) * inner;
}

// ---------------------------------------------------------------------------
// Movement, dashes and the void lock

bool DuelV2Match::void_locked(int index) const {
    // The side asked about is the one being held; the lock itself is a matter for the enemy's
    // module.
    if (!_valid_side(index)) {
        return false;
    }
    const int enemy = 1 - index;
    const FighterModule* module = module_for(enemy);
    return module && module->locks(*this, enemy, index);
}

// The two sources do not add up: an enemy's slow of 0.3 and the fighter's own of 0.5 give 0.5.
double DuelV2Match::movement_slow(int index) const {
    if (!_valid_side(index)) {
        return 0.0;
    }
    const int enemy = 1 - index;
    double slow = 0.0;
    if (const FighterModule* module = module_for(enemy)) {
        slow = module->enemy_slow(*this, enemy);
    }
    if (const FighterModule* module = module_for(index)) {
        slow = std::max(slow, module->self_slow(*this, index));
    }
    return slow;
}

// Moves one fighter for one step. A void-locked one is left where it stands; _freeze_void_locked
// has already cut its dash.
void DuelV2Match::move_fighter(int index, double dt, double speed, bool rooted) {
    if (!_valid_side(index) || void_locked(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    DashState& dash = dashes[index];
    // These states end a dash for good instead of holding it until they pass.
    if (rooted || f.chant_left > 0.0 || f.stun > 0.0) {
        cancel_dash(index);
        return;
    }
    // The step divides by dt below, so zero, negative and NaN are all refused here.
    if (dash.charging || !(dt > 0.0)) {
        return;
    }
    Vec2 motion;
    if (dash.running()) {
        // The last step of a dash is slowed so that the distance comes out exactly: at speed 2000
        // with 0.01 seconds left and a step of 0.02 the velocity is 1000, which covers the
        // remaining 20 units.
        motion = dash.direction * (dash.speed * std::min(dt, dash.remaining) / dt);
        dash.remaining = _count_down(dash.remaining, dt);
    } else {
        motion = f.move * speed + f.velocity;
    }
    const int enemy = 1 - index;
    // The barrier bends walking, knockback and dashes alike, which is why it is applied once the
    // motion is complete.
    if (infinity_active(enemy) && !f.amplification && !bypass_infinity_motion(index)) {
        motion = infinity_motion(enemy, f.pos, motion, dt);
    }
    f.pos += motion * dt;
}

// An order given during a dash is dropped, not kept for afterwards. begin_dash has cleared the
// earlier one, so the fighter stands still after the dash until a new order comes.
void DuelV2Match::set_move(int index, Vec2 direction) {
    if (dash_in_progress(index)) {
        return;
    }
    DuelMatch::set_move(index, direction);
}

// All refusals come before the payment, so a dash that does not start costs no energy and no
// cooldown.
bool DuelV2Match::begin_dash(int index, Vec2 direction) {
    if (!_live(index) || void_locked(index) || !finite(direction)) {
        return false;
    }
    // A zero direction stays zero when normalised and is refused below.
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
    // The cooldown starts together with the dash, not at its end, so part of it has passed when
    // the dash is over.
    dash.cooldown = std::max(0.0, dash_cooldown(index));
    dash.remaining = _dash_duration();
    dash.speed = settings().dash_speed;
    fx("dash", f.pos, index, dash.remaining, "", DASH_EFFECT_RADIUS,
       f.pos + unit * std::max(0.0, settings().dash_distance));
    return true;
}

// Stopping a running dash leaves its cooldown and its price as they were.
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

// A distance of 400 at speed 2000 lasts 0.2 seconds. Without a positive speed and distance the
// dash lasts no time, which also avoids dividing by zero.
double DuelV2Match::_dash_duration() const {
    const double speed = settings().dash_speed;
    const double distance = settings().dash_distance;
    return (speed > 0.0 && distance > 0.0) ? distance / speed : 0.0;
}

// The slowest influence wins; they do not multiply. A chant capping the scale at 0.5 during a
// clash scene at a third gives a third. Nothing raises the scale above 1.
double DuelV2Match::time_scale() const {
    double scale = std::min(1.0, DuelMatch::time_scale());
    // A chanted wind-up slows the whole match.
    modules.each({FighterFamily::veyl},
                 [&](const FighterModule& module) { scale = std::min(scale, module.time_scale_cap(*this)); });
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
    // The simple domain is purely an answer, so without an open enemy domain it cannot be raised.
    if (fighters[1 - index].domain <= 0.0) {
        return false;
    }
    if (f.stun > 0.0 || f.busy > 0.0 || f.chant_left > 0.0 || !f.cast_kind.empty() ||
        dash_in_progress(index)) {
        return false;
    }
    return f.energy >= simple_domain_cost(index);
}

// Pays the single price here; the running price is taken by _tick_simple_domains from the next
// domain tick on.
bool DuelV2Match::activate_simple_domain(int index) {
    if (!can_activate_simple_domain(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    f.energy = std::max(0.0, f.energy - simple_domain_cost(index));
    simple_domains[index] = true;
    fx("notice", f.pos, index, 1.2, Words::SIMPLE_DOMAIN_UP, 0.0);
    return true;
}

// Lets a simple domain fall when the enemy domain is gone or its owner is down, and otherwise
// charges its upkeep.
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
        // One that costs nothing to keep stays up at zero energy; only a real drain can end it.
        if (drain > 0.0 && f.energy <= 0.0) {
            simple_domains[side] = false;
            fx("notice", f.pos, side, 0.9, Words::SIMPLE_DOMAIN_DRAINED, 0.0);
        }
    }
}

// ---------------------------------------------------------------------------
// The tick and the step

void DuelV2Match::_sub_step(double dt) {
    // Dash cooldowns and the scene timer are counted outside _step, so the slowed game clock does
    // not stretch them.
    for (DashState& dash : dashes) {
        dash.cooldown = _count_down(dash.cooldown, dt);
    }
    cinematic_left = _count_down(cinematic_left, dt);
    DuelMatch::_sub_step(dt);
    // Buffered casts are taken after the base step, so a fighter whose recovery ended in it can
    // act straight away. Side 0 goes first, and the loop stops if its action ends the match.
    for (int side = 0; side < 2 && !ended; ++side) {
        _take_buffered_cast(side, dt);
    }
}

void DuelV2Match::_take_buffered_cast(int index, double dt) {
    DuelFighter& f = fighters[index];
    // The fighter decides when its request is due; an empty answer means there is nothing to start
    // yet.
    const std::optional<BufferedCast> request = f.take_buffered_cast(dt);
    if (!request || ended) {
        return;
    }
    if (request->key == "punch") {
        // Clearing the held flag lets the buffered press count as a new one, and the release right
        // after it makes it a tap.
        f.punch_held = false;
        punch_press(index);
        punch_release(index);
        return;
    }
    cast(index, request->key, request->aim);
}

// Technique cooldowns run on the dt of this step, unlike those of dashes in _sub_step. They are
// counted before the base step, so one that expires now no longer blocks during it.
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
    // The summon is offered its entrance on every step and decides for itself whether the time has
    // come. The wheel and the summon then follow, each only while the match still runs.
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

// Wraps the base's step of one fighter with the module's two hooks, the guard's price and the
// domain lock.
void DuelV2Match::_tick_fighter(int index, double dt) {
    DuelFighter& f = fighters[index];
    // The lock is applied first, so the base step finds neither input nor a cast to carry on with.
    if (void_locked(index)) {
        _freeze_void_locked(index);
    }
    FighterModule* module = module_for(index);
    if (module) {
        module->before_fighter_step(*this, index, dt);
    }
    // Both are remembered because the base step can change them: the guard may go up and the
    // burnout may run out within it.
    const bool guarding_before = f.guard;
    const bool burnt_out_before = f.burnout > 0.0;

    DuelMatch::_tick_fighter(index, dt);
    if (ended) {
        return;
    }

    // The fighter's own timer is the true one. Copying it each step lets cooldown_left answer for
    // the heal as for any other key.
    cooldowns[index]["heal"] = f.heal_cooldown;
    if (module) {
        module->after_fighter_step(*this, index, dt, burnt_out_before);
    }
    _drain_guard(index, dt, guarding_before);
    f.domain_lock = _count_down(f.domain_lock, dt);
    // Holds only in the step in which the burnout reaches zero, so the notice appears once.
    if (burnt_out_before && f.burnout <= 0.0) {
        fx("notice", f.pos, index, 1.0, Words::TECHNIQUE_RESTORED, 0.0);
    }
}

// Drops a cast in progress without releasing it. A cooldown begun with that cast keeps running.
void DuelV2Match::_freeze_void_locked(int index) {
    DuelFighter& f = fighters[index];
    f.clear_input();
    f.velocity = Vec2{};
    f.cast_kind.clear();
    f.cast_left = 0.0;
    f.busy = 0.0;
    cancel_dash(index);
}

void DuelV2Match::_drain_guard(int index, double dt, bool guarding_before) {
    DuelFighter& f = fighters[index];
    // A guard that went down during this step is not charged for the part it stood.
    if (!f.guard || !guard_uses_energy(index)) {
        return;
    }
    const double rate = std::max(0.0, settings().guard_energy_per_second);
    // A guard raised during this step pays only from the moment it went up.
    const double guarded =
        guarding_before ? dt : std::clamp(f.defense_hold_time - Rules::GUARD_HOLD_TIME, 0.0, dt);
    // With a required hold of 0.2 seconds, a hold time of 0.25 after a step of 0.1 means the guard
    // stood for 0.05 seconds, and only that is paid.
    f.energy = std::max(0.0, f.energy - rate * guarded);
    // An empty pool drops the guard only when guarding has a price.
    if (rate > 0.0 && f.energy <= 0.0) {
        f.guard = false;
    }
}

// ---------------------------------------------------------------------------
// Domains: opening, the sure hit and the void lock, the clash and the end

const DuelDomainData& DuelV2Match::_domain_or_default(int index) const {
    // Static, so the reference handed out stays valid and callers never need to test for a fighter
    // without domain data.
    static const DuelDomainData defaults;
    const DuelDomainData* data = domain_data(index);
    return data != nullptr ? *data : defaults;
}

// The base opens the domain, then the duration of the fighter's own data takes over. If both
// domains have time left after that, a clash begins.
void DuelV2Match::_open_domain(int index) {
    if (!_valid_side(index)) {
        return;
    }
    DuelMatch::_open_domain(index);
    DuelFighter& f = fighters[index];
    f.domain = non_negative(_domain_or_default(index).duration);
    if (f.domain > 0.0 && fighters[1 - index].domain > 0.0) {
        _begin_domain_clash(index);
    } else {
        clash.reset();  // a domain with no time cannot contest the open one
    }
}

void DuelV2Match::_begin_domain_clash(int opener) {
    DomainClash contest;
    // Both barriers start at full strength for each clash. The single barrier field is a copy of
    // side 0's and has to be kept in step with it.
    contest.barriers = {_domain_or_default(0).barrier_health, _domain_or_default(1).barrier_health};
    contest.barrier = contest.barriers[0];
    clash = contest;
    // Exposure gathered before the clash is forgotten, so whoever wins it starts holding the other
    // from nothing.
    for (DuelFighter& f : fighters) {
        f.void_exposure = 0.0;
    }
    quorvath_void_exposure = 0.0;
    cinematic_left = CLASH_CINEMATIC_SECONDS;
    cinematic_scale = CLASH_CINEMATIC_SCALE;
    const Vec2 midpoint = (fighters[0].pos + fighters[1].pos) * 0.5;
    impact_feedback("domain_clash", midpoint, opener);
    fx("domain_collision", midpoint, opener, 1.1, Words::DOMAIN_COLLISION, 360.0);
}

// Runs the simple domains, then either the clash or each open domain by itself, never both in the
// same step.
void DuelV2Match::_tick_domains(double dt) {
    // Both durations are noted before anything runs, so side 1 is judged by what side 0 had at the
    // start of the step and not by what is left of it.
    const std::array<double, 2> remembered{fighters[0].domain, fighters[1].domain};
    std::array<double, 2> suppressed{0.0, 0.0};
    for (int side = 0; side < 2; ++side) {
        if (domain_suppressed(side)) {
            // Half of what the other domain has left, at most the step: with 0.02 left and a step
            // of 0.05 the suppressed time is 0.01.
            suppressed[side] = std::min(dt, remembered[1 - side] * 0.5);
        }
    }
    // Comes before the domains act, so a simple domain that runs dry in this step no longer
    // shields from this step's strikes.
    _tick_simple_domains(dt);
    if (ended) {
        return;
    }
    if (clash) {
        _tick_domain_clash(dt);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        if (fighters[1 - side].domain <= 0.0) {
            // Exposure builds up only under an open enemy domain and does not carry over to the
            // next one.
            fighters[side].void_exposure = 0.0;
        }
    }
    if (fighters[_side_or_zero(quorvath_target_side())].domain <= 0.0) {
        quorvath_void_exposure = 0.0;  // only the domain of the summon's foe holds it
    }
    for (int side = 0; side < 2 && !ended; ++side) {
        if (fighters[side].domain > 0.0) {
            _run_domain(side, dt, remembered, suppressed[side]);
        }
    }
}

// Advances one domain outside a clash: it wears down, acts through its module for the time it
// really had, and ends when empty.
void DuelV2Match::_run_domain(int index, double dt, const std::array<double, 2>& remembered,
                              double suppressed) {
    DuelFighter& f = fighters[index];
    const int enemy = 1 - index;
    const double burnout = non_negative(_domain_or_default(index).burnout_seconds);
    // A domain with 0.01 seconds left acts for 0.01 and not for the whole step. It has to be taken
    // before the countdown below.
    double active = std::min(dt, f.domain);
    if (incomplete_domain(index)) {
        // An incomplete domain only wears away, faster against a complete one.
        double wear = dt;
        if (remembered[enemy] > 0.0 && !incomplete_domain(enemy)) {
            // Against a complete domain with time to spare the wear is twice the step.
            wear += std::min(dt, remembered[enemy]);
        }
        f.domain = std::max(0.0, f.domain - wear);
        if (f.domain <= 0.0) {
            _end_domain(index, burnout);
        }
        return;
    }
    // Suppression shortens only the time in which the domain acts; its duration goes on running at
    // full speed.
    active = std::max(0.0, active - suppressed);
    FighterModule* module = module_for(index);
    // The module may hold the countdown, and then the domain lasts until something else empties
    // it.
    if (!module || module->domain_counts_down(*this, index)) {
        f.domain = std::max(0.0, f.domain - dt);
    }
    // The domain acts before it is ended, so its last stretch of time still counts.
    if (active > 0.0 && module) {
        module->act_in_domain(*this, index, active);
    }
    if (!ended && f.domain <= 0.0) {
        _end_domain(index, burnout);
    }
}

void DuelV2Match::run_domain_ticks(int owner, double active, double slack,
                                   const std::function<void()>& strike) {
    if (!_valid_side(owner)) {
        return;
    }
    DuelFighter& f = fighters[owner];
    // The lower limit keeps an interval of zero from repeating the strike without end.
    const double interval = std::max(_domain_or_default(owner).tick_interval, MIN_TICK_INTERVAL);
    f.domain_tick += active;
    while (f.domain_tick >= interval - slack && !ended) {
        f.domain_tick = std::max(0.0, f.domain_tick - interval);
        strike();
    }
}

void DuelV2Match::_tick_domain_clash(double dt) {
    for (DuelFighter& f : fighters) {
        f.void_exposure = 0.0;
    }
    quorvath_void_exposure = 0.0;
    DomainClash& contest = *clash;
    // The barriers wear only while both domains still have time, so the shorter of the two limits
    // the step.
    const double active = std::min({dt, fighters[0].domain, fighters[1].domain});
    // The views and trials may write the mirrors; they are the truth coming in.
    contest.barriers[0] = contest.barrier;
    contest.damage[1] = contest.morrak_damage;
    std::array<bool, 2> broken{false, false};
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = fighters[side];
        FighterModule* module = module_for(side);
        if (module) {
            module->wear_in_clash(*this, side, active);
        }
        if (!module || module->domain_counts_down(*this, side)) {
            f.domain = std::max(0.0, f.domain - dt);
        }
        // Both sides are judged before either is ended, so two domains can break in the same step
        // and side 0 gains nothing by going first.
        broken[side] = f.domain <= 0.0 || (module && module->breaks_in_clash(*this, side));
    }
    // The copies are written back before any return, as they are read as the starting values of
    // the next step.
    contest.barrier = contest.barriers[0];
    contest.morrak_damage = contest.damage[1];
    if (!broken[0] && !broken[1]) {
        return;
    }
    // contest refers into clash and must not be touched after this line. Clearing it first also
    // means the endings below run with no clash in force.
    clash.reset();
    for (int side = 0; side < 2; ++side) {
        if (broken[side]) {
            // A domain that loses here brings the burnout for a broken one, not that of a domain
            // which ran its time.
            _end_domain(side, non_negative(_domain_or_default(side).broken_burnout));
        }
    }
    fx("clash_end", _arena_center(), 0, 0.8,
       broken[0] && broken[1] ? Words::BOTH_DOMAINS_BROKEN : Words::BARRIER_BROKEN, 300.0);
}

void DuelV2Match::_end_domain(int index, double burnout_seconds) {
    if (!_valid_side(index)) {
        return;
    }
    DuelMatch::_end_domain(index, burnout_seconds);
    DuelFighter& f = fighters[index];
    // The enemy's simple domain has nothing left to stand against once this domain is gone.
    _drop_simple_domain(1 - index);
    // A longer lock already running stays: 12 seconds left and a new burnout of 8 keep the 12.
    f.domain_lock = std::max(f.domain_lock, burnout_seconds);
    // Shows the burnout the fighter now carries, so it has to follow the base call that sets it.
    fx("notice", f.pos, index, 1.2, format_text(Words::DOMAIN_ENDED, f.burnout), 0.0);
    if (index == quorvath_target_side()) {
        quorvath_void_exposure = 0.0;
    }
}

// The arena limits come last, because the barrier can push a fighter past a wall and this brings
// it back inside.
void DuelV2Match::_contacts() {
    DuelMatch::_contacts();
    for (int owner = 0; owner < 2; ++owner) {
        _keep_out_of_barrier(owner);
    }
    const Vec2 arena = arena_size();
    for (DuelFighter& f : fighters) {
        const double radius = f.definition.radius;
        f.pos = clamp_point(f.pos, radius, arena);
    }
}

// A fighter that can rise again does so before the base looks for a loser. When the match does
// end, whatever was still moving or being aimed is cleared.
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

bool DuelV2Match::_open_second_phase() {
    // Only a fall the other side outlived can be risen from.
    for (int side = 0; side < 2; ++side) {
        if (!fighters[side].alive() && fighters[1 - side].alive()) {
            FighterModule* module = module_for(side);
            // The fallen fighter's module has the last word; if both are down nobody rises and the
            // base settles the result.
            return module && module->rises_from_fall(*this, side);
        }
    }
    return false;
}

// A strike by the summon is booked as a hit from the side opposite its target. The kind tells
// damage that it is the summon's, which makes it true damage.
double DuelV2Match::quorvath_strike(int target, double amount, double knockback, Vec2 origin) {
    if (!_valid_side(target)) {
        return 0.0;
    }
    DamageExtras extra;
    extra.knockback_origin = origin;
    return damage(1 - target, std::string(DamageKind::QUORVATH), amount, knockback, extra);
}

// ---------------------------------------------------------------------------
// Cast requests, permission and the start of a cast

bool DuelV2Match::request_cast(int index, const std::string& key, std::optional<Vec2> aim) {
    if (!_valid_side(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    // Every new request replaces the one waiting, even if the new one is then refused.
    f.buffered_cast.reset();
    f.buffer_left = 0.0;
    // True here means the request was kept for later, not that a cast has started.
    if (can_buffer_cast(index, key)) {
        f.buffer_cast(key, aim);
        return true;
    }
    if (key == "punch") {
        // Only a punch that starts now counts: one already winding up was an earlier request.
        return punch_press(index);
    }
    return cast(index, key, aim);
}

// A request is kept only if it can start as soon as the present recovery ends, and only during the
// last moments of that recovery.
bool DuelV2Match::can_buffer_cast(int index, std::string_view key) const {
    if (!_cast_permitted(index, key)) {
        return false;
    }
    const DuelFighter& f = fighters[index];
    // An idle fighter has no need of the buffer and casts directly.
    if (!(f.busy > 0.0) || f.busy > Rules::INPUT_BUFFER_SECONDS + THRESHOLD_EPSILON) {
        return false;
    }
    if (!f.cast_kind.empty() || f.stun > 0.0 || f.chant_left > 0.0 || f.guard || f.defense_held ||
        void_locked(index) || dash_in_progress(index)) {
        return false;
    }
    // A cooldown of 0.1 with 0.15 seconds of recovery left is accepted, because it will be over
    // first; the other way round it is refused.
    if (cooldown_left(index, key) > f.busy + THRESHOLD_EPSILON) {
        return false;
    }
    // For a punch the energy is left to punch_press, which checks it when the request is taken up.
    return key == "punch" || f.energy >= skill_cost(index, key);
}

// Answers whether a key may be cast at all in the present state. Cooldown, recovery and the price
// are left to the callers, because can_buffer_cast has to accept a cast that is still waiting for
// them. The order matters: keys answered early never meet the later rules.
bool DuelV2Match::_cast_permitted(int index, std::string_view key) const {
    if (!_live(index) || !action_allowed(index, key)) {
        return false;
    }
    const DuelFighter& f = fighters[index];
    if (key == "repair") {
        // Repair exists only to end a burnout and is refused if less than 1 health would remain
        // after paying for it.
        return f.burnout > 0.0 && f.health.current_hp - _repair_price(index) >= 1.0;
    }
    // Opening a domain of one's own stays possible inside the lock, since it is the way to contest
    // the enemy's.
    if (void_locked(index) && key != "domain") {
        return false;
    }
    if (key == "punch") {
        return true;
    }
    const FighterModule* module = module_for(index);
    if (module) {
        // An answer from the module is final in both directions; only an empty one goes on to the
        // shared rules.
        if (const std::optional<bool> granted = module->grants_key(*this, index, key)) {
            return *granted;
        }
    }
    if (skill_data(index, key) == nullptr) {
        return false;
    }
    if (key == "purple" || key == "world_finish" || !Rules::cost_of(key)) {
        return false;  // the fused purple and the finisher are never cast
    }
    if (module && module->refuses_key(*this, index, key)) {
        return false;  // another fighter's technique
    }
    // Punch and repair have been answered further up, so of the keys that get here only the heal
    // survives a burnout.
    if (f.burnout > 0.0 && key != "heal") {
        return false;
    }
    if (f.amplification && contains(MorrakKeys::CAST, key)) {
        return false;
    }
    if (key == MorrakKeys::WORLD && !world_unlocked(index)) {
        return false;
    }
    if (key == "domain" && f.domain_lock > 0.0) {
        return false;
    }
    // The big techniques wait until the caster's own domain has closed and while a clash is being
    // fought. An enemy domain alone does not stop them.
    if (one_of(key, {"domain", "super", "world", "purple_instant", "purple_chant"}) &&
        (f.domain > 0.0 || clash)) {
        return false;
    }
    // A heal needs something to restore and at least some energy, and does not start on top of
    // another.
    if (key == "heal" && (f.healing() || f.heal_cooldown > 0.0 || f.energy <= 0.0 || f.health.full())) {
        return false;
    }
    return true;
}

// With a ratio of 0.3 and 1000 maximum health the price is 300; for a fighter that pays from
// current health, 500 left makes it 150.
double DuelV2Match::_repair_price(int index) const {
    const DuelFighter& f = fighter(index);
    const CombatantDefinition& d = f.definition;
    const double basis = d.repair_uses_current_health ? f.health.current_hp : f.health.max_hp;
    return basis * non_negative(d.repair_health_ratio);
}

// Starts a cast. The base decides on price and wind-up; this adds the module's say before it, and
// aim, recovery and cooldown after it. Nothing is set until the base has accepted.
bool DuelV2Match::cast(int index, const std::string& key, std::optional<Vec2> aim) {
    if (!_cast_permitted(index, key)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    // Repair goes straight to the base and takes no aim, recovery or cooldown from here.
    if (key == "repair") {
        return DuelMatch::cast(index, key, aim);
    }
    if (FighterModule* module = module_for(index)) {
        // The module may replace the cast completely; its answer, true or false, is then the
        // result.
        if (const std::optional<bool> started = module->intercept_cast(*this, index, key)) {
            return *started;
        }
    }
    if (cooldown_left(index, key) > 0.0 || dash_in_progress(index)) {
        return false;
    }
    // Effects made by the base cast get ids above this one, which is how _aim_cast tells them from
    // older ones.
    const int serial_before = event_serial;
    if (!DuelMatch::cast(index, key, aim)) {
        return false;
    }
    if (key != "domain") {
        _aim_cast(index, key, aim, serial_before);
        const DuelTechniqueData* technique = skill_data(index, key);
        // The fighter stays busy through wind-up and recovery together: 0.3 and 0.2 seconds make
        // 0.5. A domain is left out and keeps what the base set.
        f.busy = f.cast_left + (technique ? non_negative(technique->recovery) : Rules::recovery_of(key));
    }
    if (FighterModule* module = module_for(index)) {
        module->after_cast_start(*this, index, key);
    }
    if (key == "heal") {
        // The heal's cooldown is the fighter's own, mirrored into the table every step.
        cooldowns[index]["heal"] = 0.0;
        return true;
    }
    // The cooldown runs from the start of the cast, so the wind-up is already part of the wait.
    cooldowns[index][key] = _cast_cooldown(index, key);
    return true;
}

// Fixes origin, direction and target at the start of the cast, so the line shown while it winds up
// is the one it follows.
void DuelV2Match::_aim_cast(int index, const std::string& key, std::optional<Vec2> aim, int serial_before) {
    DuelFighter& f = fighters[index];
    // An absent aim, or one that is not finite, falls back to the default.
    const Vec2 aimed = aim && finite(*aim) ? *aim : default_aim(index);
    const DuelTechniqueData* technique = skill_data(index, key);
    const double reach = non_negative(technique ? technique->cast_range : settings().aim_range);
    const FighterModule* module = module_for(index);
    // An empty rule equals neither named case below and so takes the last branch, a point within
    // reach.
    const std::optional<CastAim> rule = module ? module->aim_of(*this, index, key) : std::nullopt;
    Vec2 target;
    if (rule == CastAim::at_self) {
        target = f.pos;
    } else if (rule == CastAim::along_direction) {
        // Always the full reach, however near the aimed point: a reach of 500 aimed at a point 200
        // away still gives 500.
        target = f.pos + direction_or(f.pos, aimed, Vec2{1.0, 0.0}) * reach;
    } else {
        // Here the aimed point itself counts: at a reach of 500 a point 200 away is kept and one
        // 800 away is drawn in to 500, then moved inside the arena.
        const Vec2 reached = f.pos + (aimed - f.pos).limit_length(reach);
        const Vec2 arena = arena_size();
        target = clamp_point(reached, AIM_EDGE_MARGIN, arena);
    }
    f.cast_target = target;
    f.cast_origin = f.pos;
    f.cast_direction = direction_or(f.pos, target, Vec2{1.0, 0.0});
    f.line_locked = true;
    // The base drew the charge before the target was known here, so the fresh ones are turned to
    // it.
    for (DuelEffect& effect : effects) {
        if (effect.id > serial_before && effect.owner == index &&
            (effect.kind == "charge" || effect.kind == "unlimited_charge")) {
            effect.to = target;
        }
    }
}

// A full cooldown of 12 seconds with a share of 0.25 taken off leaves 9.
double DuelV2Match::_cast_cooldown(int index, std::string_view key) const {
    const DuelTechniqueData* technique = skill_data(index, key);
    const double full = non_negative(technique ? technique->cooldown : settings().spell_cooldown);
    return full * (1.0 - _cooldown_share(index));
}

double DuelV2Match::_cooldown_share(int index) const {
    const double share = side_scales[_side_or_zero(index)].cooldown;
    // std::clamp hands NaN back unchanged, so it has to be tested separately.
    return std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
}

// Explains a refusal to the player and decides nothing. The first match is shown, so the order
// runs from what holds the whole fighter down to what concerns this key. A rule added to
// _cast_permitted needs a line here, or it shows the general text.
std::string DuelV2Match::cast_block_reason(int index, std::string_view key) const {
    if (!_valid_side(index)) {
        return Words::CANNOT_CAST;
    }
    const DuelFighter& f = fighters[index];
    if (!action_allowed(index, key)) {
        return Words::TRIAL_FORBIDS;
    }
    if (void_locked(index) && key != "domain") {
        return Words::VOID_LOCKED;
    }
    if (f.chant_left > 0.0) {
        return Words::NAMING_DOMAIN;
    }
    if (f.stun > 0.0) {
        return format_text(Words::STUNNED, f.stun);
    }
    if (f.amplification_switch > 0.0) {
        return Words::SWITCHING_AMPLIFICATION;
    }
    if (f.amplification && contains(MorrakKeys::CAST, key)) {
        return Words::AMPLIFIED;
    }
    if (f.guard) {
        return Words::GUARDING;
    }
    if (dashes[index].remaining > 0.0) {
        return Words::DASHING;
    }
    if (const double left = cooldown_left(index, key); left > 0.0) {
        return format_text(Words::COOLING, left);
    }
    if (f.busy > 0.0) {
        return format_text(Words::RECOVERING, f.busy);
    }
    if (f.burnout > 0.0) {
        return format_text(Words::BURNT_OUT, f.burnout);
    }
    if (key == "domain" && f.domain_lock > 0.0) {
        return format_text(Words::DOMAIN_RESTING, f.domain_lock);
    }
    if (key == "world" && !world_unlocked(index)) {
        // A countdown is shown only if the time to the unlock is known.
        const std::optional<double> remaining = world_unlock_remaining();
        return remaining ? format_text(Words::UNLOCK_COUNTDOWN, *remaining) : Words::WORLD_LOCKED;
    }
    if (key == "world" && (f.domain > 0.0 || clash)) {
        return Words::WORLD_AFTER_DOMAIN;
    }
    // The cleave is the one key whose distance is reported.
    if (key == "cleave") {
        const DuelTechniqueData* cleave = skill_data(index, "cleave");
        if (cleave && f.pos.distance_to(fighters[1 - index].pos) > cleave->cast_range) {
            return Words::TOO_FAR;
        }
    }
    // The price comes last, so lack of energy is named only when nothing else stands in the way.
    if (const double cost = skill_cost(index, key); f.energy < cost) {
        return Words::LOW_ENERGY + price_text(cost);
    }
    return Words::CANNOT_CAST;
}

// ---------------------------------------------------------------------------
// Punches

bool DuelV2Match::punch_press(int index) {
    if (!_valid_side(index) || void_locked(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    const DuelTechniqueData* punch = skill_data(index, "punch");
    const double cost = punch ? non_negative(punch->energy_cost) : 0.0;
    // Without punch data there is neither a cooldown nor a price, and the base's rules alone
    // decide.
    if (punch && (cooldown_left(index, "punch") > 0.0 || f.energy < cost)) {
        return false;
    }
    const int serial_before = event_serial;
    if (!DuelMatch::punch_press(index)) {
        return false;
    }
    // Paid only after the base has accepted the punch, so a refused press costs nothing.
    if (punch) {
        f.energy = std::max(0.0, f.energy - cost);
        cooldowns[index]["punch"] =
            non_negative(punch->cooldown);  // the side's cooldown scale leaves punches alone
    }
    if (FighterModule* module = module_for(index)) {
        module->on_punch_start(*this, index, serial_before);
    }
    return true;
}

std::string DuelV2Match::next_punch_style(int index) const {
    return VeylModule::next_punch_style(*this, index);
}

bool DuelV2Match::blue_punch_available(int index) const {
    return VeylModule::blue_punch_available(*this, index);
}

double DuelV2Match::punch_cost(std::string_view style, int index) const {
    return VeylModule::punch_cost(*this, style, index);
}

// A factor, not an amount: damage multiplies body hits and black flashes by it, so 1 leaves them
// as they are.
double DuelV2Match::basic_attack_power(int index) const {
    const DuelTechniqueData* punch = skill_data(index, "punch");
    return punch ? non_negative(punch->power) : 1.0;
}

// With a data range of 180 and base ranges of 150 and 200, a flash reaches 230.
double DuelV2Match::basic_attack_range(int index, bool flash) const {
    const DuelTechniqueData* punch = skill_data(index, "punch");
    if (punch == nullptr) {
        return punch_range(flash);
    }
    // A black flash reaches as much further as it does without punch data.
    return non_negative(punch->cast_range) + (flash ? punch_range(true) - punch_range(false) : 0.0);
}

double DuelV2Match::basic_attack_recovery(int index) const {
    const DuelTechniqueData* punch = skill_data(index, "punch");
    return punch ? non_negative(punch->recovery) : punch_recovery();
}

// ---------------------------------------------------------------------------
// Aiming and sure hits

Vec2 DuelV2Match::default_aim(int index) const {
    const int side = _side_or_zero(index);
    const int enemy = 1 - side;
    // An enemy that cannot be targeted is not given away by the aim; the cast then goes straight
    // ahead along the last cast direction.
    if (curse_targetable(enemy)) {
        return fighters[enemy].pos;
    }
    const DuelFighter& f = fighters[side];
    return f.pos + f.cast_direction * settings().aim_range;
}

// The sure hit needs a complete domain standing alone against an enemy that can be targeted. An
// enemy domain, a clash or a simple domain suspends it, and it returns by itself when they go,
// because nothing is stored.
bool DuelV2Match::domain_sure_hit_active(int index) const {
    if (!_valid_side(index)) {
        return false;
    }
    const int enemy = 1 - index;
    return fighters[index].domain > 0.0 && !incomplete_domain(index) && fighters[enemy].domain <= 0.0 &&
           !clash && domain_targetable(enemy) && !simple_domains[enemy];
}

bool DuelV2Match::shrine_sure_hit_active(int index) const {
    return MorrakModule::shrine_sure_hit_active(*this, index);
}

double DuelV2Match::_veyl_spell_damage(std::string_view kind, int index) const {
    return VeylModule::spell_damage(*this, kind, index);
}

// A base attack of 50 at power 2 plus 5 percent of an enemy's 1000 maximum health makes 150. The
// share uses the maximum, so it does not shrink as the enemy weakens.
double DuelV2Match::technique_amount(int index, std::string_view key) const {
    const DuelTechniqueData* technique = skill_data(index, key);
    if (technique == nullptr) {
        return 0.0;
    }
    const double share = fighter(1 - _side_or_zero(index)).health.max_hp * technique->target_max_hp_ratio;
    return fighter(index).definition.base_attack() * technique->power + share;
}

// ---------------------------------------------------------------------------
// Release

void DuelV2Match::_release_cast(int index, const std::string& key) {
    if (!_valid_side(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    FighterModule* module = module_for(index);
    // Under a sure hit the aim taken at the start of the cast is replaced by where the enemy
    // stands now. It has to happen before the module launches anything along it.
    if (module && module->reaims_under_sure_hit(*this, index, key) && domain_sure_hit_active(index)) {
        _aim_at_enemy(index);
    }
    // A module that releases the technique itself ends the matter; the summon and the base are not
    // asked.
    if (module && module->release(*this, index, key)) {
        return;
    }
    // A punch that the summon takes does not also strike the fighter behind it.
    if (key == "punch" && _punch_summon(index)) {
        return;
    }
    const int serial_before = event_serial;
    // Kept because the base release may charge a super with burnout, which is undone below.
    const double burnout_before = f.burnout;
    DuelMatch::_release_cast(index, key);
    if (module) {
        module->after_base_release(*this, index, key, serial_before);
    }
    if (key == "super") {
        f.burnout = burnout_before;  // a super costs no burnout in the technique duel
    }
}

// If both stand on one point the previous direction is kept.
void DuelV2Match::_aim_at_enemy(int index) {
    DuelFighter& f = fighters[index];
    f.cast_target = fighters[1 - index].pos;
    f.cast_origin = f.pos;
    f.cast_direction = direction_or(f.pos, f.cast_target, f.cast_direction);
}

// ---------------------------------------------------------------------------
// What the technique modules release. These make the records; the projectile
// rules move them, find their contacts and burst them.

void DuelV2Match::launch_blue_flight(int index, Vec2 target, bool domain_guided, double chant_power,
                                     double chant_range) {
    if (!_valid_side(index)) {
        return;
    }
    const DuelFighter& f = fighters[index];
    BlueFlight flight;
    flight.owner = index;
    flight.pos = f.pos;
    // A target that is not finite opens the field at the caster instead of sending the orb
    // nowhere.
    flight.target = finite(target) ? target : f.pos;
    flight.dir = f.cast_direction;
    flight.domain_guided = domain_guided;
    flight.chant_power = chant_power;
    flight.chant_range = chant_range;
    blue_flights.push_back(std::move(flight));
}

// The pointer leads into the projectile list and is good only until something is added to it or
// removed. Null means no data, or that the base made no orb.
DuelProjectile* DuelV2Match::launch_red_orb(int index, double amount, double chant_power,
                                            double chant_range) {
    const DuelTechniqueData* red = skill_data(index, "red");
    if (red == nullptr) {
        return nullptr;
    }
    DuelProjectile* orb = _projectile(index, "red", amount, non_negative(red->projectile_speed),
                                      non_negative(red->hit_radius), non_negative(red->knockback));
    if (orb == nullptr) {
        return nullptr;
    }
    const DuelFighter& f = fighters[index];
    orb->radius *= chant_range;  // a chant widens the orb itself, not only its burst
    // The orb bursts at this point if it meets nothing on the way; _burst_reds_at_endpoints sees
    // to that.
    orb->endpoint = f.pos + f.cast_direction * non_negative(red->cast_range);
    orb->chant_power = chant_power;
    orb->chant_range = chant_range;
    return orb;
}

// Builds the shot by hand instead of through _projectile, so none of that function's defaults
// apply and each field it needs must be set here.
DuelProjectile* DuelV2Match::launch_purple(int index, std::string_view data_key) {
    const DuelTechniqueData* data = skill_data(index, data_key);
    if (data == nullptr) {
        return nullptr;
    }
    const DuelFighter& f = fighters[index];
    const Vec2 direction = f.cast_direction.is_zero() ? Vec2{1.0, 0.0} : f.cast_direction.normalized();
    // The flight ends at the cast range or at the arena's edge, whichever is nearer.
    const double flight = distance_to_edge(f.pos, direction, arena_size(), non_negative(data->cast_range));
    // The purple starts in front of the caster, by both radii: 40 and 100 make 140. With a wall 90
    // away it starts at 90, already at its end. The clamp relies on the flight never being
    // negative.
    const double lead = std::clamp(f.definition.radius + data->hit_radius, 0.0, flight);
    DuelProjectile purple;
    purple.id = next_serial();
    purple.kind = "purple";
    purple.key = std::string(data_key);
    purple.owner = index;
    purple.pos = f.pos + direction * lead;
    purple.dir = direction;
    purple.endpoint = f.pos + direction * flight;
    purple.speed = non_negative(data->projectile_speed);
    purple.radius = non_negative(data->hit_radius);
    purple.blast_radius = non_negative(data->area_radius);
    purple.damage = _veyl_spell_damage(data_key, index);
    purple.knockback = non_negative(data->knockback);
    purple.life = PURPLE_LIFE;
    purple.damage_scale = 1.0;
    purple.purple_cast = true;
    purple.clashable = false;  // a purple never meets another technique head-on
    projectiles.push_back(std::move(purple));
    return &projectiles.back();
}

// Speed, radius and push are read again from the same data inside _projectile; only the damage is
// settled here.
DuelProjectile* DuelV2Match::launch_dismantle(int index) {
    const DuelTechniqueData* data = skill_data(index, "dismantle");
    if (data == nullptr) {
        return nullptr;
    }
    return _projectile(index, "dismantle", Rules::spell_damage("dismantle"),
                       non_negative(data->projectile_speed), non_negative(data->hit_radius),
                       non_negative(data->knockback));
}

DuelProjectile* DuelV2Match::launch_fire(int index) {
    const DuelTechniqueData* data = skill_data(index, "fire");
    if (data == nullptr) {
        return nullptr;
    }
    return _projectile(index, "fire", Rules::spell_damage("fire"), non_negative(data->projectile_speed),
                       non_negative(data->hit_radius), non_negative(data->knockback));
}

void DuelV2Match::_unlimited_blast(Vec2 center, int index, double chant_power, double chant_range) {
    VeylModule::unlimited_blast(*this, center, index, chant_power, chant_range);
}

// ---------------------------------------------------------------------------
// Projectiles: their making, flight, contacts, bursts and clashes

DuelProjectile* DuelV2Match::_projectile(int index, const std::string& kind, double amount, double speed,
                                         double radius, double knockback) {
    const DuelTechniqueData* data = skill_data(index, kind);
    // Technique data overrules what the caller passed in, so a shot has the same speed and size
    // whoever launches it.
    if (data != nullptr) {
        speed = non_negative(data->projectile_speed);
        radius = non_negative(data->hit_radius);
        knockback = non_negative(data->knockback);
    }
    DuelProjectile* p = DuelMatch::_projectile(index, kind, amount, speed, radius, knockback);
    if (p == nullptr) {
        return nullptr;
    }
    // Only notes that the shot left under a sure hit. homing asks again at each step whether that
    // still holds.
    p->domain_guided = domain_sure_hit_active(index);
    p->speed = non_negative(speed);
    p->damage_scale = 1.0;
    p->life = PROJECTILE_LIFE_FLOOR;
    p->clashable = false;
    if (data == nullptr) {
        return p;  // without its numbers a shot keeps what its caller gave and never clashes
    }
    const double reach = non_negative(data->cast_range);
    // Long enough to cover the whole reach: 1200 at speed 600 needs 2 seconds, plus the margin. A
    // very slow shot is reckoned at speed 1, so the division stays finite.
    p->life = std::max(PROJECTILE_LIFE_FLOOR, reach / std::max(p->speed, 1.0) + PROJECTILE_LIFE_MARGIN);
    p->clashable = data->clashable;
    p->clash_power = non_negative(data->clash_power);
    if (kind == "fire") {
        p->burn_radius = non_negative(data->area_radius);
        p->burn_duration = non_negative(data->duration);
    }
    // These two stop after a fixed distance. The starting point is kept so that
    // _tick_travel_limits can measure it.
    if (kind == "dismantle" || kind == "fire") {
        p->launch_pos = p->pos;
        p->max_distance = reach;
    }
    return p;
}

// Both halves are needed: a shot fired before the domain opened does not start to home, and one
// fired under it stops homing when the sure hit ends.
bool DuelV2Match::homing(const DuelProjectile& p) const {
    return p.domain_guided.value_or(false) && domain_sure_hit_active(p.owner);
}

namespace {

// A velocity toward `to` at `speed`, never overshooting it within one step.
Vec2 capped_toward(Vec2 from, Vec2 to, double speed, double step) {
    // At speed 600 with a step of 0.05 and 10 units to go, the speed drops to 200 and the step
    // ends exactly on the point. On the point itself the result is zero.
    const double distance = from.distance_to(to);
    return from.direction_to(to) * std::min(speed, distance / step);
}

}  // namespace

// The velocity for the coming step. It already holds every limit of the flight, so moving by it
// cannot carry a shot past its end.
Vec2 DuelV2Match::projectile_velocity(const DuelProjectile& p) const {
    const double speed = non_negative(p.speed);
    if (!_valid_side(p.owner)) {
        return p.dir * speed;
    }
    const int enemy = 1 - p.owner;
    // Dividing by the step needs a positive one, so the standard step fills in.
    const double step = projectile_step > 0.0 ? projectile_step : SUB_STEP;
    // A homing shot returns first and so meets neither the travel limit nor the barrier's pull.
    if (homing(p)) {
        return capped_toward(p.pos, fighters[enemy].pos, speed, step);
    }
    if (p.kind == "red" && p.endpoint) {
        return capped_toward(p.pos, *p.endpoint, speed, step);  // the barrier does not slow a red orb
    }
    Vec2 velocity = p.dir * speed;
    if (p.purple_cast.value_or(false) && p.endpoint) {
        velocity = velocity.limit_length(p.pos.distance_to(*p.endpoint) / step);
    }
    if (p.max_distance && p.launch_pos) {
        // What is left of the allowed distance caps the last step; a shot already past it stands
        // still until it is removed.
        const double left = std::max(0.0, *p.max_distance - p.pos.distance_to(*p.launch_pos));
        velocity = velocity.limit_length(left / step);
    }
    // The world slash alone is never slowed. The barrier acts last, on a velocity that already
    // respects the limits above.
    if (p.kind != "world" && infinity_active(enemy)) {
        velocity = infinity_motion(enemy, p.pos, velocity, SUB_STEP);
    }
    return velocity;
}

// The share of the step at which the shot meets its first target, fighter or summon, and not
// finite when it meets none. Callers compare it directly with other shares of the same step.
double DuelV2Match::projectile_block_time(const DuelProjectile& p, Vec2 previous, int enemy) const {
    double t = DuelMatch::projectile_block_time(p, previous, enemy);
    if (summon_faces(p.owner)) {
        t = std::min(
            t, _segment_circle_time(previous, p.pos, quorvath->pos, settings().quorvath_radius + p.radius));
    }
    return t;
}

double DuelV2Match::fusion_radius_for(int owner) const {
    const DuelTechniqueData* blue = skill_data(owner, "blue");
    return blue ? non_negative(blue->area_radius) : DuelMatch::fusion_radius_for(owner);
}

Vec2 DuelV2Match::fusion_direction(DuelProjectile& p, const DuelField& blue, int /*enemy*/) {
    // An absent chant power counts as 1, and both parts must exceed 1 for the wider fusion. The
    // result is left on the orb, where on_fusion reads it.
    const bool both_chanted = p.chant_power.value_or(1.0) > 1.0 && blue.chant_power.value_or(1.0) > 1.0;
    p.fusion_range = both_chanted ? VeylChant::FUSION_RANGE : 1.0;
    return p.dir;
}

// Replaces the base's instant purple by a short pull: the orb is removed now and the burst follows
// when the pull has run out.
void DuelV2Match::on_fusion(DuelProjectile& p) {
    if (!_valid_side(p.owner)) {
        return;
    }
    // The base step has already moved the orb onto the field's centre.
    FusionPull pull;
    pull.owner = p.owner;
    // The place before the step that moved it, noted by _prepare_flights, so the pull starts where
    // the orb was last seen.
    pull.start = p.previous.value_or(p.pos);
    pull.pos = pull.start;
    pull.target = p.pos;
    pull.left = FUSION_PULL_SECONDS;
    pull.range_scale = p.fusion_range.value_or(1.0);
    record.release(p.owner, "purple");
    _remove_projectile(p.id);  // `p` is gone from here on
    // The purple is shown when it bursts, at the end of the pull.
    const auto shown = std::find_if(effects.rbegin(), effects.rend(), [&](const DuelEffect& effect) {
        return effect.kind == "purple" && effect.owner == pull.owner &&
               effect.pos.distance_to(pull.target) <= SAME_POINT;
    });
    if (shown != effects.rend()) {
        // base points one past the element a reverse iterator stands on, so it is moved on by one
        // first to erase the right effect.
        effects.erase(std::next(shown).base());
    }
    fusion_pulls.push_back(pull);
}

// The order carries the rules. The step is stored first, as velocities divide by it. Pulls and
// blue orbs finish before shots move, clashes are worked out from the positions before the move,
// and the limits are tested after it.
void DuelV2Match::_tick_projectiles(double dt) {
    projectile_step = dt;
    evasion.advance(dt);
    _tick_fusion_pulls(dt);
    if (ended) {
        return;
    }
    _tick_blue_flights(dt);
    if (ended) {
        return;
    }
    _clash_projectiles(dt);
    _prepare_flights();
    DuelMatch::_tick_projectiles(dt);
    if (ended) {
        return;
    }
    _tick_travel_limits();
    if (ended) {
        return;
    }
    _burst_reds_at_endpoints();
}

// Turns homing shots to the enemy and notes where red orbs stand before the base moves them.
void DuelV2Match::_prepare_flights() {
    for (DuelProjectile& p : projectiles) {
        if (homing(p)) {
            const Vec2 enemy = fighters[1 - p.owner].pos;
            p.dir = direction_or(p.pos, enemy, p.dir);
            if (p.endpoint) {
                p.endpoint = enemy;  // should the sure hit end, it flies on to where the enemy was
            }
        }
        if (p.kind == "red") {
            p.previous = p.pos;
        }
    }
}

// --- fusion pulls -------------------------------------------------------------

void DuelV2Match::_tick_fusion_pulls(double dt) {
    // The index advances only past a pull that stays; erasing one brings the next into its place.
    for (size_t i = 0; i < fusion_pulls.size() && !ended;) {
        FusionPull& pull = fusion_pulls[i];
        pull.left = _count_down(pull.left, dt);
        const double share = std::clamp(pull.left / FUSION_PULL_SECONDS, 0.0, 1.0);
        // The pull starts fast and settles gently: with half the time left the orb has covered
        // three quarters of the way.
        pull.pos = pull.start.lerp(pull.target, 1.0 - share * share);
        if (pull.left > 0.0) {
            ++i;
            continue;
        }
        // Copied before the erase, after which the reference would point at another pull or past
        // the end.
        const FusionPull spent = pull;
        fusion_pulls.erase(fusion_pulls.begin() + static_cast<std::ptrdiff_t>(i));
        _burst_fused_purple(spent);
    }
}

// Strikes additional targets, then the enemy, then the summon, and stops as soon as one of these
// hits ends the match.
void DuelV2Match::_burst_fused_purple(const FusionPull& pull) {
    if (!_valid_side(pull.owner)) {
        return;
    }
    const int owner = pull.owner;
    const DuelTechniqueData* purple = skill_data(owner, "purple");
    // Two chanted parts only widen the purple; its damage stays that of the technique.
    const double radius = (purple ? non_negative(purple->area_radius) : 0.0) * pull.range_scale;
    const double amount = _veyl_spell_damage("purple", owner);
    const double push = purple ? non_negative(purple->knockback) : 0.0;
    area_hits_extra(owner, "purple", pull.target, radius, amount, push);
    if (ended) {
        return;
    }
    fx("purple", pull.target, owner, 0.9, Words::FUSION, radius);
    const DuelFighter& enemy = fighters[1 - owner];
    // The edge of the body is enough: a radius of 300 reaches a fighter of radius 40 whose centre
    // is 340 away.
    if (enemy.pos.distance_to(pull.target) <= radius + enemy.definition.radius) {
        DamageExtras extra;
        extra.knockback_origin = pull.target;
        extra.fusion = true;
        damage(owner, "purple", amount, push, extra);
        if (ended) {
            return;
        }
    }
    // summon_faces has to be asked first, because without a summon there is no quorvath to read.
    if (summon_faces(owner) &&
        quorvath->pos.distance_to(pull.target) <= radius + settings().quorvath_radius) {
        hurt_quorvath(amount, "purple");
    }
}

// --- blue flights ---------------------------------------------------------------

void DuelV2Match::_tick_blue_flights(double dt) {
    for (size_t i = 0; i < blue_flights.size() && !ended;) {
        if (!_valid_side(blue_flights[i].owner)) {
            blue_flights.erase(blue_flights.begin() + static_cast<std::ptrdiff_t>(i));  // nobody's orb
            continue;
        }
        const std::optional<Vec2> stop = _advance_blue_flight(blue_flights[i], dt);
        if (!stop) {
            ++i;
            continue;
        }
        // The orb leaves the list before its field opens. Opening it deals damage, which can end
        // the match, and the end empties this list.
        BlueFlight landed = blue_flights[i];
        blue_flights.erase(blue_flights.begin() + static_cast<std::ptrdiff_t>(i));
        _open_blue_field(landed, *stop);
    }
}

// Moves one orb and answers where it stops, or nothing while it is still on its way. It stops at
// the first body it touches or at its target.
std::optional<Vec2> DuelV2Match::_advance_blue_flight(BlueFlight& flight, double dt) {
    const int owner = flight.owner;
    const int enemy = 1 - owner;
    if (flight.domain_guided && domain_sure_hit_active(owner)) {
        // The target follows the enemy only while the sure hit holds; afterwards the orb flies to
        // the last place noted.
        flight.target = fighters[enemy].pos;
    }
    const DuelTechniqueData* blue = skill_data(owner, "blue");
    const double speed = blue ? non_negative(blue->projectile_speed) : 0.0;
    if (!(speed > 0.0)) {
        return flight.pos;  // an orb that cannot fly opens its field where it is
    }
    const Vec2 from = flight.pos;
    const Vec2 to = from + (flight.target - from).limit_length(speed * dt);
    const double reach = BLUE_FLIGHT_REACH * flight.chant_range;
    const DuelFighter& e = fighters[enemy];
    // Three kinds of target are tested along the same path and the earliest contact counts. A
    // chant widens the reach for all of them.
    double contact = _segment_circle_time(from, to, e.pos, e.definition.radius + reach);
    contact = std::min(contact, extra_target_contact(owner, from, to, reach));
    if (summon_faces(owner)) {
        contact = std::min(contact,
                           _segment_circle_time(from, to, quorvath->pos, settings().quorvath_radius + reach));
    }
    if (std::isfinite(contact)) {
        flight.pos = from.lerp(to, std::clamp(contact, 0.0, 1.0));
        return flight.pos;
    }
    flight.pos = to;
    if (to.distance_to(flight.target) <= ARRIVAL_DISTANCE) {
        return to;
    }
    return std::nullopt;
}

// Makes the field and at once deals its first hit.
void DuelV2Match::_open_blue_field(BlueFlight& flight, Vec2 point) {
    const int owner = flight.owner;
    const DuelTechniqueData* blue = skill_data(owner, "blue");
    const double radius = (blue ? non_negative(blue->area_radius) : 0.0) * flight.chant_range;
    const double amount = _veyl_spell_damage("blue", owner) * flight.chant_power;
    const double life = blue ? non_negative(blue->duration) : 0.0;
    area_hits_extra(owner, "blue", point, radius, amount, 0.0);
    if (ended) {
        return;
    }
    DuelField field;
    field.kind = "blue";
    field.owner = owner;
    field.pos = point;
    field.radius = radius;
    field.life = life;
    field.pulse = 0.0;
    field.chant_power = flight.chant_power;
    // The field is added before the hit below, so it remains even if that hit is evaded or
    // blocked.
    fields.push_back(field);
    fx("blue", point, owner, life, "", radius);
    if (fighters[1 - owner].pos.distance_to(point) < radius + BLUE_ENEMY_MARGIN) {
        DamageExtras extra;
        // The token names the orb the first time it is asked for, which is why the flight is not
        // passed as const.
        extra.evade_id = evasion.token(flight);
        damage(owner, "blue", amount, 0.0, extra);
        if (ended) {
            return;
        }
    }
    if (summon_faces(owner) && quorvath->pos.distance_to(point) < radius + BLUE_SUMMON_MARGIN) {
        hurt_quorvath(amount, "blue");
    }
}

// --- contacts -----------------------------------------------------------------

bool DuelV2Match::projectile_extra_hit(DuelProjectile& p, Vec2 previous) {
    // Looks for contacts the base does not know. The barrier is asked first, then the owner's
    // module, then the red burst and the summon; true means the shot is used up.
    if (!_valid_side(p.owner)) {
        return false;
    }
    if (_dissolved_by_barrier(p, previous)) {
        return true;
    }
    if (FighterModule* module = module_for(p.owner)) {
        if (const std::optional<bool> used = module->shot_contact(*this, p, previous)) {
            return *used;
        }
    }
    if (p.kind == "red") {
        const double contact = projectile_block_time(p, previous, 1 - p.owner);
        if (std::isfinite(contact)) {
            // A copy, since _red_blast removes the orb from the list and p would then refer to
            // nothing.
            const DuelProjectile orb = p;
            _red_blast(orb, previous.lerp(orb.pos, contact));
            return true;
        }
    }
    return _strikes_summon(p, previous);
}

bool DuelV2Match::_dissolved_by_barrier(const DuelProjectile& p, Vec2 previous) {
    const int enemy = 1 - p.owner;
    // A homing shot passes because the sure hit outranks the barrier.
    if (p.kind == "world" || !infinity_active(enemy) || homing(p)) {
        return false;
    }
    const Vec2 center = fighters[enemy].pos;
    const double reach = settings().infinity_inner + BARRIER_DISSOLVE_MARGIN;
    // The path is tested as well as the end point, so a fast shot cannot step over the barrier
    // within one frame.
    const bool touched = std::isfinite(_segment_circle_time(previous, p.pos, center, reach)) ||
                         p.pos.distance_to(center) <= reach;
    if (!touched) {
        return false;
    }
    // Position and owner are read before the removal, after which p is no longer valid.
    const Vec2 at = p.pos;
    const int owner = p.owner;
    _remove_projectile(p.id);
    fx("infinity_dissolve", at, owner, 0.4, "", 70.0, center);
    return true;
}

bool DuelV2Match::_strikes_summon(const DuelProjectile& p, Vec2 previous) {
    if (!summon_faces(p.owner)) {
        return false;
    }
    const double to_summon =
        _segment_circle_time(previous, p.pos, quorvath->pos, settings().quorvath_radius + p.radius);
    // Compared with the base's own block time, which knows only the fighter; this class's version
    // includes the summon and would compare it with itself. A fighter standing in front of the
    // summon takes the shot.
    if (!std::isfinite(to_summon) || to_summon > DuelMatch::projectile_block_time(p, previous, 1 - p.owner)) {
        return false;
    }
    const DuelProjectile spent = p;
    _remove_projectile(spent.id);
    hurt_quorvath(spent.damage * spent.damage_scale.value_or(1.0), spent.kind);
    // The hit may have finished the summon, so its place is read only if it is still there.
    if (quorvath) {
        fx(spent.kind, quorvath->pos, spent.owner, 0.5, "", 160.0);
    }
    return true;
}

// The orb must be a copy held by the caller, because the first line removes the original from the
// list.
void DuelV2Match::_red_blast(const DuelProjectile& orb, Vec2 center) {
    _remove_projectile(orb.id);
    if (!_valid_side(orb.owner)) {
        return;
    }
    const int owner = orb.owner;
    const DuelTechniqueData* red = skill_data(owner, "red");
    const double radius = (red ? non_negative(red->area_radius) : 0.0) * orb.chant_range.value_or(1.0);
    const double amount = _veyl_spell_damage("red", owner) * orb.chant_power.value_or(1.0);
    const double push = red ? non_negative(red->knockback) : 0.0;
    // What a clash left of the orb's damage. For the enemy it travels in the extras and is applied
    // inside damage; for the summon it is multiplied in below.
    const double scale = orb.damage_scale.value_or(1.0);
    area_hits_extra(owner, "red", center, radius, amount, push);
    if (ended) {
        return;
    }
    fx("red", center, owner, 0.65, "", radius);
    DuelFighter& enemy = fighters[1 - owner];
    if (enemy.pos.distance_to(center) <= radius + enemy.definition.radius) {
        // Asking for a token may write a name into the orb, and the one passed in is const.
        DuelProjectile named = orb;
        DamageExtras extra;
        extra.knockback_origin = center;
        extra.evade_id = evasion.token(named);
        extra.damage_scale = scale;
        // A hit that was evaded or stopped answers 0 and throws nobody against a wall.
        if (damage(owner, "red", amount, push, extra) > 0.0 && !ended) {
            enemy.wall_pending = true;
            enemy.wall_owner = owner;
            enemy.wall_time = RED_WALL_SECONDS;
        }
        if (ended) {
            return;
        }
    }
    if (summon_faces(owner) && quorvath->pos.distance_to(center) <= radius + settings().quorvath_radius) {
        hurt_quorvath(amount * scale, "red");
    }
}

// --- travel limits and endpoints --------------------------------------------------

void DuelV2Match::_tick_travel_limits() {
    // The ids are gathered first, because removing shots and bursting fire would disturb a walk
    // through the list.
    std::vector<int> reached;
    for (const DuelProjectile& p : projectiles) {
        if (p.max_distance && p.launch_pos &&
            p.pos.distance_to(*p.launch_pos) >= *p.max_distance - TRAVEL_LIMIT_EPSILON) {
            reached.push_back(p.id);
        }
    }
    for (const int id : reached) {
        if (ended) {
            return;
        }
        // Looked up again by id, since an earlier burst in this loop may have removed the shot.
        const DuelProjectile* found = _find_projectile(id);
        if (found == nullptr) {
            continue;
        }
        DuelProjectile spent = *found;
        _remove_projectile(id);
        fx(spent.kind, spent.pos, spent.owner, 0.45, "", std::max(2.0 * spent.radius, 80.0));
        if (spent.kind == "fire") {
            _fire_burst(spent);
        }
    }
}

// The ground burns whether or not the enemy is near; the direct hit needs contact. Both can strike
// in the same place.
void DuelV2Match::_fire_burst(DuelProjectile& arrow) {
    if (!_valid_side(arrow.owner)) {
        return;
    }
    const int owner = arrow.owner;
    const double radius = non_negative(arrow.burn_radius.value_or(0.0));
    DuelField burn;
    burn.kind = "burn";
    burn.owner = owner;
    burn.pos = arrow.pos;
    burn.radius = radius;
    burn.life = non_negative(arrow.burn_duration.value_or(0.0));
    burn.pulse = 0.0;
    fields.push_back(burn);
    const DuelFighter& enemy = fighters[1 - owner];
    if (enemy.pos.distance_to(arrow.pos) <= radius + enemy.definition.radius) {
        // The burst keeps the arrow's full damage: a clash wore down the arrow, not its fire.
        DamageExtras extra;
        extra.evade_id = evasion.token(arrow);
        damage(owner, "fire", arrow.damage, arrow.knockback, extra);
    }
}

// Same two passes as the travel limits: gather first, then burst those that still exist.
void DuelV2Match::_burst_reds_at_endpoints() {
    std::vector<int> arrived;
    for (const DuelProjectile& p : projectiles) {
        if (p.kind == "red" && p.endpoint && p.pos.distance_to(*p.endpoint) <= ARRIVAL_DISTANCE) {
            arrived.push_back(p.id);
        }
    }
    for (const int id : arrived) {
        if (ended) {
            return;
        }
        if (const DuelProjectile* found = _find_projectile(id)) {
            const DuelProjectile orb = *found;
            _red_blast(orb, *orb.endpoint);
        }
    }
}

// --- head-on clashes --------------------------------------------------------------

void DuelV2Match::_clash_projectiles(double dt) {
    // Finds the pairs of opposing shots that would meet during the coming step, then settles them
    // in order of time. Nothing is removed while the pairs are being searched.
    std::vector<ProjectileClash> meetings;
    for (size_t i = 0; i < projectiles.size(); ++i) {
        for (size_t j = i + 1; j < projectiles.size(); ++j) {
            const DuelProjectile& a = projectiles[i];
            const DuelProjectile& b = projectiles[j];
            if (a.owner == b.owner || !a.clashable.value_or(false) || !b.clashable.value_or(false)) {
                continue;
            }
            const Vec2 va = projectile_velocity(a);
            const Vec2 vb = projectile_velocity(b);
            // A standing shot has no direction and gives 0, so it meets nobody. The negated form
            // also turns NaN away.
            if (!(va.normalized().dot(vb.normalized()) < 0.0)) {
                continue;  // only shots that oppose each other meet head-on
            }
            // A shot that expires during the step can only meet another while it lives.
            const double step = std::max(0.0, std::min({dt, a.life, b.life}));
            const Vec2 end_a = a.pos + va * step;
            const Vec2 end_b = b.pos + vb * step;
            // One shot is seen from the other, as a point nearing a circle of both radii. From 0
            // and 100, each moving 50 towards the other with radii of 10, the gap shrinks from 100
            // to 0 and reaches 20 at 0.8 of the step. They are then at 40 and 60, and meet at 50.
            const double fraction =
                _segment_circle_time(a.pos - b.pos, end_a - end_b, Vec2{}, a.radius + b.radius);
            if (!std::isfinite(fraction)) {
                continue;
            }
            // A shot that strikes its target before the meeting never gets to clash.
            if (_reaches_other_first(a, end_a, fraction) || _reaches_other_first(b, end_b, fraction)) {
                continue;
            }
            const Vec2 point = (a.pos.lerp(end_a, fraction) + b.pos.lerp(end_b, fraction)) * 0.5;
            // Stored as time and not as a share, since the steps of different pairs can differ in
            // length.
            meetings.push_back(ProjectileClash{a.id, b.id, fraction * step, point});
        }
    }
    // Stable, so meetings at the same moment are settled in list order and a seeded match repeats
    // exactly.
    std::stable_sort(meetings.begin(), meetings.end(),
                     [](const ProjectileClash& x, const ProjectileClash& y) { return x.time < y.time; });
    for (const ProjectileClash& meeting : meetings) {
        _settle_clash(meeting);
    }
}

bool DuelV2Match::_reaches_other_first(const DuelProjectile& p, Vec2 end, double fraction) const {
    if (!_valid_side(p.owner)) {
        return false;
    }
    // Moves a copy to the end of the step, because the block time reads the end of the path from
    // the shot itself.
    DuelProjectile moved = p;
    moved.pos = end;
    // At equal times the target comes first. No contact is infinite and never passes this test.
    if (projectile_block_time(moved, p.pos, 1 - p.owner) <= fraction) {
        return true;
    }
    if (p.kind != "red") {
        return false;
    }
    // A red orb also counts a blue field of its own side as a target, so a fusion is not lost to a
    // clash that would come later.
    const double reach = fusion_radius_for(p.owner) + p.radius;
    for (const DuelField& field : fields) {
        if (field.kind == "blue" && field.owner == p.owner && field.life > 0.0 &&
            _segment_circle_time(p.pos, end, field.pos, reach) <= fraction) {
            return true;
        }
    }
    return false;
}

// Nearly equal shots destroy each other; otherwise the weaker is spent and the stronger flies on
// reduced.
void DuelV2Match::_settle_clash(const ProjectileClash& meeting) {
    DuelProjectile* a = _find_projectile(meeting.first);
    DuelProjectile* b = _find_projectile(meeting.second);
    if (a == nullptr || b == nullptr) {
        return;  // one of them was already spent in an earlier clash
    }
    const double power_a = non_negative(a->clash_power.value_or(0.0));
    const double power_b = non_negative(b->clash_power.value_or(0.0));
    // Read now, while both shots still exist. On equal power the first is shown as the cause.
    const int shown_by = power_b > power_a ? b->owner : a->owner;
    if (std::abs(power_a - power_b) <= CLASH_EVEN_SHARE * std::max(power_a, power_b)) {
        // The ids are copied because the first removal may leave the second pointer invalid. Two
        // shots without any power count as even and both go.
        const int first = a->id;
        const int second = b->id;
        _remove_projectile(first);
        _remove_projectile(second);
    } else {
        DuelProjectile& stronger = power_a > power_b ? *a : *b;
        const double before = std::max(power_a, power_b);
        const double weaker = std::min(power_a, power_b);
        // Power 10 against 6 leaves 7, and the damage falls to 0.7 of what it was. Further clashes
        // reduce it again from there.
        const double after = before - weaker * 0.5;
        stronger.clash_power = after;
        stronger.damage_scale =
            stronger.damage_scale.value_or(1.0) * (after / before);  // before > weaker >= 0
        // Comes after the writes to the stronger shot, whose reference may not survive a removal.
        _remove_projectile(power_a > power_b ? b->id : a->id);
    }
    fx("spell_clash", meeting.point, shown_by, 0.3, Words::SPELL_CLASH, 140.0);
    hitstop = std::max(hitstop, CLASH_HIT_STOP);
}

// ---------------------------------------------------------------------------
// Evasion in the damage rule

std::string DuelV2Match::hit_token(int index, const std::string& kind, const DamageExtras& extra) {
    // A shot or orb brings a name of its own, so that all its hits share one answer from the
    // evasion model. Then come the summon's attacks, and at last the attacker's current cast.
    if (extra.evade_id && !extra.evade_id->empty()) {
        return *extra.evade_id;
    }
    if ((kind == DamageKind::QUORVATH || kind == DamageKind::QUORVATH_MODEL) && quorvath_alive()) {
        return evasion.token(*quorvath);
    }
    return DuelEvasion::cast_token(*this, index);
}

// A shrine hit counts as the domain's without further question; other kinds only under an active
// sure hit that the module extends to them.
bool DuelV2Match::domain_hit(int index, std::string_view kind) const {
    if (kind == DamageKind::SHRINE) {
        return true;
    }
    if (!domain_sure_hit_active(index)) {
        return false;
    }
    const FighterModule* module = module_for(index);
    return module && module->sure_hit_carries(*this, index, kind);
}

// Burning ground and wall impacts cannot be dodged, and neither can what a domain guarantees.
bool DuelV2Match::unevadable(int index, const std::string& kind) const {
    return kind == DamageKind::BURN || kind == DamageKind::WALL || domain_hit(index, kind);
}

bool DuelV2Match::evasion_cancels(int index, const std::string& kind, const DamageExtras& extra) {
    if (!_valid_side(index) || unevadable(index, kind)) {
        return false;
    }
    return evasion.blocks(hit_token(index, kind, extra), 1 - index);
}

// The gate for hits on a fighter. Evasion, the simple domain and the barrier may each cancel the
// hit and answer 0. What remains is scaled by the attacker, reduced by defence, styled and handed
// to the base, which answers what was really taken. The effects of a landed hit follow only after
// that.
double DuelV2Match::damage(int index, const std::string& kind, double amount, double knockback,
                           const DamageExtras& extra) {
    if (!_valid_side(index) || evasion_cancels(index, kind, extra)) {
        return 0.0;
    }
    const int victim = 1 - index;
    const FighterModule* attacker = module_for(index);
    // True damage passes the barrier and ignores defence. The summon's strikes are always true;
    // otherwise the attacker's module says so.
    const bool true_damage = kind == DamageKind::QUORVATH || kind == DamageKind::QUORVATH_MODEL ||
                             (attacker && attacker->true_damage(*this, index));
    if (kind == DamageKind::SHRINE && simple_domains[victim]) {
        fx("melee_block", fighters[victim].pos, victim, 0.35, Words::SIMPLE_DOMAIN_BLOCK, 130.0);
        return 0.0;
    }
    // Asked with the caller's extras, before body hits are marked as amplified further down; the
    // other way round every punch would pass.
    if (infinity_active(victim) && !true_damage && !_passes_barrier(index, kind, extra)) {
        _show_barrier(victim);
        return 0.0;
    }
    // Burning ground takes the tuning of the super, the key under which the fire technique keeps
    // its data.
    if (kind == DamageKind::BURN && technique_tuning_enabled()) {
        const auto tuned = technique_tuning[index].find("super");
        if (tuned != technique_tuning[index].end()) {
            amount *= tuned->second.damage_factor();
        }
    }
    DamageExtras hit = extra;
    hit.true_damage = true_damage;
    if (kind == DamageKind::BODY) {
        hit.amplified = true;  // punches have met the barrier above already
    }
    // A credited hit was not made by the attacker's fighter, so neither the fighter's technique
    // numbers, its side scale nor its punch power touch it.
    if (!hit.credited_only) {
        amount = _technique_hit_amount(index, kind, amount, true_damage);
    }
    if (!hit.pre_scaled && !hit.credited_only) {
        amount = _side_scaled(index, amount);
    }
    amount *= hit.damage_scale.value_or(1.0);
    if (!true_damage && !hit.ignore_defense) {
        const double ignored =
            std::isfinite(hit.defense_ignore) ? std::clamp(hit.defense_ignore, 0.0, 1.0) : 0.0;
        // Defence is subtracted, not multiplied: 100 against a defence of 30, half of it ignored,
        // leaves 85. It follows the scales, so raising damage also weakens the effect of defence.
        amount -= fighters[victim].definition.defense * (1.0 - ignored);
    }
    amount = std::max(0.0, amount);
    // The style is applied after defence, so its factor works on what has already come through.
    const std::string style = _punch_style_of(index, kind, hit);
    if (style == "blue") {
        amount *= BLUE_PUNCH_DAMAGE;
    } else if (style == "red") {
        amount *= RED_PUNCH_DAMAGE;
        if (!hit.preserve_chain) {
            knockback += RED_PUNCH_EXTRA_PUSH;
        }
    }
    // Both are noted before the base deals the hit: the freeze in order to undo it for ticks, the
    // serial in order to find the effects it makes.
    const double hitstop_before = hitstop;
    const int serial_before = event_serial;
    // Read before the hit lands, because the hit itself may bring the guard down.
    const bool guarded = hit.guarded.value_or(fighters[victim].guard);
    if ((kind == DamageKind::BODY || kind == DamageKind::BLACK_FLASH) && !hit.credited_only) {
        amount *= basic_attack_power(index);
    }
    // The last change before the base, so it sees the amount with everything else already in it.
    amount = incoming_damage(index, kind, amount);

    const double taken = DuelMatch::damage(index, kind, amount, knockback, hit);
    FighterModule* module = hit.credited_only ? nullptr : module_for(index);
    if (module) {
        module->after_base_damage(*this, index, LandedHit{kind, taken, style, guarded, serial_before});
    }
    if (kind == DamageKind::SHRINE || kind == DamageKind::BURN) {
        hitstop = hitstop_before;  // ticks never freeze the fight
    }
    // Feedback, clash totals and the module's notes depend on damage really taken; a hit reduced
    // to nothing leaves none of them.
    if (taken > 0.0) {
        _note_landed_hit(index, kind, taken, hit.credited_only);
    }
    return taken;
}

// Some kinds pass by nature, sure hits and marked hits by rule, and punches only when amplified.
// The extras decide about amplification if they say anything, otherwise the fighter's present
// state does.
bool DuelV2Match::_passes_barrier(int index, const std::string& kind, const DamageExtras& extra) const {
    if (one_of(kind, {MorrakKeys::WORLD, DamageKind::SHRINE, DamageKind::WALL}) || domain_hit(index, kind) ||
        extra.bypass_infinity) {
        return true;
    }
    const bool amplified = extra.amplified.value_or(fighters[index].amplification);
    return (kind == DamageKind::BODY || kind == DamageKind::BLACK_FLASH) && amplified;
}

void DuelV2Match::_show_barrier(int victim) {
    DuelFighter& f = fighters[victim];
    // Without this gap a stream of ticks against the barrier would pile up one effect per tick.
    if (elapsed - f.barrier_fx_at <= BARRIER_FX_GAP) {
        return;
    }
    f.barrier_fx_at = elapsed;
    fx("barrier", f.pos, victim, 0.3, Words::BARRIER, 150.0);
}

double DuelV2Match::_technique_hit_amount(int index, const std::string& kind, double amount,
                                          bool true_damage) const {
    const FighterModule* module = module_for(index);
    const std::optional<double> own =
        module ? module->technique_hit_amount(*this, index, kind, amount, true_damage) : std::nullopt;
    return own.value_or(amount);
}

// The custom damage factor strengthens or weakens only the side the player does not control, and
// the side's own scale comes on top: 100 with 1.5 and 0.8 gives 120.
double DuelV2Match::_side_scaled(int index, double amount) const {
    if (difficulty == CUSTOM_DIFFICULTY && index != player_index) {
        amount *= custom_damage_scale;
    }
    return amount * usable_scale(side_scales[index].damage, 0.0);
}

std::string DuelV2Match::_punch_style_of(int index, const std::string& kind,
                                         const DamageExtras& extra) const {
    const FighterModule* module = module_for(index);
    const std::optional<std::string> style =
        module ? module->punch_style(*this, index, kind, extra) : std::nullopt;
    return style.value_or("plain");
}

// Marks only impacts made since the given serial, so those of earlier hits keep their own attack.
void DuelV2Match::_tag_impacts(int serial_before, const std::string& attack) {
    for (DuelEffect& effect : effects) {
        if (effect.id > serial_before && effect.kind == "impact") {
            effect.attack = attack;
        }
    }
}

void DuelV2Match::_note_landed_hit(int index, const std::string& kind, double taken, bool credited_only) {
    const int victim = 1 - index;
    impact_feedback(kind, fighters[victim].pos, index);
    if (clash) {
        // Damage is counted for the side that took it. The copy for side 1 follows at once,
        // because _tick_domain_clash reads it back as the true value.
        clash->damage[victim] += taken;
        clash->morrak_damage = clash->damage[1];
    }
    if (credited_only) {
        return;  // the attacker's fighter made no hit
    }
    // Only the listed kinds count as an attack by the fighter; burning ground, shrine ticks and
    // wall impacts do not.
    if (contains(OFFENSIVE_KINDS, kind)) {
        fighters[index].last_offensive_hit = elapsed;
    }
    if (FighterModule* module = module_for(index)) {
        module->after_hit_noted(*this, index, kind, taken);
    }
}

// ---------------------------------------------------------------------------
// Impact feedback and the effect stream

void DuelV2Match::impact_feedback(const std::string& kind, Vec2 point, int actor) {
    // Raises the freeze and the accent for an event. An empty answer means the event is not shown,
    // and then nothing here changes.
    const std::optional<ImpactFeedback> event =
        Rules::impact_event(kind, point, actor, active_elapsed, feedback_at, feedback_serial);
    if (!event) {
        return;
    }
    const double stop = Rules::impact_stop(event->tier);
    // A weaker event during a stronger one's freeze is dropped together with its accent, so the
    // stronger one stays readable. Once the remaining freeze is no longer than its own, it is
    // accepted.
    if (feedback && feedback->tier > event->tier && hitstop > stop) {
        return;  // a stronger event still holds the freeze
    }
    feedback = *event;
    feedback_serial = event->serial;
    // Shrine ticks get their accent but no freeze, since they come too close together.
    if (kind != DamageKind::SHRINE) {
        hitstop = std::max(hitstop, stop);
    }
    const bool heavy = event->tier >= 2;
    // Tier 2 gives a radius of 160.
    const double radius = ACCENT_RADIUS + ACCENT_RADIUS_PER_TIER * event->tier;
    // The accent passes through fx, but its kind is not among the feedback effects, so it does not
    // call back into this function.
    if (DuelEffect* accent =
            fx("hit_accent", point, actor, heavy ? ACCENT_LIFE_HEAVY : ACCENT_LIFE_LIGHT, "", radius)) {
        accent->attack = kind;
    }
}

// Adds an effect and, for the few kinds listed, impact feedback as well. The pointer may be null
// and is good only until the effect list changes again.
DuelEffect* DuelV2Match::fx(const std::string& kind, Vec2 position, int owner, double life,
                            const std::string& text, double radius, Vec2 destination) {
    if (kind == "charge" && text == "解") {
        return nullptr;  // a dismantle shows no charge
    }
    DuelEffect* added = DuelMatch::fx(kind, position, owner, life, text, radius, destination);
    if (added == nullptr || !contains(FEEDBACK_EFFECTS, kind)) {
        return added;
    }
    // The id is kept because it still names the effect after the list has moved.
    const int id = added->id;
    impact_feedback(kind, position, owner);
    // The accent may have moved the list; find the effect again.
    const auto found =
        std::find_if(effects.begin(), effects.end(), [id](const DuelEffect& e) { return e.id == id; });
    return found != effects.end() ? &*found : nullptr;
}

// ---------------------------------------------------------------------------
// The summoned combatant and the adaptation wheel live with the summon

const CombatantDefinition& DuelV2Match::quorvath_definition() {
    return QuorvathSummon::definition();
}

QuorvathAdaptation* DuelV2Match::quorvath_adaptation() {
    return QuorvathSummon::adaptation(*this);
}

bool DuelV2Match::summon_quorvath() {
    return QuorvathSummon::enter(*this);
}

bool DuelV2Match::quorvath_attack_hits(Vec2 point, double radius) const {
    return QuorvathSummon::attack_hits(*this, point, radius);
}

void DuelV2Match::_tick_quorvath(double dt) {
    QuorvathSummon::tick(*this, dt);
}

void DuelV2Match::hurt_quorvath(double amount, const std::string& kind) {
    QuorvathSummon::hurt(*this, amount, kind);
}

bool DuelV2Match::_punch_summon(int index) {
    return QuorvathSummon::take_punch(*this, index);
}

double DuelV2Match::adaptation_duration() const {
    return QuorvathSummon::adaptation_duration(*this);
}

double DuelV2Match::model_duration() const {
    return QuorvathSummon::model_duration(*this);
}

bool DuelV2Match::adaptation_paused() const {
    return QuorvathSummon::adaptation_paused(*this);
}

void DuelV2Match::_activate_wheel() {
    QuorvathSummon::activate_wheel(*this);
}

void DuelV2Match::start_adaptation_on_hit() {
    QuorvathSummon::start_adaptation_on_hit(*this);
}

void DuelV2Match::_tick_adaptation(double dt) {
    QuorvathSummon::tick_wheel(*this, dt);
}

// ---------------------------------------------------------------------------
// What the technique-duel view reads

bool DuelV2Match::view_threatened(int side) const {
    // The evasion model's scan takes a match it may change, hence the cast. The match object
    // itself must therefore not be declared const.
    DuelV2Match& self = const_cast<DuelV2Match&>(*this);
    return !self.evasion.threats(self, _side_or_zero(side)).empty();
}

// A snapshot by value, so the view holds nothing that a later step could change under it.
DuelV2ViewSource::Wheel DuelV2Match::view_wheel() const {
    Wheel wheel;
    wheel.active = wheel_active;
    wheel.adaptation = adaptation;
    wheel.duration = adaptation_duration();
    wheel.started = adaptation_started;
    wheel.paused = adaptation_paused();
    wheel.world_progress = world_progress;
    wheel.model_duration = model_duration();
    wheel.world_learned = world_learned();
    return wheel;
}
