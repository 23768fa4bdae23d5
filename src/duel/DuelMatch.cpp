/*
 * Runs the base duel between two fighters: tick() cuts frame time into sub-steps, and each one
 * either counts down a freeze or advances fighters, domains, fields, projectiles, melee events and
 * contacts in that order. Input calls mostly set up state such as a held press or a wind-up, and
 * the wind-up's countdown releases the cast later. Hits go through damage(), which can end the
 * match and empty the lists, so code after it tests `ended` before going on. Fighter modules
 * answer hooks for their family's rules, with base values used when they give none. Casts, shots,
 * punches and effects draw their ids from one serial.
 */
#include "duel/DuelMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "data/DataLoader.h"
#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "duel/MatchWords.h"
#include "duel/SkillKeys.h"
#include "fighters/FighterRoster.h"
#include "fighters/morrak/MorrakKeys.h"
#include "fighters/morrak/MorrakWords.h"
#include "fighters/veyl/VeylModule.h"

namespace {

using Words = MatchWords;

using duel_math::clamp_axis;
using duel_math::clamp_point;
using duel_math::direction_or;
using duel_math::finite;
using duel_math::one_of;
using duel_math::whole_number_text;

// Timers are sums of sub-steps, so one that should reach a limit exactly can miss it by rounding.
// Comparing with this slack keeps the event from slipping to the next sub-step.
constexpr double TIME_EPSILON = DuelMatch::SUM_TOLERANCE;

// A flash punch crawls through the last part of its wind-up at a quarter speed.
constexpr double FLASH_CRAWL_WINDOW = 0.025;
constexpr double FLASH_CRAWL_SPEED = 0.25;

constexpr double HEAL_DISPLAY_SECONDS = 1.0;
constexpr double REPAIR_BUSY = 0.35;
constexpr double DOMAIN_OPEN_BUSY = 0.45;
constexpr double CLASH_HITSTOP = 0.3;
// The base match's own domain, for a fighter whose rules bring none.
constexpr DomainLook BASE_DOMAIN{7.0, DomainKind::shrine, MorrakWords::SHRINE_DOMAIN_NAME};
constexpr double WORLD_MOVE_MULTIPLIER = 0.6;
constexpr double SLASH_RECOVERY_MOVE_MULTIPLIER = 0.5;

// Projectiles: their base life, how far past the arena they may fly, and the
// purple that a red becomes when it runs into its caster's blue.
constexpr double PROJECTILE_LIFE = 2.0;
constexpr double PROJECTILE_OUT_MARGIN = 120.0;
constexpr double PURPLE_DAMAGE = 500.0;
constexpr double PURPLE_SPEED = 1600.0;
constexpr double PURPLE_RADIUS = 72.0;
constexpr double PURPLE_KNOCKBACK = 850.0;
constexpr double WALL_SLAM_SECONDS = 1.3;

// Fields: the blue's pull on the opponent and on its own caster, the burn's
// pulse and the burning ground a fire shot leaves when it says nothing else.
constexpr double BLUE_PULL = 1500.0;
constexpr double BLUE_SELF_PULL = 180.0;
constexpr double BURN_PULSE = 0.5;
constexpr double DEFAULT_BURN_RADIUS = 240.0;
constexpr double DEFAULT_BURN_SECONDS = 3.0;

// Damage.
constexpr double WORLD_WINDUP_EXPOSURE = 1.15;  // a fighter winding up its world slash is open
constexpr double HIT_FLASH_SECONDS = 0.12;
constexpr double LIGHT_HIT_STOP = 0.025;  // punches, slashes and wall slams
constexpr double HIT_STOP = 0.045;
constexpr double WORLD_INTERRUPT_KNOCKBACK = 700.0;
constexpr double WORLD_INTERRUPT_BUSY = 0.25;
// Beyond this the damage number would not fit a whole number anyway.
constexpr double MAX_SHOWN_DAMAGE = 1e15;

// Punches and the black flash.
constexpr double CLASH_PUNCH_SHARE = 0.2;
constexpr double PUNCH_CLASH_RECOIL = 80.0;
constexpr double PUNCH_CLASH_HIT_STOP = 0.06;

// Keys an amplified fighter may not cast: whatever the amplifying fighter winds up.
bool blocked_by_amplification(std::string_view key) {
    return duel_math::contains(MorrakKeys::WOUND_UP, key);
}

// Keys that may start while guarding, and that need no own domain or clash.
bool is_grand_technique(std::string_view key) {
    return one_of(key, {"domain", "super", "world_finish"});
}

}  // namespace

// Reads both definitions anew on each call and shares them as const data. Fighters copy from them,
// so tuning during a match leaves the roster as loaded. Both indices must exist in the roster,
// because the entry is dereferenced directly.
DuelMatch::Roster DuelMatch::default_roster() {
    const auto load = [](int index) {
        const std::string path(FighterRoster::at(index)->data_path);
        return std::make_shared<const CombatantDefinition>(DataLoader::definition_or_default(path));
    };
    return {load(FighterRoster::VEYL_INDEX), load(FighterRoster::MORRAK_INDEX)};
}

DuelMatch::DuelMatch() : DuelMatch(default_roster()) {}

// reset() builds the fighters from the roster, so the roster has to be initialised before the body
// runs. A new match therefore stands ready but paused until start().
DuelMatch::DuelMatch(Roster fighters_roster, Rng random) : roster(std::move(fighters_roster)), rng(random) {
    reset();
}

// Written out by hand because each fighter holds two links to its own match: a healing callback
// that captures `this`, and a pointer to a module in the match's list. _bind_to_self() renews both
// once everything is copied. A new member has to be added here and in operator=, or copies
// silently keep its default or old value.
DuelMatch::DuelMatch(const DuelMatch& other)
    : DuelViewSource(other),
      difficulty(other.difficulty),
      player_index(other.player_index),
      roster(other.roster),
      fighters(other.fighters),
      effects(other.effects),
      projectiles(other.projectiles),
      fields(other.fields),
      melee_events(other.melee_events),
      record(other.record),
      elapsed(other.elapsed),
      active_elapsed(other.active_elapsed),
      paused(other.paused),
      ended(other.ended),
      winner(other.winner),
      hitstop(other.hitstop),
      clash(other.clash),
      event_serial(other.event_serial),
      last_stand_used(other.last_stand_used),
      finish_time(other.finish_time),
      rng(other.rng),
      modules(other.modules) {
    _bind_to_self();
}

DuelMatch& DuelMatch::operator=(const DuelMatch& other) {
    if (this == &other) {
        return *this;
    }
    difficulty = other.difficulty;
    player_index = other.player_index;
    roster = other.roster;
    fighters = other.fighters;
    effects = other.effects;
    projectiles = other.projectiles;
    fields = other.fields;
    melee_events = other.melee_events;
    record = other.record;
    elapsed = other.elapsed;
    active_elapsed = other.active_elapsed;
    paused = other.paused;
    ended = other.ended;
    winner = other.winner;
    hitstop = other.hitstop;
    clash = other.clash;
    event_serial = other.event_serial;
    last_stand_used = other.last_stand_used;
    finish_time = other.finish_time;
    rng = other.rng;
    modules = other.modules;
    _bind_to_self();
    return *this;
}

// Old connections go first; otherwise a heal in the copy would still be credited to the record of
// the match it was copied from, and that match may be gone by then. Needs the fighters and modules
// already copied.
void DuelMatch::_bind_to_self() {
    for (int side = 0; side < 2; ++side) {
        // The copied events still point at the match they came from.
        fighters[side].health.restored.disconnect_all();
        _connect_healing(side);
        fighters[side].character = module_for(side);
    }
}

// ---------------------------------------------------------------------------
// Lifecycle

void DuelMatch::reset() {
    // The order matters: _build_modules() reads the ids of the definitions that _build_fighters()
    // has just installed. Roster, difficulty, player index and random generator are kept, so a
    // rematch goes on with the random sequence instead of repeating it.
    record = BattleRecord{};
    _build_fighters();
    _build_modules();
    effects.clear();
    projectiles.clear();
    fields.clear();
    clash.reset();
    melee_events.clear();
    elapsed = 0.0;
    active_elapsed = 0.0;
    finish_time = 0.0;
    hitstop = 0.0;
    event_serial = 0;
    paused = true;
    ended = false;
    last_stand_used = false;
    winner = -1;
}

// Gives the player's side START_POINTS[0] whichever side that is: with player_index 1 the points
// are exchanged, so side 0 takes point 1 and side 1 takes point 0. The healing connection is made
// after the assignment because the assignment replaces the health component that carries it.
void DuelMatch::_build_fighters() {
    const bool swapped = player_index == 1;
    for (int side = 0; side < 2; ++side) {
        const Vec2 start = START_POINTS[swapped ? 1 - side : side];
        // A missing definition fights with the class defaults.
        fighters[side] =
            roster[side] ? DuelFighter(*roster[side], start) : DuelFighter(CombatantDefinition{}, start);
        _connect_healing(side);
    }
}

// Replacing the list makes the fighters' earlier module pointers stale, so both are looked up
// again right after it.
void DuelMatch::_build_modules() {
    modules = FighterModuleList::for_fighters(fighters[0].definition.id, fighters[1].definition.id);
    for (int side = 0; side < 2; ++side) {
        fighters[side].character = module_for(side);
    }
}

// The callback captures this match and the side is bound at connect time, so each newly built or
// copied fighter needs its own connection.
void DuelMatch::_connect_healing(int index) {
    // The record's heal takes the amount first and the side second.
    fighters[index].health.restored.connect_bound(
        [this](double amount, int side) { record.heal(amount, side); }, index);
}

// Rebuilds the match because the start points depend on the player's side. Once the match is no
// longer fresh, or for an invalid side, the call changes nothing.
void DuelMatch::set_player(int index) {
    if (!fresh() || !_valid_side(index)) {
        return;
    }
    player_index = index;
    reset();
}

// Clamps the row again, so a value written straight into the field still finds an entry in the
// table.
DifficultyProfile DuelMatch::difficulty_profile() const {
    const int row = std::clamp(difficulty, 0, static_cast<int>(Rules::DIFFICULTIES.size()) - 1);
    return Rules::DIFFICULTIES[row];
}

// Needs no reset, unlike set_player(), since nothing that reset() builds depends on the
// difficulty.
void DuelMatch::set_difficulty(int value) {
    if (!fresh()) {
        return;
    }
    difficulty = std::clamp(value, 0, static_cast<int>(Rules::DIFFICULTIES.size()) - 1);
}

// An ended match stays as it is; it takes a reset() to fight again.
void DuelMatch::start() {
    if (!ended) {
        paused = false;
    }
}

// Both pausing and resuming drop held buttons, queued casts and guards, so a button let go during
// the pause does not count as held afterwards. Wind-ups and other timers stay and continue.
void DuelMatch::set_paused(bool value) {
    paused = value;
    for (DuelFighter& f : fighters) {
        f.clear_input();
    }
}

// Splits a frame into steps of at most SUB_STEP, so a slow frame gives more steps and not longer
// ones: a frame worth 2.5 sub-steps runs two whole ones and a half. A remainder within
// REMAINDER_EPSILON is treated as rounding and dropped. The negated comparison also turns away a
// frame time that is not a number.
void DuelMatch::tick(double delta) {
    // A non-finite frame time would never run out.
    if (paused || ended || !(delta > 0.0) || !std::isfinite(delta)) {
        return;
    }
    double left = delta;
    while (left > REMAINDER_EPSILON && !ended) {
        const double dt = std::min(left, SUB_STEP);
        left -= dt;
        _sub_step(dt);
    }
}

// Takes real time. The freeze and active_elapsed run on it directly, while the simulation gets it
// multiplied by the time scale. A sub-step that begins frozen simulates nothing, even when the
// freeze runs out within it.
void DuelMatch::_sub_step(double dt) {
    active_elapsed += dt;
    const double scale = time_scale();  // read before the freeze test
    if (hitstop > 0.0) {
        hitstop = _count_down(hitstop, dt);
    } else {
        _step(dt * scale);
    }
    if (!ended) {
        _tick_domain_naming(dt);
    }
}

// Naming a domain runs in real time, through hitstop and slow motion alike.
void DuelMatch::_tick_domain_naming(double dt) {
    for (int side = 0; side < 2 && !ended; ++side) {
        DuelFighter& f = fighters[side];
        if (f.chant_left <= 0.0) {
            continue;
        }
        f.chant_left = _count_down(f.chant_left, dt);
        // Both sides can finish naming in the same pass. Side 0 then opens first, and side 1 finds
        // that domain open and starts the clash.
        if (f.chant_left <= 0.0) {
            _open_domain(side);
        }
    }
}

// Plays out the picture after the end without simulating the fight: only effects, hit flashes and
// the clock move. Nothing moves until finish_time passes FINISH_FREEZE; from then on time runs at
// FINISH_SPEED. The call that crosses the limit counts with its whole delta, and a delta that is
// negative or not finite counts as zero.
void DuelMatch::advance_finish(double delta) {
    if (!ended) {
        return;
    }
    const double real = std::isfinite(delta) ? std::max(0.0, delta) : 0.0;
    finish_time += real;
    const double slow = finish_time <= FINISH_FREEZE ? 0.0 : real * FINISH_SPEED;
    if (slow <= 0.0) {
        return;
    }
    elapsed += slow;
    for (DuelEffect& effect : effects) {
        effect.ttl = std::max(0.0, effect.ttl - slow);
    }
    std::erase_if(effects, [](const DuelEffect& effect) { return effect.ttl <= 0.0; });
    for (DuelFighter& f : fighters) {
        f.hit_flash = std::max(0.0, f.hit_flash - slow);
    }
}

// ---------------------------------------------------------------------------
// The step

void DuelMatch::_step(double dt) {
    // Checked here as well as after hits, because a repair takes health without passing through
    // damage().
    _check_last_stand();
    elapsed += dt;
    // Side 0 finishes its whole turn, including a release, before side 1 begins. After each phase
    // that can deal damage `ended` is tested, since the end clears lists and timers that the later
    // phases would work on.
    for (int side = 0; side < 2; ++side) {
        _tick_fighter(side, dt);
        if (ended) {
            return;
        }
    }
    _tick_domains(dt);
    if (ended) {
        return;
    }
    _tick_fields(dt);
    if (ended) {
        return;
    }
    _tick_projectiles(dt);
    if (ended) {
        return;
    }
    _tick_melee();
    if (ended) {
        return;
    }
    _contacts();
    _age_effects(dt);
}

// Runs at the close of the step, so an effect created earlier in the same step already loses one
// dt here.
void DuelMatch::_age_effects(double dt) {
    for (DuelEffect& effect : effects) {
        effect.ttl -= dt;
    }
    std::erase_if(effects, [](const DuelEffect& effect) { return effect.ttl <= 0.0; });
}

// Energy comes before the timers, so a step that starts busy regenerates nothing even if the
// fighter becomes free in it. The wind-up comes before movement, and when its release ends the
// match the fighter is left where it stood.
void DuelMatch::_tick_fighter(int index, double dt) {
    DuelFighter& f = fighters[index];
    f.tick_flash_boost(dt);
    _regenerate_energy(index, dt);
    _count_down_timers(f, dt);
    _tick_punch_chain(index, dt);
    _tick_guard(f, dt);
    _tick_healing(index, dt);
    _drain_amplification(index, dt);
    _tick_amplification_switch(f, dt);
    // Disarms an expired wall slam before this step's movement, so reaching a wall too late costs
    // nothing.
    if (f.wall_time <= 0.0) {
        f.wall_pending = false;
    }
    _tick_zone(f, dt);
    if (!_tick_windup(index, dt)) {
        return;
    }
    const Vec2 before = f.pos;
    _move(index, dt);
    _tick_walls(index, before);
}

// Energy returns only to a fighter that is doing nothing else: any cast, recovery, amplification
// or switch of it, domain naming, own open domain or heal stops it. energy_regen_allowed() can
// forbid it on top of that.
void DuelMatch::_regenerate_energy(int index, double dt) {
    DuelFighter& f = fighters[index];
    const bool free = !f.amplification && f.amplification_switch <= 0.0 && f.chant_left <= 0.0 &&
                      f.busy <= 0.0 && f.domain <= 0.0 && !f.healing();
    if (free && energy_regen_allowed(index)) {
        f.add_energy(std::max(0.0, f.definition.energy_regen) * dt);
    }
}

// These timers can run out without further action. The punch chain, the amplification switch, the
// zone and the domain have functions of their own because something must happen when they reach
// zero.
void DuelMatch::_count_down_timers(DuelFighter& f, double dt) {
    for (double* timer :
         {&f.busy, &f.stun, &f.burnout, &f.hit_flash, &f.wall_time, &f.slash_recovery_left, &f.flash_ready}) {
        *timer = _count_down(*timer, dt);
    }
}

// The early return lets the break run once, on the step the chain expires, and not on each idle
// step after it.
void DuelMatch::_tick_punch_chain(int index, double dt) {
    DuelFighter& f = fighters[index];
    if (f.punch_chain_left <= 0.0) {
        return;
    }
    f.punch_chain_left = _count_down(f.punch_chain_left, dt);
    if (f.punch_chain_left <= 0.0) {
        _break_punch_chain(index);
    }
}

// An early hold turns into a guard as soon as the fighter is free.
void DuelMatch::_tick_guard(DuelFighter& f, double dt) {
    if (!f.defense_held) {
        return;
    }
    // The hold keeps counting while the fighter is busy or stunned, so a press begun during a
    // recovery raises the guard on the step that frees it, without a new full hold.
    f.defense_hold_time += dt;
    if (f.defense_hold_time >= Rules::GUARD_HOLD_TIME && !f.guard && f.busy <= 0.0 && f.stun <= 0.0) {
        f.guard = true;
    }
}

// State from before the tick is kept because the tick may end the heal: heal_before limits the
// last step's share of the display time to what was left. A heal of 2.5 seconds that restores
// health throughout shows three numbers, after one second, after two and at its end.
void DuelMatch::_tick_healing(int index, double dt) {
    DuelFighter& f = fighters[index];
    const bool was_healing = f.healing();
    const double heal_before = f.heal_left;
    // The discount only matters to a running heal; idle, the step costs no lookup.
    const double restored = f.tick_healing(dt, was_healing ? 1.0 - _clearveil_discount(index) : 1.0);
    if (was_healing) {
        f.heal_display_time += std::min(dt, heal_before);
        f.heal_display_amount += restored;
    }
    // The healing numbers come once a second and when the heal ends.
    const bool due = f.heal_display_time >= HEAL_DISPLAY_SECONDS - TIME_EPSILON || !f.healing();
    if (due && f.heal_display_amount > 0.0) {
        fx("heal_tick", f.pos, index, 0.7, whole_number_text("+%lld", f.heal_display_amount), 110.0);
        f.heal_display_time = 0.0;
        f.heal_display_amount = 0.0;
    }
}

// The old stance holds until a switch completes, so a fighter switching off still pays. Running
// dry ends amplification at once, without a transition, and cancels a switch under way; permanent
// amplification survives at zero energy.
void DuelMatch::_drain_amplification(int index, double dt) {
    DuelFighter& f = fighters[index];
    if (!f.amplification) {
        return;
    }
    f.add_energy(-amplification_drain(index) * dt);
    if (f.energy > 0.0 || permanent_amplification(index)) {
        return;
    }
    f.amplification = false;
    f.amplification_target = false;
    f.amplification_switch = 0.0;
    fx("amplification_end", f.pos, index, 0.3, Words::AMPLIFICATION_END, 100.0);
}

// A negative passive counts as zero, so the drain cannot feed energy back.
double DuelMatch::amplification_drain(int index) const {
    return std::max(0.0, fighter(index).definition.passive("amplification_drain"));
}

// The target stance takes hold when the countdown reaches zero with energy left, so a fighter
// drained during the transition does not become amplified.
void DuelMatch::_tick_amplification_switch(DuelFighter& f, double dt) {
    if (f.amplification_switch <= 0.0) {
        return;
    }
    f.amplification_switch = _count_down(f.amplification_switch, dt);
    if (f.amplification_switch <= 0.0 && f.energy > 0.0) {
        f.amplification = f.amplification_target;
    }
}

// Energy is paid for the part of the step the zone still covers, so its total does not depend on
// how the steps fall. The combo ends with the zone, which means it counts black flashes that each
// land before the previous zone runs out.
void DuelMatch::_tick_zone(DuelFighter& f, double dt) {
    if (f.zone <= 0.0) {
        return;
    }
    f.add_energy(f.max_energy * Rules::ZONE_ENERGY_PER_SECOND * std::min(dt, f.zone));
    f.zone = _count_down(f.zone, dt);
    if (f.zone <= 0.0) {
        f.combo = 0;
    }
}

// Counts the cast down and releases it at zero. Answers false only when the release ended the
// match, which tells _tick_fighter() to skip movement.
bool DuelMatch::_tick_windup(int index, double dt) {
    DuelFighter& f = fighters[index];
    if (f.cast_kind.empty()) {
        return true;
    }
    // Clearing the velocity each step also discards knockback and pulls gathered since the last
    // one, so they cannot move a rooted caster.
    if (_rooted_by_windup(index)) {
        f.velocity = Vec2{};
    }
    const bool punch = f.cast_kind == "punch";
    if (punch && f.punch_flash && f.cast_left <= FLASH_CRAWL_WINDOW) {
        // The timers have already taken a full dt from busy, so three quarters are given back to
        // keep it level with cast_left, which loses one quarter. At this pace the last 0.025
        // seconds of the wind-up take 0.1 seconds.
        f.busy += (1.0 - FLASH_CRAWL_SPEED) * dt;
        f.cast_left -= FLASH_CRAWL_SPEED * dt;
    } else {
        f.cast_left -= dt;
    }
    if (punch) {
        // Keeps a punching fighter busy at least until the strike, even if something has shortened
        // busy in the meantime.
        f.busy = std::max(f.busy, f.cast_left);
    }
    if (f.cast_left > TIME_EPSILON) {
        return true;
    }
    // The key is copied and the wind-up cleared before the release, so the release sees a fighter
    // that no longer winds up and may set new cast state without it being wiped afterwards.
    const std::string key = f.cast_kind;
    f.cast_kind.clear();
    f.cast_left = 0.0;
    if (key != "domain") {
        // A domain is left out because _open_domain() records it when it opens. This has to come
        // before _release_cast(), since releasing the punch clears punch_flash.
        record.release(index, record_release_key(index, key), false, f.punch_flash);
    }
    _release_cast(index, key);
    return !ended;
}

// The slowdowns multiply: charging the world slash during slash recovery leaves 0.6 * 0.5 = 0.3 of
// the walking speed. They act on walking alone, so a stunned fighter cannot walk but is still
// carried by knockback.
void DuelMatch::_move(int index, double dt) {
    DuelFighter& f = fighters[index];
    double speed = f.definition.base_speed() * (1.0 - std::clamp(movement_slow(index), 0.0, 1.0));
    if (f.guard) {
        speed *= Rules::GUARD_MOVE_MULTIPLIER;
    }
    if (f.cast_kind == "world") {
        speed *= WORLD_MOVE_MULTIPLIER;
    }
    if (f.slash_recovery_left > 0.0) {
        speed *= SLASH_RECOVERY_MOVE_MULTIPLIER;
    }
    if (f.stun > 0.0) {
        speed = 0.0;
    }
    move_fighter(index, dt, speed, _rooted_by_windup(index));

    // Knockback fades toward zero and never reverses.
    const double length = f.velocity.length();
    // Takes a fixed amount off the length and keeps the direction; the lower limit of zero is what
    // prevents a reversal. The length test below avoids dividing by zero for a fighter at rest.
    const double faded = std::max(0.0, length - VELOCITY_DECAY * dt);
    f.velocity = length > 0.0 ? f.velocity * (faded / length) : Vec2{};

    const Vec2 arena = arena_size();
    const double radius = f.definition.radius;
    // Leaves a fighter that ran into an edge exactly one radius away from it, which is the
    // position _tick_walls() recognises as touching.
    f.pos = clamp_point(f.pos, radius, arena);
}

bool DuelMatch::_rooted_by_windup(int index) const {
    const DuelFighter& f = fighters[index];
    if (f.cast_kind != SkillKeys::SUPER) {
        return false;
    }
    // A super roots its caster while it winds up, unless the fighter's own rules keep it moving.
    const FighterModule* module = module_for(index);
    return !(module && module->moves_while_winding(*this, index, f.cast_kind));
}

// Lets a module have the release recorded under another key; with no answer the key is recorded as
// it is.
std::string DuelMatch::record_release_key(int index, const std::string& key) const {
    if (const FighterModule* module = module_for(index)) {
        if (std::optional<std::string> recorded = module->recorded_release(*this, index, key)) {
            return *recorded;
        }
    }
    return key;
}

// The speed scales the input direction only. A fighter naming a domain or rooted by its wind-up is
// not moved by its velocity either.
void DuelMatch::move_fighter(int index, double dt, double speed, bool rooted) {
    DuelFighter& f = fighter(index);
    if (f.chant_left > 0.0 || rooted) {
        return;
    }
    f.pos += (f.move * speed + f.velocity) * dt;
}

void DuelMatch::_tick_walls(int index, Vec2 before) {
    DuelFighter& f = fighters[index];
    // Without this test a fighter pressed against a wall would have its velocity flipped on every
    // step, and an armed slam could strike without any impact.
    if (f.pos == before) {
        return;
    }
    const Vec2 arena = arena_size();
    const double radius = f.definition.radius;
    const bool side_wall = f.pos.x <= radius || f.pos.x >= arena.x - radius;
    const bool end_wall = f.pos.y <= radius || f.pos.y >= arena.y - radius;
    if (!side_wall && !end_wall) {
        return;
    }
    if (f.wall_pending) {
        // Disarmed before the damage, so one shot gives at most one slam, however long the fighter
        // then stays at the wall.
        f.wall_pending = false;
        // Only the opponent can have armed a slam; anything else is stale data.
        const int owner = f.wall_owner;
        if (owner == 1 - index) {
            damage(owner, std::string(DamageKind::WALL),
                   WALL_SLAM_ATTACK * fighters[owner].definition.base_attack());
            if (ended) {
                return;
            }
        }
    }
    // Turns the speed into the wall around and scales it by WALL_BOUNCE. In a corner both axes
    // turn.
    if (side_wall) {
        f.velocity.x = -WALL_BOUNCE * f.velocity.x;
    }
    if (end_wall) {
        f.velocity.y = -WALL_BOUNCE * f.velocity.y;
    }
}

// Pushes overlapping bodies apart until they just touch. With radii of 60 and centres 100 apart
// the overlap is 20: each side moves 10, or one moves all 20 when the other holds a super. If both
// hold one, the overlap stays. Centres on the same spot separate along the x axis.
void DuelMatch::_contacts() {
    const double overlap = -gap(0);
    if (overlap < 0.0) {
        return;
    }
    DuelFighter& a = fighters[0];
    DuelFighter& b = fighters[1];
    const Vec2 direction = direction_or(a.pos, b.pos, Vec2{1.0, 0.0});
    const bool a_holds = a.cast_kind == "super";
    const bool b_holds = b.cast_kind == "super";
    if (a_holds && b_holds) {
        return;
    }
    // A fighter winding up its super stands firm and the other takes the whole push.
    const double a_share = a_holds ? 0.0 : (b_holds ? 1.0 : 0.5);
    const double b_share = 1.0 - a_share;
    a.pos -= direction * (overlap * a_share);
    b.pos += direction * (overlap * b_share);
}

// ---------------------------------------------------------------------------
// Releases

void DuelMatch::_release_cast(int index, const std::string& key) {
    if (!_valid_side(index)) {
        return;
    }
    // The base releases only these two; the technique modules of the later
    // generations release everything else before the base is asked.
    if (key == "punch") {
        _release_punch(index);
    } else if (key == "heal") {
        _release_heal(index);
    }
}

// Only starts the heal; tick_healing() restores the health from the next step on, since it has
// already run in this one. Without a technique, or with a duration of zero or less, no heal begins
// and no effect shows.
void DuelMatch::_release_heal(int index) {
    DuelFighter& f = fighters[index];
    const DuelTechniqueData* technique = f.heal_technique();
    f.heal_left = technique ? std::max(0.0, technique->duration) : 0.0;
    f.heal_display_time = 0.0;
    f.heal_display_amount = 0.0;
    if (f.heal_left > 0.0) {
        fx("heal", f.pos, index, 0.7, Words::REVERSE_HEAL, 130.0);
    }
}

// Deals no damage itself. A punch in range queues a melee event that waits out MELEE_BLOCK_WINDOW,
// the time in which it can be evaded or meet an opposing punch, before _tick_melee() lands it.
void DuelMatch::_release_punch(int index) {
    DuelFighter& f = fighters[index];
    const DuelFighter& opponent = fighters[1 - index];
    const bool flash = f.punch_flash;
    // The flag moves into the event and is cleared here, so it does not carry over to a later cast
    // or to a whiffed punch's successor.
    f.punch_flash = false;
    fx("punch", f.pos, index, 0.22, "", 100.0, opponent.pos);
    // Measured between the centres at the moment of release. Landing does not measure again, so
    // stepping back during the block window does not escape the punch.
    if (f.pos.distance_to(opponent.pos) > basic_attack_range(index, flash)) {
        return;  // a whiff shows its swing and nothing more
    }
    // Amount, guard and amplification are captured now, and what either fighter changes before the
    // landing does not alter them.
    MeleeEvent event;
    event.id = next_serial();
    event.owner = index;
    event.started = elapsed;
    event.evade_id = _cast_token(index);
    event.amount = f.definition.base_attack();
    event.guarded = opponent.guard;  // a guard raised later does not count
    event.flash = flash;
    event.amplified = f.amplification;
    melee_events.push_back(std::move(event));
    fx("melee_contact", opponent.pos, index, Rules::MELEE_BLOCK_WINDOW, "", 100.0);
}

// Side 0 with cast id 17 gives "cast:0:17". Cast ids come from the match's serial, so two casts in
// one match do not share a token.
std::string DuelMatch::cast_token(int index) const {
    return duel_math::format_text("cast:%d:%d", index, fighter(index).cast_id);
}

std::string DuelMatch::_cast_token(int index) const {
    return cast_token(index);
}

// ---------------------------------------------------------------------------
// Projectiles

DuelProjectile* DuelMatch::_projectile(int index, const std::string& kind, double amount, double speed,
                                       double radius, double knockback) {
    if (!_valid_side(index)) {
        return nullptr;
    }
    const DuelFighter& f = fighters[index];
    const FighterModule* module = module_for(index);
    const bool from_windup_start = module && module->shoots_from_windup_start(*this, index);
    DuelProjectile p;
    p.id = next_serial();
    p.kind = kind;
    p.owner = index;
    p.pos = from_windup_start ? f.cast_origin : f.pos;
    p.dir = f.cast_direction;
    p.speed = speed;
    p.radius = radius;
    p.life = PROJECTILE_LIFE;
    p.damage = amount;
    p.knockback = knockback;
    projectiles.push_back(std::move(p));
    fx("release", f.pos, index, 0.35, "", radius);
    // The pointer lets the caller fill in the shot's remaining fields at once. It points into the
    // vector, so it must not be kept past the next shot that is added or removed.
    return _find_projectile(projectiles.back().id);
}

DuelProjectile* DuelMatch::_find_projectile(int id) {
    const auto it = std::find_if(projectiles.begin(), projectiles.end(),
                                 [id](const DuelProjectile& p) { return p.id == id; });
    return it == projectiles.end() ? nullptr : &*it;
}

void DuelMatch::_remove_projectile(int id) {
    std::erase_if(projectiles, [id](const DuelProjectile& p) { return p.id == id; });
}

void DuelMatch::_tick_projectiles(double dt) {
    // Resolving one projectile may remove others or end the match, so the
    // pass walks the ids it started with and looks each one up again.
    std::vector<int> pass;
    pass.reserve(projectiles.size());
    for (const DuelProjectile& p : projectiles) {
        pass.push_back(p.id);
    }
    for (const int id : pass) {
        if (ended) {
            return;
        }
        _tick_projectile(id, dt);
    }
}

// Moves the shot, then tries in turn a fusion, the extra-hit hook, the opponent's body, the
// arena's outer margin and the end of its life. The first two can settle the step by themselves.
void DuelMatch::_tick_projectile(int id, double dt) {
    DuelProjectile* p = _find_projectile(id);
    if (p == nullptr) {
        return;  // removed earlier in this pass
    }
    if (!_valid_side(p->owner)) {
        _remove_projectile(id);  // nobody's shot has nobody to hit
        return;
    }
    const Vec2 previous = p->pos;
    p->pos += projectile_velocity(*p) * dt;
    p->life -= dt;
    const int enemy = 1 - p->owner;
    // Tried before the hit test, so a red that meets the blue on its way turns purple and does not
    // strike as red. The new purple starts moving in the next step.
    if (p->kind == "red" && _fuse(*p, previous, enemy)) {
        return;
    }
    if (projectile_extra_hit(*p, previous)) {
        return;
    }
    // The hook may have changed the list, which would leave the old pointer dangling, so the shot
    // is looked up again.
    p = _find_projectile(id);
    if (p == nullptr) {
        return;
    }
    const DuelFighter& target = fighters[enemy];
    // Tests the whole path of this step and not just its end point, so a fast shot cannot jump
    // over a body. A shot that hits counts as a hit even on the step in which its life or the
    // arena runs out.
    const bool hit =
        _segment_point_distance(previous, p->pos, target.pos) <= p->radius + target.definition.radius;
    const bool out = !_inside_arena(p->pos, PROJECTILE_OUT_MARGIN);
    if (!hit && !out && p->life > TIME_EPSILON) {
        return;
    }
    // Copied and removed before it is resolved, because the damage can end the match and clear the
    // list while the shot's values are still needed.
    DuelProjectile spent = *p;
    _remove_projectile(id);
    _finish_projectile(spent, hit);
}

// Turns a red into a purple when it reaches one of its caster's blues no later than it reaches the
// opponent. Both moments are fractions of this step's path: a blue at 0.3 beats an opponent at
// 0.5, a blue at 0.6 does not, and a tie goes to the fusion.
bool DuelMatch::_fuse(DuelProjectile& p, Vec2 previous, int enemy) {
    const double reaches_enemy = projectile_block_time(p, previous, enemy);
    const double reach = fusion_radius_for(p.owner) + p.radius;
    std::optional<size_t> chosen;
    double soonest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < fields.size(); ++i) {
        const DuelField& field = fields[i];
        if (field.kind != "blue" || field.owner != p.owner || field.life <= 0.0) {
            continue;
        }
        const double t = _segment_circle_time(previous, p.pos, field.pos, reach);
        if (t < soonest) {
            soonest = t;
            chosen = i;
        }
    }
    if (!chosen || soonest > reaches_enemy) {
        return false;
    }
    // Copied because the erase below destroys the field, while its position is needed for the
    // shot, the direction and the effects.
    const DuelField blue = fields[*chosen];
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(*chosen));
    // The red's own record is rewritten, so the purple keeps its id and owner, and fields not set
    // here carry over. The kind's spell damage replaces whatever damage the red had.
    p.kind = "purple";
    p.pos = blue.pos;
    p.dir = fusion_direction(p, blue, enemy);
    p.damage = Rules::spell_damage("purple", PURPLE_DAMAGE);
    p.speed = PURPLE_SPEED;
    p.radius = PURPLE_RADIUS;
    p.knockback = PURPLE_KNOCKBACK;
    p.life = PROJECTILE_LIFE;
    // The blue's own drawing gives way to the fused purple.
    for (DuelEffect& effect : effects) {
        // Fields hold no link to their drawing, so it is found by kind, owner and place. Zero time
        // left makes _age_effects() remove it at the end of the step.
        if (effect.kind == "blue" && effect.owner == p.owner &&
            effect.pos.distance_to(blue.pos) <= SAME_POINT) {
            effect.ttl = 0.0;
        }
    }
    const int owner = p.owner;
    fx("purple", blue.pos, owner, 0.65, Words::FUSION, 220.0);
    if (DuelProjectile* fused = _find_projectile(p.id)) {
        on_fusion(*fused);
    }
    return true;
}

// Works on a copy that is no longer in the list. The `ended` tests after the hit keep a finishing
// shot from arming a slam or laying new fire in a match whose fields were just cleared.
void DuelMatch::_finish_projectile(DuelProjectile& spent, bool hit) {
    const int owner = spent.owner;
    const int enemy = 1 - owner;
    if (hit) {
        DamageExtras extra;
        extra.evade_id = _projectile_token(spent);
        extra.damage_scale = spent.damage_scale.value_or(1.0);
        damage(owner, spent.kind, spent.damage, spent.knockback, extra);
        fx(spent.kind, fighters[enemy].pos, owner, 0.4, "", 2.0 * spent.radius);
        if (spent.kind == "red" && !ended) {
            DuelFighter& victim = fighters[enemy];
            // Arms the slam that _tick_walls() settles: if the victim reaches a wall within 1.3
            // seconds, the red's caster deals wall damage.
            victim.wall_pending = true;
            victim.wall_owner = owner;
            victim.wall_time = WALL_SLAM_SECONDS;
        }
    }
    // Fire leaves burning ground wherever it stops, hit or not.
    if (spent.kind == "fire" && !ended) {
        const double radius = std::max(0.0, spent.burn_radius.value_or(DEFAULT_BURN_RADIUS));
        DuelField burn;
        burn.kind = "burn";
        burn.owner = owner;
        // The shot may have flown up to 120 units past the edge, where no fighter could stand in
        // the fire, so the fire is brought back inside.
        burn.pos = _clamp_to_arena(spent.pos);
        burn.radius = radius;
        burn.life = std::max(0.0, spent.burn_duration.value_or(DEFAULT_BURN_SECONDS));
        burn.pulse = 0.0;
        fields.push_back(std::move(burn));
        fx("fire", spent.pos, owner, 0.8, "", radius);
    }
}

double DuelMatch::_segment_point_distance(Vec2 start, Vec2 finish, Vec2 point) {
    return duel_math::segment_point_distance(start, finish, point);
}

bool DuelMatch::_inside_arena(Vec2 point, double margin) const {
    const Vec2 arena = arena_size();
    // Written so that a point that is not a number lies outside.
    return point.x >= -margin && point.x <= arena.x + margin && point.y >= -margin &&
           point.y <= arena.y + margin;
}

Vec2 DuelMatch::_clamp_to_arena(Vec2 point) const {
    const Vec2 arena = arena_size();
    const auto clamp_axis_to = [](double value, double size) {
        // The lower limit keeps the bounds in order, which std::clamp requires, even for a
        // negative size. A coordinate that is not finite falls to the middle of its axis.
        const double high = std::max(0.0, size);
        return std::isfinite(value) ? std::clamp(value, 0.0, high) : high * 0.5;
    };
    return Vec2{clamp_axis_to(point.x, arena.x), clamp_axis_to(point.y, arena.y)};
}

// ---------------------------------------------------------------------------
// Fields

void DuelMatch::_tick_fields(double dt) {
    // Only a burn's hit can change the list during the pass, and only by
    // ending the match, which empties it; so the pass walks by position and
    // reads the size again after every field.
    for (size_t i = 0; i < fields.size() && !ended; ++i) {
        _tick_field(i, dt);
    }
    if (ended) {
        return;
    }
    // Spent fields are removed after the pass, so the positions it walks by do not shift under it.
    // A field therefore still acts on the step in which its life runs out.
    std::erase_if(fields, [](const DuelField& field) { return field.life <= TIME_EPSILON; });
    // The first fixed fighter's super draws in everyone near it.
    modules.each({FighterFamily::veyl}, [&](FighterModule& module) { module.after_fields(*this, dt); });
}

void DuelMatch::_tick_field(size_t i, double dt) {
    DuelField& field = fields[i];
    field.life -= dt;
    if (!_valid_side(field.owner)) {
        field.life = 0.0;  // a field nobody owns pulls and burns nobody
        return;
    }
    if (field.kind == "blue") {
        _pull_into_blue(field, dt);
    } else if (field.kind == DamageKind::BURN) {
        // Carries the remainder over to keep the rhythm: a burn of 3 seconds pulses six times, the
        // last time on its final step. Each pulse deals half of BURN_DAMAGE, which makes that
        // factor a rate per second. A pulse that finds the opponent outside is lost, not saved up.
        field.pulse += dt;
        if (field.pulse < BURN_PULSE - TIME_EPSILON) {
            return;
        }
        field.pulse -= BURN_PULSE;
        const int owner = field.owner;
        if (_within_field(field, 1 - owner)) {
            // The field may not be touched after the hit: the hit can end the match.
            damage(owner, std::string(DamageKind::BURN),
                   fighters[owner].definition.base_attack() * Rules::BURN_DAMAGE * BURN_PULSE);
        }
    }
}

// Touching the rim with the body is enough; the centre may lie outside. With a field radius of 240
// and a body radius of 60, the reach is 300 between centres.
bool DuelMatch::_within_field(const DuelField& field, int side) const {
    const DuelFighter& f = fighters[side];
    return f.pos.distance_to(field.pos) <= field.radius + f.definition.radius;
}

void DuelMatch::_pull_into_blue(const DuelField& field, double dt) {
    const double scale = blue_pull_scale();
    DuelFighter& target = fighters[1 - field.owner];
    if (_within_field(field, 1 - field.owner)) {
        // The pull adds speed, not distance, and takes effect in the next step's movement, because
        // fighters move before the fields act. At scale 1 it gains 150 units per second for every
        // tenth of a second inside, before the velocity decays.
        const double pull = BLUE_PULL * scale * field_pull_scale(field.owner, dt) * dt;
        target.velocity += target.pos.direction_to(field.pos) * pull;
    }
    // The caster drifts toward its own blue from anywhere.
    DuelFighter& caster = fighters[field.owner];
    caster.velocity += caster.pos.direction_to(field.pos) * (BLUE_SELF_PULL * scale * dt);
}

// ---------------------------------------------------------------------------
// Damage

double DuelMatch::damage(int index, const std::string& kind, double amount, double knockback,
                         const DamageExtras& extra) {
    // `index` is the attacker; the victim is the other side. Returns the health actually removed,
    // and 0 when the match is not running or the attacker is down. As an example, 100 against a
    // fighter winding up its world slash, with a guard that takes half, gives 100 * 1.15 * 0.5 =
    // 57.5 before the attacker's healing and flash factors.
    if (!_live(index)) {
        return 0.0;
    }
    const int victim_side = 1 - index;
    DuelFighter& attacker = fighters[index];
    DuelFighter& victim = fighters[victim_side];

    double outgoing = extra.credited_only ? 1.0 : _outgoing_factor(index, kind);
    // A melee event brings the guard state it captured at release; other hits use the guard as it
    // is now.
    const bool guarded = extra.guarded.value_or(victim.guard);
    double reduction = guarded ? std::clamp(guard_reduction(kind), 0.0, 1.0) : 0.0;
    // True damage ignores the outgoing factor and the guard. The healing scale and flash boost
    // below still apply to it unless the hit is marked as pre-scaled or credited only.
    if (extra.true_damage) {
        outgoing = 1.0;
        reduction = 0.0;
    }
    double computed = std::max(0.0, amount) * outgoing * (1.0 - reduction);
    if (!extra.pre_scaled && !extra.credited_only) {
        computed *= attacker.healing_damage_scale() * attacker.flash_boost;
    }
    if (!std::isfinite(computed)) {
        return 0.0;  // a number that is no number must not reach the health
    }
    const double removed = apply_health_damage(victim_side, computed);
    // A hit that removes nothing leaves no trace: no record, effect, freeze or knockback, and the
    // victim keeps its queued cast. Written so that a result that is not a number stops here too.
    if (!(removed > 0.0)) {
        return 0.0;
    }

    record.record_damage(index, kind, removed);
    if (kind == DamageKind::BLACK_FLASH && !extra.credited_only) {
        attacker.gain_flash_boost();  // from the next hit on
    }
    // The hit drops the cast waiting in the queue but not the wind-up already running; only a
    // strong push in _knock_back() can break one.
    victim.buffered_cast.reset();
    victim.buffer_left = 0.0;
    victim.hit_flash = HIT_FLASH_SECONDS;
    const bool body = kind == DamageKind::BODY;
    if (DuelEffect* impact = fx("impact", victim.pos, index, 0.24, "", body ? 85.0 : 145.0, attacker.pos)) {
        impact->attack = kind;
        // Taken from the reduction and not from the guard flag, so true damage against a raised
        // guard is not drawn as guarded.
        impact->guarded = reduction > 0.0;
        if (body) {
            impact->hit_sound = basic_hit_sound(index);
        }
    }
    _raise_hit_stop(kind);
    // The full computed amount, even when the victim had less left.
    fx("damage", victim.pos, index, 0.7, whole_number_text("%lld", std::min(computed, MAX_SHOWN_DAMAGE)),
       0.0);
    const Vec2 origin =
        extra.knockback_origin && finite(*extra.knockback_origin) ? *extra.knockback_origin : attacker.pos;
    _knock_back(victim_side, knockback, origin);
    // Comes last because it may end the match and wipe the fight state that the lines above write
    // to. Callers have to look at `ended` before they touch fighters, shots or fields again.
    _check_end();
    return removed;
}

// The module's factor and the world wind-up's exposure multiply. A black flash gains nothing from
// the exposure.
double DuelMatch::_outgoing_factor(int index, std::string_view kind) const {
    double outgoing = 1.0;
    if (const FighterModule* module = module_for(index)) {
        outgoing *= module->outgoing_factor(*this, index, kind);
    }
    if (fighters[1 - index].cast_kind == MorrakKeys::WORLD && kind != DamageKind::BLACK_FLASH) {
        outgoing *= WORLD_WINDUP_EXPOSURE;
    }
    return outgoing;
}

void DuelMatch::_raise_hit_stop(std::string_view kind) {
    if (one_of(kind, {DamageKind::BURN, DamageKind::SHRINE, DamageKind::BLACK_FLASH})) {
        return;  // ticks do not freeze; a black flash sets its own
    }
    const bool light = one_of(kind, {DamageKind::BODY, MorrakKeys::DISMANTLE, DamageKind::WALL});
    // Taking the larger value means a light hit cannot cut short a longer freeze that is already
    // running.
    hitstop = std::max(hitstop, light ? LIGHT_HIT_STOP : HIT_STOP);
}

void DuelMatch::_knock_back(int victim_side, double knockback, Vec2 origin) {
    if (!(knockback > 0.0) || !std::isfinite(knockback)) {
        return;
    }
    DuelFighter& victim = fighters[victim_side];
    victim.velocity += direction_or(origin, victim.pos, Vec2{1.0, 0.0}) * knockback;
    // A push of 700 or more breaks a world slash; the fused purple with its 850 does. The energy
    // spent on the slash is not returned.
    if (knockback >= WORLD_INTERRUPT_KNOCKBACK && victim.cast_kind == "world") {
        victim.cast_kind.clear();
        victim.cast_left = 0.0;
        // Replaces what was left of the wind-up and recovery, so the broken caster is free again
        // after a quarter of a second.
        victim.busy = WORLD_INTERRUPT_BUSY;
        fx("interrupt", victim.pos, victim_side, 0.7, Words::CHARGE_BROKEN, 100.0);
    }
}

// ---------------------------------------------------------------------------
// Melee events, the punch clash and the black-flash chain

void DuelMatch::_tick_melee() {
    // A clash removes its rival from the list, so the pass walks a copy and
    // skips entries that are gone by the time it reaches them.
    const std::vector<MeleeEvent> pass = melee_events;
    for (const MeleeEvent& queued : pass) {
        if (ended) {
            return;
        }
        // The punch is still inside its block window and stays queued for a later step.
        if (elapsed - queued.started < Rules::MELEE_BLOCK_WINDOW - TIME_EPSILON) {
            continue;
        }
        const auto live = std::find_if(melee_events.begin(), melee_events.end(),
                                       [&](const MeleeEvent& event) { return event.id == queued.id; });
        if (live == melee_events.end()) {
            continue;
        }
        // Uses the list's current entry and not the pass's copy, so changes made since the pass
        // began count. It is erased before landing because the landing edits the same list.
        const MeleeEvent event = *live;
        melee_events.erase(live);
        _land_melee_event(event);
    }
}

void DuelMatch::_land_melee_event(const MeleeEvent& event) {
    // A puncher who is stunned while the punch waits loses it, and so does a punch marked as
    // blocked.
    if (!_valid_side(event.owner) || event.blocked || fighters[event.owner].stun > 0.0) {
        return;
    }
    if (_resolve_punch_clash(event)) {
        return;
    }
    if (event.flash) {
        _black_flash(event.owner, false, event.evade_id);
        return;
    }
    DamageExtras extra;
    if (!event.evade_id.empty()) {
        extra.evade_id = event.evade_id;
    }
    extra.guarded = event.guarded;
    extra.amplified = event.amplified;
    extra.punch_style = event.punch_style;
    // The push counts this hit in its chain: every third hit pushes hard.
    const double push = Rules::punch_push(fighters[event.owner].punch_hits);
    if (damage(event.owner, std::string(DamageKind::BODY), event.amount, push, extra) > 0.0 && !ended) {
        _record_punch_hit(event.owner);
    }
}

// Looks for a punch of the other side that started within PUNCH_CLASH_WINDOW of this one, and
// settles both together. The rival does not have to have waited out its own block window. True
// means the event is used up and must not land a second time.
bool DuelMatch::_resolve_punch_clash(const MeleeEvent& event) {
    const auto rival_at =
        std::find_if(melee_events.begin(), melee_events.end(), [&](const MeleeEvent& other) {
            return other.id != event.id && other.owner != event.owner && _valid_side(other.owner) &&
                   !other.blocked &&
                   std::abs(other.started - event.started) <= Rules::PUNCH_CLASH_WINDOW + TIME_EPSILON;
        });
    if (rival_at == melee_events.end()) {
        return false;
    }
    rival_at->blocked = true;
    const MeleeEvent rival = *rival_at;
    // Removed before any damage, so the pass in _tick_melee() no longer finds it and it cannot
    // strike again.
    melee_events.erase(rival_at);
    const Vec2 centre = (fighters[0].pos + fighters[1].pos) * 0.5;

    std::array<bool, 2> landed{false, false};
    for (const MeleeEvent* punch : {&event, &rival}) {
        // A black flash keeps its full strength in a clash, while a plain punch lands a fifth of
        // its amount: 20 of 100. If the first of the two ends the match, damage() refuses the
        // second.
        if (punch->flash) {
            _black_flash(punch->owner, true, punch->evade_id);
        } else if (_clash_punch_hit(*punch) > 0.0) {
            landed[punch->owner] = true;
        }
    }
    if (ended) {
        return true;
    }
    for (const int owner : {event.owner, rival.owner}) {
        if (landed[owner]) {
            _record_punch_hit(owner, true);  // a clashed hit halves the black-flash chance
        }
    }
    // Plain fists set both fighters' velocity outright, away from the midpoint. With a flash
    // involved this is skipped, because it would overwrite the push the flash has just given.
    if (!event.flash && !rival.flash) {
        for (int side = 0; side < 2; ++side) {
            const Vec2 away = direction_or(centre, fighters[side].pos, Vec2{side == 0 ? -1.0 : 1.0, 0.0});
            fighters[side].velocity = away * PUNCH_CLASH_RECOIL;
        }
    }
    fx("punch_clash", centre, 0, 0.32, Words::PUNCH_CLASH, 125.0);
    hitstop = std::max(hitstop, PUNCH_CLASH_HIT_STOP);
    return true;
}

double DuelMatch::_clash_punch_hit(const MeleeEvent& punch) {
    DamageExtras extra;
    extra.guarded = false;  // fists that meet get past any guard
    extra.amplified = punch.amplified;
    extra.punch_style = punch.punch_style;
    extra.preserve_chain = true;
    if (!punch.evade_id.empty()) {
        extra.evade_id = punch.evade_id;
    }
    return damage(punch.owner, std::string(DamageKind::BODY), CLASH_PUNCH_SHARE * punch.amount, 0.0, extra);
}

void DuelMatch::_record_punch_hit(int index, bool clashed) {
    if (!_valid_side(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    if (f.flash_ready > 0.0) {
        return;  // the flash waits for its punch; the chain is not counted meanwhile
    }
    f.punch_hits += 1;
    f.punch_chain_left = Rules::PUNCH_CHAIN_WINDOW;
    // The chance is a percentage: at 25 the roll succeeds below 0.25. While an offer already
    // stands no number is drawn. The offer waits for a short defence tap and is withdrawn when the
    // chain breaks.
    if (!f.flash_offer && rng.randf() * 100.0 < black_flash_chance(index, f.punch_hits, clashed)) {
        f.flash_offer = true;
    }
}

void DuelMatch::_black_flash(int index, bool clashed, const std::string& attack_id) {
    if (!_valid_side(index)) {
        return;
    }
    DamageExtras extra;
    extra.preserve_chain = clashed;
    if (!attack_id.empty()) {
        extra.evade_id = attack_id;
    }
    DuelFighter& f = fighters[index];
    const double amount = f.definition.base_attack() * Rules::BLACK_FLASH_DAMAGE;
    // The rewards depend on the hit: a flash that removes no health gives no energy, no zone and
    // no combo step.
    if (damage(index, std::string(DamageKind::BLACK_FLASH), amount, Rules::PUNCH_FLASH_PUSH, extra) <= 0.0) {
        return;
    }
    const Vec2 at = fighters[1 - index].pos;
    if (ended) {
        // The finishing flash still shows its caption; the fighters stay as the end left them.
        fx("black_flash", at, index, 0.45, whole_number_text(Words::BLACK_FLASH_CHAIN, f.combo + 1), 210.0);
        return;
    }
    // Pays a share of the maximum energy, but at least the fixed minimum, so a fighter with a
    // small pool still gains something noticeable.
    f.add_energy(std::max(Rules::BLACK_FLASH_ENERGY_MIN, f.max_energy * Rules::BLACK_FLASH_ENERGY_RATIO));
    f.zone = Rules::BLACK_FLASH_ZONE_SECONDS;
    f.combo += 1;
    fx("black_flash", at, index, 0.45, whole_number_text(Words::BLACK_FLASH_CHAIN, f.combo), 210.0);
    hitstop = std::max(hitstop, Rules::BLACK_FLASH_HIT_STOP);
}

// Also withdraws the flash offer, so an offer does not outlive the chain that earned it. A flash
// already armed in flash_ready is not affected.
void DuelMatch::_break_punch_chain(int index) {
    DuelFighter& f = fighter(index);
    f.punch_hits = 0;
    f.punch_chain_left = 0.0;
    f.flash_offer = false;
}

double DuelMatch::apply_health_damage(int victim, double amount) {
    if (!_valid_side(victim)) {
        return 0.0;
    }
    return fighters[victim].health.apply_damage(amount);
}

std::string DuelMatch::basic_hit_sound(int index) const {
    const DuelTechniqueData* punch = skill_data(index, "punch");
    // A punch whose data names no sound still sounds like a punch.
    return (punch && !punch->hit_sound.empty()) ? punch->hit_sound : "user_punch";
}

// The purple forgets the red's path and heads from the blue toward the opponent. If the opponent
// stands right on the blue, the caster's cast direction is used.
Vec2 DuelMatch::fusion_direction(DuelProjectile& p, const DuelField& blue, int enemy) {
    return direction_or(blue.pos, fighter(enemy).pos, fighter(p.owner).cast_direction);
}

// When along this step's path, as a fraction, the shot would touch the opponent; infinity if it
// does not. _fuse() compares it with the time the blue is reached.
double DuelMatch::projectile_block_time(const DuelProjectile& p, Vec2 previous, int enemy) const {
    const DuelFighter& target = fighter(enemy);
    return _segment_circle_time(previous, p.pos, target.pos, p.radius + target.definition.radius);
}

// Solves for the fraction of the path at which a moving point enters the circle. From (0,0) to
// (10,0) with the circle at (8,0) and radius 3: a = 100, b = -160, c = 55, the discriminant is
// 3600, and t = (160 - 60) / 200 = 0.5, the point x = 5. A start inside the circle gives 0.
double DuelMatch::_segment_circle_time(Vec2 start, Vec2 finish, Vec2 center, double radius) {
    const double never = std::numeric_limits<double>::infinity();
    const Vec2 offset = start - center;
    const double c = offset.length_squared() - radius * radius;
    if (c <= 0.0) {
        return 0.0;
    }
    const Vec2 segment = finish - start;
    const double a = segment.length_squared();
    if (a <= 0.0) {
        return never;
    }
    const double b = 2.0 * offset.dot(segment);
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0) {
        return never;
    }
    // The smaller root is the entry. A negative one lies behind the start and one above 1 lies
    // beyond this step, so neither counts.
    const double t = (-b - std::sqrt(discriminant)) / (2.0 * a);
    return (t >= 0.0 && t <= 1.0) ? t : never;
}

// ---------------------------------------------------------------------------
// Domains, the last stand and the end

void DuelMatch::_tick_domains(double dt) {
    for (int side = 0; side < 2 && !ended; ++side) {
        DuelFighter& f = fighters[side];
        if (f.domain <= 0.0) {
            continue;
        }
        f.domain = _count_down(f.domain, dt);
        if (f.domain <= 0.0) {
            // The burnout's length comes from the fighter's own domain technique; without one the
            // domain ends with no burnout.
            const DuelTechniqueData* technique = skill_data(side, "domain");
            _end_domain(side, technique ? technique->burnout_seconds : 0.0);
        }
    }
    // A clash lasts only while both domains are open.
    if (clash && (fighters[0].domain <= 0.0 || fighters[1].domain <= 0.0)) {
        clash.reset();
    }
}

// Reached when the naming countdown ends. Look and duration come from the module, or from
// BASE_DOMAIN with its 7 seconds if the module brings none. The release is recorded here, and not
// when the naming starts.
void DuelMatch::_open_domain(int index) {
    if (!_valid_side(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    const FighterModule* module = module_for(index);
    const DomainLook look = module ? module->domain_look(*this, index).value_or(BASE_DOMAIN) : BASE_DOMAIN;
    record.release(index, "domain");
    f.domain = look.seconds;
    f.domain_kind = domain_kind_word(look.kind);
    // The centre is fixed where the caster stands now and does not follow it.
    f.domain_center = f.pos;
    f.domain_opened = elapsed;
    f.domain_tick = 0.0;
    f.busy = DOMAIN_OPEN_BUSY;
    fx("domain", f.pos, index, 1.0, std::string(look.name), 500.0);
    DuelFighter& other = fighters[1 - index];
    // Only the second domain to open starts a clash. Both fighters are then freed from stun, so
    // neither enters it helpless.
    if (other.domain <= 0.0) {
        return;
    }
    f.stun = 0.0;
    other.stun = 0.0;
    hitstop = CLASH_HITSTOP;  // the one source that sets the freeze outright
    clash = DomainClash{};
    fx("clash", _arena_center(), index, 1.1, Words::DOMAIN_CLASH, 500.0);
}

// The larger value wins, so a short burnout cannot shorten a longer one. The module hears of the
// end last, when the domain is already closed.
void DuelMatch::_end_domain(int index, double burnout_seconds) {
    if (!_valid_side(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    f.domain = 0.0;
    f.domain_kind.clear();
    f.domain_tick = 0.0;
    f.burnout = std::max(f.burnout, burnout_seconds);
    if (FighterModule* module = module_for(index)) {
        module->on_domain_end(*this, index);
    }
}

bool DuelMatch::_in_shrine(int /*index*/) const {
    return fighters[1].domain > 0.0;
}

// Happens at most once in a match, and only when both fighters are alive and both below the limit;
// standing exactly on it does not count. It borrows the heal's effect, but what it gives is
// energy, not health.
void DuelMatch::_check_last_stand() {
    if (paused || ended || last_stand_used) {
        return;
    }
    for (const DuelFighter& f : fighters) {
        if (!f.alive() || f.health.current_hp >= LAST_STAND_HEALTH) {
            return;
        }
    }
    last_stand_used = true;
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = fighters[side];
        f.add_energy(LAST_STAND_ENERGY);
        fx("heal", f.pos, side, 0.8, Words::LAST_STAND, 120.0);
    }
}

void DuelMatch::_check_end() {
    if (ended) {
        return;
    }
    if (fighters[0].alive() && fighters[1].alive()) {
        _check_last_stand();
        return;
    }
    // Set before anything else, so whatever runs from here on already sees an ended match. Effects
    // are not cleared; advance_finish() plays them out.
    ended = true;
    melee_events.clear();
    // Stays -1 when both are down. The result effect then takes side 0 as its owner.
    winner = fighters[0].alive() ? 0 : (fighters[1].alive() ? 1 : -1);
    projectiles.clear();
    fields.clear();
    clash.reset();
    for (DuelFighter& f : fighters) {
        _end_fight_state(f);
    }
    // Frozen after the winner is known and the fight state cleared, so what it reads from the
    // match is the final state.
    record.freeze(*this);
    fx("result", _arena_center(), std::max(winner, 0), 3.0, "", 0.0);
}

// The hit flash is left running on purpose of the finish, which fades it in advance_finish(). Zone
// and combo also keep their values.
void DuelMatch::_end_fight_state(DuelFighter& f) {
    f.clear_input();
    f.cast_kind.clear();
    f.cast_left = 0.0;
    for (double* timer : {&f.busy, &f.slash_recovery_left, &f.domain, &f.chant_left, &f.flash_ready,
                          &f.punch_chain_left, &f.heal_left, &f.amplification_switch}) {
        *timer = 0.0;
    }
    f.domain_kind.clear();
    f.punch_flash = false;
    f.flash_offer = false;
    f.amplification = false;
    f.amplification_target = false;
    f.punch_hits = 0;
}

// The returned pointer leads into the effects vector and is good for setting extra fields right
// away; the next fx() or ageing can invalidate it.
DuelEffect* DuelMatch::fx(const std::string& kind, Vec2 position, int owner, double life,
                          const std::string& text, double radius, Vec2 destination) {
    DuelEffect effect;
    effect.id = next_serial();
    effect.kind = kind;
    effect.pos = position;
    effect.to = destination;
    // Both start equal: ttl counts down while life keeps the full length, which tells how far the
    // effect has got.
    effect.ttl = life;
    effect.life = life;
    effect.owner = owner;
    effect.text = text;
    effect.radius = radius;
    effects.push_back(std::move(effect));
    // Over the limit the oldest effects go first, so the one just added stays at the back.
    if (effects.size() > static_cast<size_t>(MAX_EFFECTS)) {
        effects.erase(effects.begin(), effects.end() - MAX_EFFECTS);
    }
    return &effects.back();
}

// ---------------------------------------------------------------------------
// Input

void DuelMatch::set_move(int index, Vec2 direction) {
    if (!_live(index)) {
        return;
    }
    // Shorter input is kept and gives a slower walk, while longer input is cut to length 1. Input
    // that is not finite stops the fighter.
    fighters[index].move = finite(direction) ? direction.limit_length(1.0) : Vec2{};
}

bool DuelMatch::punch_press(int index) {
    if (!_live(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    if (f.punch_held) {
        return false;  // one press gives at most one punch
    }
    // Marked as held before the refusals below, so a press made while busy is used up and the
    // button must be let go before it can punch.
    f.punch_held = true;
    if (f.chant_left > 0.0 || f.stun > 0.0 || f.busy > 0.0 || f.guard || f.defense_held) {
        return false;
    }
    // Starting the punch spends the armed flash, whether it lands or not, and begins a new chain.
    f.punch_flash = f.flash_ready > 0.0;
    f.flash_ready = 0.0;
    if (f.punch_flash) {
        _break_punch_chain(index);
    }
    const DuelFighter& opponent = fighters[1 - index];
    f.cast_kind = "punch";
    f.cast_id = next_serial();
    f.cast_left = f.punch_flash ? Rules::BLACK_FLASH_WINDUP : cast_windup(index, "punch");
    // Covers wind-up and recovery together, so the recovery needs no timer of its own.
    f.busy = f.cast_left + basic_attack_recovery(index);
    f.cast_direction = direction_or(f.pos, opponent.pos, f.cast_direction);
    fx("punch_windup", f.pos, index, f.cast_left, "", 90.0, opponent.pos);
    return true;
}

void DuelMatch::punch_release(int index) {
    if (!_live(index)) {
        return;
    }
    fighters[index].punch_held = false;
}

void DuelMatch::defense_press(int index) {
    if (!_live(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    // Being busy does not refuse the press: evasion can be tried at once, and _tick_guard() holds
    // the guard back until the fighter is free.
    if (f.defense_held || f.chant_left > 0.0 || f.slash_recovery_left > 0.0 || f.stun > 0.0) {
        return;
    }
    f.defense_held = true;
    f.defense_hold_time = 0.0;
    _begin_evasion_press(index);
}

// Accepts a release while paused or after the end too, so the defence cannot stay stuck. A press
// that evaded has done its work; otherwise a short tap with an offer arms the black flash, and
// anything else is reported as a miss.
void DuelMatch::defense_release(int index) {
    if (!_valid_side(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    // Only a press that is still held can be a tap; a stray release (after a
    // pause or the end dropped the defence) confirms nothing.
    if (f.defense_held && !_press_evaded(index)) {
        if (f.defense_hold_time < Rules::GUARD_HOLD_TIME && f.flash_offer) {
            f.flash_ready = Rules::BLACK_FLASH_READY_SECONDS;
            _break_punch_chain(index);
            fx("notice", f.pos, index, 1.0, Words::FLASH_READY, 0.0);
        } else {
            _evasion_miss(index);
        }
    }
    // Comes after the tests above, which still ask whether this press evaded something.
    _end_evasion_press(index);
    f.defense_held = false;
    f.defense_hold_time = 0.0;
    f.guard = false;
}

bool DuelMatch::cast(int index, const std::string& key, std::optional<Vec2> /*aim*/) {
    if (!_live(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    if (f.chant_left > 0.0 || f.busy > 0.0 || f.stun > 0.0) {
        return false;
    }
    if (key == "repair") {
        return _repair(index);
    }
    // The payment stands last in the condition, so a refused key costs nothing. Repair is handled
    // earlier because it is paid with health and needs the very burnout that would refuse other
    // keys.
    if (_refuses_key(index, key) || !f.spend(skill_cost(index, key))) {
        return false;
    }
    f.guard = false;
    if (key == "domain") {
        _begin_domain_naming(index);
    } else {
        _begin_cast(index, key);
    }
    return true;
}

bool DuelMatch::_refuses_key(int index, const std::string& key) const {
    const DuelFighter& f = fighters[index];
    // A switch in either direction counts as amplified, so these keys stay refused until it has
    // finished.
    const bool amplified = f.amplification || f.amplification_switch > 0.0;
    if (amplified && blocked_by_amplification(key)) {
        return true;
    }
    // Of the keys that get here, burnout leaves only the heal, which must still pass the tests
    // below.
    if (f.burnout > 0.0 && key != "heal") {
        return true;
    }
    if (!Rules::cost_of(key)) {
        return true;
    }
    if (f.guard && !is_grand_technique(key)) {
        return true;
    }
    if (key == "purple") {
        return true;  // purple only arises from a fusion
    }
    if (const FighterModule* module = module_for(index); module && module->refuses_key(*this, index, key)) {
        return true;
    }
    if (is_grand_technique(key) && (f.domain > 0.0 || clash)) {
        return true;
    }
    // Without a heal technique there is no heal to run, so none is paid for.
    if (key == "heal" && (f.heal_technique() == nullptr || f.healing() || f.heal_cooldown > 0.0 ||
                          f.energy <= 0.0 || f.health.full())) {
        return true;
    }
    return false;
}

bool DuelMatch::_repair(int index) {
    DuelFighter& f = fighters[index];
    if (f.burnout <= 0.0) {
        return false;
    }
    const CombatantDefinition& d = f.definition;
    const double basis = d.repair_uses_current_health ? f.health.current_hp : f.health.max_hp;
    const double price = basis * std::max(0.0, d.repair_health_ratio);
    // At least one hit point has to remain. With 200 health left and a price of 200 the repair is
    // refused; at 201 it goes through.
    if (f.health.current_hp - price < 1.0) {
        return false;
    }
    // Paid straight from health: no hit, no impact, no record of damage.
    f.health.apply_damage(price);
    f.burnout = 0.0;
    record.release(index, "repair");
    f.busy = REPAIR_BUSY;
    fx("heal", f.pos, index, 0.6, Words::REPAIR, 120.0);
    return true;
}

// The energy is already paid here. Clearing input and velocity makes the caster stand still, and
// the countdown in _tick_domain_naming() opens the domain. While it runs, time_scale() slows the
// match for both sides.
void DuelMatch::_begin_domain_naming(int index) {
    DuelFighter& f = fighters[index];
    f.clear_input();
    f.velocity = Vec2{};
    const FighterModule* module = module_for(index);
    const std::optional<double> naming = module ? module->domain_name_seconds(*this, index) : std::nullopt;
    f.chant_left = naming.value_or(Rules::DOMAIN_NAME_CUE[1]);
    fx("domain_voice", f.pos, index, 5.0, "", 0.0);
}

// Sets up the wind-up that _tick_windup() counts down. Target, origin and direction are fixed now,
// so an opponent who moves afterwards does not change them here.
void DuelMatch::_begin_cast(int index, const std::string& key) {
    DuelFighter& f = fighters[index];
    const DuelFighter& opponent = fighters[1 - index];
    const FighterModule* module = module_for(index);
    f.cast_kind = key;
    f.cast_id = next_serial();
    f.cast_left = cast_windup(index, key);
    f.busy = f.cast_left + Rules::recovery_of(key);
    f.line_locked = false;

    const std::optional<Vec2> chosen = module ? module->base_cast_target(*this, index, key) : std::nullopt;
    const Vec2 target = chosen.value_or(opponent.pos);
    f.cast_target = target;
    f.cast_origin = f.pos;
    // These two fly at the target the module chose, while other casts face the opponent even if
    // their target lies elsewhere. When the point coincides with the caster, the previous
    // direction stays.
    const bool aims_at_target = key == "dismantle" || key == "red";
    f.cast_direction = direction_or(f.pos, aims_at_target ? target : opponent.pos, f.cast_direction);
    if (key == "super") {
        f.velocity = Vec2{};
    }

    fx("charge", f.pos, index, f.cast_left, Rules::name_of(key), 110.0, target);
    if (key == "world") {
        fx("world_charge", f.pos, index, 0.8, Words::WORLD_CHARGE, 100.0);
    }
    if (key == "super") {
        const std::optional<std::string> shown =
            module ? module->super_charge_effect(*this, index) : std::nullopt;
        fx(shown.value_or("fire_charge"), f.pos, index, f.cast_left, "", 220.0, target);
    }
}

// Only starts the change. The current stance, with its drain, holds until
// _tick_amplification_switch() completes it, and the fighter is busy for the whole transition.
bool DuelMatch::set_amplification(int index, bool enabled) {
    if (!can_amplify(index) || !_live(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    if (f.chant_left > 0.0 || f.busy > 0.0 || f.stun > 0.0 || f.amplification_switch > 0.0) {
        return false;
    }
    if (f.amplification == enabled || (enabled && f.energy <= 0.0)) {
        return false;
    }
    const double transition = std::max(0.0, f.definition.passive("amplification_transition"));
    f.amplification_target = enabled;
    f.amplification_switch = transition;
    f.busy = transition;
    // A switch of no length has nothing to count down: it completes at once.
    if (transition <= 0.0) {
        f.amplification = enabled;
    }
    fx("amplification_switch", f.pos, index, transition,
       enabled ? Words::AMPLIFICATION_ON : Words::AMPLIFICATION_OFF, 110.0);
    return true;
}

// ---------------------------------------------------------------------------
// Queries and hooks

bool DuelMatch::_live(int index) const {
    return _valid_side(index) && !paused && !ended && fighters[index].alive();
}

// The distance between the bodies' edges, the same for both sides: centres 200 apart with radii of
// 60 leave 80. A negative value is the depth of the overlap that _contacts() resolves.
double DuelMatch::gap(int /*index*/) const {
    const DuelFighter& a = fighters[0];
    const DuelFighter& b = fighters[1];
    return a.pos.distance_to(b.pos) - a.definition.radius - b.definition.radius;
}

// One scale for the whole match: a single fighter naming its domain slows both.
double DuelMatch::time_scale() const {
    for (const DuelFighter& f : fighters) {
        if (f.chant_left > 0.0 || f.cast_kind == "domain") {
            return Rules::CHANT_TIME_SCALE;
        }
    }
    return 1.0;
}

std::string DuelMatch::melee_prompt(int index, bool attack) const {
    return (attack && _valid_side(index) && fighters[index].flash_ready > 0.0) ? Words::BLACK_FLASH : "";
}

double DuelMatch::black_flash_chance(int index, int hits, bool clashed) const {
    if (const FighterModule* module = module_for(index)) {
        if (const std::optional<double> chance = module->black_flash_chance(*this, index, hits, clashed)) {
            return *chance;
        }
    }
    return Rules::black_flash_probability(false, hits, clashed);
}

// Rounds to two decimals, so a discount leaves no long fractions in the energy: 33 less an eighth
// is 28.875 and costs 28.88. A key without a cost gives 0 here, but _refuses_key() turns it away
// before it can be cast.
double DuelMatch::skill_cost(int index, std::string_view key) const {
    double cost = Rules::cost_of(key).value_or(0.0);
    if (const FighterModule* module = module_for(index);
        module && module->discounts_base_cost(*this, index, key)) {
        cost *= 1.0 - _clearveil_discount(index);
    }
    return std::round(cost * 100.0) / 100.0;
}

std::optional<ClearveilInsight> DuelMatch::clearveil_insight() const {
    return VeylModule::insight(*this);
}

// Null for an invalid side or when the lookup finds nothing, so callers test it. The data belongs
// to the fighter's own copy of its definition and must not be kept across a reset().
const DuelTechniqueData* DuelMatch::skill_data(int index, std::string_view key) const {
    return _valid_side(index) ? fighters[index].definition.get_technique(key) : nullptr;
}

double DuelMatch::movement_slow(int index) const {
    const FighterModule* module = module_for(index);
    return module ? module->base_movement_slow(*this, index).value_or(0.0) : 0.0;
}

bool DuelMatch::can_amplify(int index) const {
    const FighterModule* module = module_for(index);
    return module && module->amplifies(*this, index);
}

double DuelMatch::cast_windup(int /*index*/, std::string_view key) const {
    if (key == "punch") {
        return Rules::PUNCH_WINDUP;
    }
    return Rules::windup_of(key, 0.0);
}

// Kept within 0 to 1, so the factor 1 - discount, used for prices and for the heal's upkeep,
// neither turns negative nor raises a cost.
double DuelMatch::_clearveil_discount(int index) const {
    return std::clamp(fighter(index).definition.passive("clearveil_discount"), 0.0, 1.0);
}

// --- DuelViewSource ---

const DuelDomainData* DuelMatch::view_domain_data(int side) const {
    const DuelTechniqueData* technique = skill_data(side, "domain");
    return technique != nullptr ? technique->as_domain() : nullptr;
}
