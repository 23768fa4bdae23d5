/*
 * Keeps the specialists' state for both sides and routes the match's questions and events to the
 * rule class of the fighter concerned. A cast passes through permitted, on_cast and release;
 * release hands the key to its rules, which can call back into swing, begin_move, stop_actor or
 * effect here. Damage passes through the multiplier, on_damage and follow_up. tick runs the
 * clocks, the guided moves and the companion units, and stops as soon as the match has ended. The
 * state lies in arrays indexed by slot(side), so methods check the side, often through is, before
 * they index.
 */
#include "fighters/adepts/ArenaAdepts.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "core/SameId.h"
#include "duel/DamageExtras.h"
#include "duel/DamageKind.h"
#include "duel/DomainKind.h"
#include "duel/DuelEvasion.h"
#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterModuleList.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/AdeptAi.h"
#include "fighters/adepts/AdeptThreats.h"
#include "fighters/adepts/BrumlRules.h"
#include "fighters/adepts/CompanionUnitRules.h"
#include "fighters/adepts/KadrelRules.h"
#include "fighters/adepts/RennoaRules.h"
#include "fighters/adepts/WendrikRules.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"

namespace {

using duel_math::contains;
using duel_math::non_negative;
using duel_math::one_of;
using duel_math::segment_point_distance;
using K = AdeptKeys;
using R = FighterRoster;

bool valid_side(int side) {
    return side == 0 || side == 1;
}

// The prequel fighter's copied speech locks by the speech fighter's own numbers.
constexpr std::array<std::string_view, 4> BORROWED_SPEECH_NUMBERS{"stop_duration", "blast_duration",
                                                                  "crush_duration", "speech_immunity"};

}  // namespace

// ---------------------------------------------------------------------------
// Lookups

ArenaMatch* ArenaAdepts::arena_of(DuelV2Match& match) {
    // Null means the match is not an arena. The callers here test for that and leave out the step
    // that needs one, such as the ruins or the units.
    return ArenaMatch::of(match);
}

const ArenaMatch* ArenaAdepts::arena_of(const DuelV2Match& match) {
    return ArenaMatch::of(match);
}

Vec2 ArenaAdepts::inside(DuelV2Match& match, Vec2 point, double radius) {
    // The ruins' own rule decides, and a match without them (training) leaves the point be.
    ArenaMatch* arena = arena_of(match);
    return arena ? arena->constrain_to_ruins(point, radius) : point;
}

std::string ArenaAdepts::fault(const DuelV2Match& match, size_t /*list_bound*/) const {
    using duel_math::finite;
    const ArenaMatch* arena = arena_of(match);
    // Within rounding, what the module placed keeps its radius inside the
    // ruins while the fight runs (the blow that ends it may push things out).
    const auto outside = [arena, &match](Vec2 point, double radius) {
        return arena && !match.ended &&
               arena->constrain_to_ruins(point, radius - ArenaSelfPlay::RUINS_SLACK).distance_to(point) > 0.0;
    };
    // Reports the first fault found, as a sentence that names the side, and an empty string when
    // there is none.
    for (size_t s = 0; s < 2; ++s) {
        // Built only for a fault: the check runs every frame of a benchmark.
        const auto who = [s] { return "side " + std::to_string(s) + "'s "; };
        for (const double clock : {counter[s], focus[s], martial[s], cloud[s], wounds[s], throat[s],
                                   throat_delay[s], speech_immunity[s], suppressed[s]}) {
            // The finiteness test has to be there beside the sign test: a NaN compares false with
            // zero and would pass the second one alone.
            if (!std::isfinite(clock) || clock < 0.0) {
                return who() + "specialists' clock is broken";
            }
        }
        if (martial[s] > MARTIAL_MAX || form[s] < 0 || form[s] >= CORES) {
            return who() + "martial points or form out of range";
        }
        if (const std::optional<GuidedMove>& move = moves[s]) {
            if (!finite(move->destination) || !finite(move->origin) || !std::isfinite(move->left)) {
                return who() + "guided move is not finite";
            }
            if (outside(move->destination, match.fighters[s].definition.radius)) {
                return who() + "guided move leads out of the ruins";
            }
        }
        if (const std::optional<CompanionUnit>& unit = sevras[s]) {
            // Life is tested for NaN only, so a unit may have an infinite life, while its health,
            // wait and wind-up must be finite.
            if (!finite(unit->pos) || !finite(unit->velocity) || !std::isfinite(unit->hp) ||
                std::isnan(unit->life) || !std::isfinite(unit->wait) || !std::isfinite(unit->windup)) {
                return who() + "companion unit is not finite";
            }
            if (outside(unit->pos, CompanionUnitRules::UNIT_RADIUS)) {
                return who() + "companion unit stands outside the ruins";
            }
        }
    }
    return "";
}

// A side other than 0 or 1 answers false before the fighter is looked up. Callers lean on this:
// they index the per-side arrays only after a true answer.
bool ArenaAdepts::is(const DuelMatch& match, int side, std::string_view id) {
    return valid_side(side) && same_id(match.fighter(side).definition.id, id);
}

const DuelTechniqueData* ArenaAdepts::technique(const DuelV2Match& match, int side, std::string_view key) {
    return valid_side(side) ? match.skill_data(side, key) : nullptr;
}

double ArenaAdepts::parameter(const DuelMatch& match, int side, std::string_view key) const {
    // Only the four speech numbers are borrowed; the prequel's other parameters stay its own. With
    // no speaker definition to be had they read 0.
    if (is(match, side, R::LIOREN_PREQUEL_ID) && contains(BORROWED_SPEECH_NUMBERS, key)) {
        const CombatantDefinition* speaker = LiorenPrequel::speaker(match);
        return speaker ? speaker->passive(key) : 0.0;
    }
    return FighterModule::parameter(match, side, key);
}

// An empty answer for a side this module does not serve is what makes release decline that side's
// keys.
std::vector<std::string> ArenaAdepts::keys(const DuelV2Match& match, int side) const {
    if (!serves(match, side)) {
        return {};
    }
    const std::string& id = match.fighter(side).definition.id;
    if (id == R::LIOREN_PREQUEL_ID) {
        return prequel.keys(side);
    }
    const std::optional<Loadout::Keys> row = Loadout::find(K::LOADOUTS, id);
    return row ? std::vector<std::string>(row->begin(), row->end()) : std::vector<std::string>{};
}

// ---------------------------------------------------------------------------
// Casting

bool ArenaAdepts::permitted(const DuelV2Match& match, int side, std::string_view key) const {
    if (!valid_side(side)) {
        return false;
    }
    const size_t s = slot(side);
    if (moves[s]) {
        return false;  // a guided move carries the fighter until it ends
    }
    // Asked before the speech test below, because the prequel's copied speech uses the same keys
    // as the speech fighter and would otherwise be judged by that fighter's rules.
    if (is(match, side, R::LIOREN_PREQUEL_ID)) {
        return prequel.permitted(*this, side, key);
    }
    if (contains(SPEECH, key) || key == K::THROAT_MEDICINE) {
        return WendrikRules::permitted(*this, match, side, key);
    }
    // Focus cannot be renewed while it runs; it has to run out first. The counter below follows
    // the same rule.
    if (key == K::RENNOA_FOCUS) {
        return focus[s] <= 0.0;
    }
    if (key == K::RENNOA_COUNTER) {
        return counter[s] <= 0.0;
    }
    if (one_of(key, {K::BRUML_ROAR, K::BRUML_FORM, K::BRUML_BRACE})) {
        return BrumlRules::permitted(*this, side, key);
    }
    // Both weapon techniques are closed for as long as the cloud clock runs.
    if (one_of(key, {K::RENNOA_SWEEP, K::RENNOA_VAULT})) {
        return cloud[s] <= 0.0;
    }
    // The ambush and the chain need a drawn weapon. The break and the weapon key are not listed,
    // so a stowed weapon does not close them here.
    if (one_of(key, {K::KADREL_AMBUSH, K::KADREL_CHAIN})) {
        return !stowed[s];
    }
    if (is(match, side, R::LIOREN_ID) && one_of(key, {K::SEVRA_CALL, K::LIOREN_SLASH, K::DOMAIN})) {
        return lioren.permitted(match, *this, side, key);
    }
    // A heal at full health would be wasted, so it is refused there.
    if (key == K::LIOREN_REVERSE) {
        const HealthComponent& health = match.fighter(side).health;
        return health.current_hp < health.max_hp;
    }
    // A key with no rule above is allowed, which lets actions shared by all fighters through.
    return true;
}

// For three of the fighters whatever they do counts as physical, not just the punch, guard and
// dash. cancel_technique uses this to decide which wind-ups it must leave running.
bool ArenaAdepts::physical_action(const DuelV2Match& match, int side, std::string_view key) const {
    return one_of(key, {"punch", "guard", "dash"}) || is(match, side, R::RENNOA_ID) ||
           is(match, side, R::KADREL_ID) || is(match, side, R::BRUML_ID);
}

void ArenaAdepts::on_cast(DuelV2Match& match, int side, std::string_view key) {
    if (!valid_side(side)) {
        return;
    }
    // Only the sweep and the vault lose their wind-up under focus; the counter and focus itself
    // keep theirs.
    if (is(match, side, R::RENNOA_ID) && one_of(key, {K::RENNOA_SWEEP, K::RENNOA_VAULT}) &&
        focus[slot(side)] > 0.0) {
        DuelFighter& f = match.fighter(side);
        f.cast_left = 0.0;  // under its weapon release it strikes on the next step
        f.busy = 0.0;
    }
    // Returns at once so that a copied speech is handled by the prequel's rules alone and does not
    // also run the speech fighter's cast rule at the end.
    if (is(match, side, R::LIOREN_PREQUEL_ID)) {
        prequel.on_cast(match, *this, side, key);
        return;
    }
    if (is(match, side, R::LIOREN_ID)) {
        lioren.on_cast(match, *this, side, key);
    }
    if (contains(SPEECH, key)) {
        WendrikRules::on_cast(*this, match, side, key);
    }
}

void ArenaAdepts::punch_started(DuelV2Match& match, int side) {
    if (is(match, side, R::KADREL_ID)) {
        KadrelRules::punch_started(*this, match, side);
    } else if (is(match, side, R::RENNOA_ID)) {
        RennoaRules::punch_started(*this, match, side);
    }
}

bool ArenaAdepts::armed_attack(const DuelV2Match& match, int side) const {
    if (is(match, side, R::LIOREN_ID) || is(match, side, R::LIOREN_PREQUEL_ID)) {
        return true;
    }
    if (is(match, side, R::RENNOA_ID)) {
        return rennoa_weapon[slot(side)] != 0 || cloud[slot(side)] > 0.0;
    }
    return is(match, side, R::KADREL_ID) && !stowed[slot(side)];
}

std::string ArenaAdepts::attack_name(const DuelV2Match& match, int side) const {
    if (is(match, side, R::RENNOA_ID)) {
        return RennoaRules::attack_name(*this, side);
    }
    if (is(match, side, R::KADREL_ID)) {
        return KadrelRules::attack_name(*this, side);
    }
    const DuelTechniqueData* punch = technique(match, side, "punch");
    return punch ? punch->display_name : std::string();
}

bool ArenaAdepts::release(DuelV2Match& match, int side, const std::string& key) {
    // True means the key was taken over here, even if no technique data turns up for it later;
    // false leaves it to the match.
    const std::vector<std::string> own = keys(match, side);
    if (std::find(own.begin(), own.end(), key) == own.end()) {
        return false;  // the fists, the heal and the rest go the match's common way
    }
    // A copied speech is left out on purpose: it falls through to the common release and so lands
    // by the speech fighter's rules.
    if (is(match, side, R::LIOREN_PREQUEL_ID) && !contains(SPEECH, key)) {
        prequel.release(match, *this, side, key);
        return true;
    }
    // The reverse key is not in this list. It takes the common way for the release effect and
    // reaches the companion's rules from there.
    if (is(match, side, R::LIOREN_ID) && one_of(key, {K::SEVRA_CALL, K::LIOREN_SLASH, K::DOMAIN})) {
        lioren.release(match, *this, side, key);
        return true;
    }
    _release_common(match, side, key);
    return true;
}

void ArenaAdepts::_release_common(DuelV2Match& match, int side, const std::string& key) {
    const DuelTechniqueData* t = technique(match, side, key);
    if (t == nullptr) {
        return;
    }
    const DuelFighter& f = match.fighter(side);
    const Vec2 p = f.pos;
    const Vec2 d = f.cast_direction;
    // The widest of the three is drawn: with a hit radius of 40 and an area radius of 120 the
    // effect is at least 120 wide.
    const double radius = std::max({RELEASE_EFFECT_RADIUS, t->hit_radius, t->area_radius});
    effect(match, side, key, p, p + d * non_negative(t->cast_range), radius,
           std::max(RELEASE_EFFECT_LIFE, t->windup));
    // The first rule class that claims the key gets it, and the rest are not asked, so each key
    // should belong to one class.
    if (RennoaRules::owns(key)) {
        RennoaRules::release(*this, match, side, key, *t);
    } else if (KadrelRules::owns(key)) {
        KadrelRules::release(*this, match, side, key, *t);
    } else if (contains(SPEECH, key) || key == K::THROAT_MEDICINE) {
        WendrikRules::release(*this, match, side, key, *t);
    } else if (BrumlRules::owns(key)) {
        BrumlRules::release(*this, match, side, key, *t);
    } else if (key == K::LIOREN_REVERSE) {
        lioren.release(match, *this, side, key);
    }
}

// ---------------------------------------------------------------------------
// The framework's moves and strikes

std::string ArenaAdepts::token(int side) {
    // Both sides draw on one counter, which is raised before use: with serial at 6, side 0 gets
    // "specialist:0:7" and the next token from either side ends in 8.
    return "specialist:" + std::to_string(side) + ":" + std::to_string(++serial);
}

// The effect's kind is the key with a prefix, so "blade" is sent as "specialist_blade"; whatever
// draws it must know that full name.
void ArenaAdepts::effect(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 target,
                         double radius, double life) const {
    match.fx("specialist_" + std::string(key), origin, side, life, "", radius, target);
}

void ArenaAdepts::weapon_switch(DuelV2Match& match, int side) const {
    match.fx("weapon_switch", match.fighter(side).pos, side, WEAPON_SWITCH_LIFE, "", WEAPON_SWITCH_RADIUS);
}

// Drops the running action together with what would start the next one: a buffered cast or a
// button still held would otherwise begin a new cast once the fighter is free. Stun, dash and
// guided move are left to the caller.
void ArenaAdepts::_break_off(DuelFighter& f) {
    f.cast_kind.clear();
    f.cast_left = 0.0;
    f.chant_left = 0.0;
    f.busy = 0.0;
    f.buffered_cast.reset();
    f.normal_held = false;
    f.ult_held = false;
}

void ArenaAdepts::stop_actor(DuelV2Match& match, int side, double duration) {
    if (!valid_side(side)) {
        return;
    }
    DuelFighter& f = match.fighter(side);
    // Stuns do not add up; the longer one stands. With 0.8 seconds left, a new stun of 0.5 changes
    // nothing, and one of 1.2 raises it to 1.2.
    f.stun = std::max(f.stun, non_negative(duration));
    _break_off(f);
    match.cancel_dash(side);
    // Clearing the guided move also cancels the strike that would have come at its end.
    moves[slot(side)].reset();
}

// Hits along a straight line and returns what the enemy fighter took. Units hurt on the way do not
// count towards the result, so 0 can still mean that a unit was struck.
double ArenaAdepts::swing(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 direction,
                          double reach, double width, double amount, const std::string& source) {
    if (!valid_side(side)) {
        return 0.0;
    }
    const DuelTechniqueData* t = technique(match, side, key);
    // A key without technique data of its own, such as an added damage kind, pushes by the
    // default.
    const double push = t ? non_negative(t->knockback) : DEFAULT_PUSH;
    const Vec2 end = origin + direction * non_negative(reach);
    // The units are struck before the fighter is tested and do not shield it: one line can hurt
    // several units and the enemy behind them.
    if (ArenaMatch* arena = arena_of(match)) {
        if (ShikigamiModule* shadow = arena->shadows()) {
            for (ArenaUnit* unit : arena->enemy_units(side)) {
                if (segment_point_distance(origin, end, unit->pos) <= width + ArenaUnit::UNIT_REACH) {
                    shadow->hurt_unit(match, *unit, side, key, amount, push, origin);
                }
            }
        }
    }
    const DuelFighter& enemy = match.fighter(1 - side);
    // Touching counts as a hit: with a width of 40 and a body radius of 30, a distance of exactly
    // 70 lands.
    if (segment_point_distance(origin, end, enemy.pos) > width + enemy.definition.radius) {
        return 0.0;
    }
    DamageExtras extra;
    // The hit carries the token under which the attack was announced, so an evasion made against
    // the threat covers this damage too.
    extra.evade_id = source;
    extra.knockback_origin = origin;
    return match.damage(side, std::string(key), amount, push, extra);
}

// Starts a move along which the fighter is carried, replacing one already running. Nothing is
// struck yet; _tick_move does the moving and the closing strike.
void ArenaAdepts::begin_move(DuelV2Match& match, int side, std::string_view key, Vec2 destination,
                             double seconds, bool attack) {
    if (!valid_side(side)) {
        return;
    }
    DuelFighter& f = match.fighter(side);
    GuidedMove move;
    move.key = std::string(key);
    // Origin, aim and token are taken now and kept for the whole move. Turning or casting
    // meanwhile does not change where it goes or which attack its strike belongs to.
    move.origin = f.pos;
    // Brought inside the ruins here because the fighter is later placed straight along the line to
    // this point; fault checks the stored destination as well.
    move.destination = inside(match, destination, f.definition.radius);
    move.left = non_negative(seconds);
    move.duration = move.left;
    move.direction = f.cast_direction;
    move.attack = attack;
    move.token = match.cast_token(side);
    moves[slot(side)] = move;
    const DuelTechniqueData* t = technique(match, side, key);
    // The fighter stays busy through the move and its recovery: a move of 0.3 seconds with a
    // recovery of 0.2 gives at least 0.5. A longer busy time already running is kept.
    f.busy = std::max(f.busy, move.duration + (t ? non_negative(t->recovery) : 0.0));
    // The position now comes from the move, so leftover speed must not carry the fighter on
    // besides.
    f.velocity = Vec2{};
    effect(match, side, "rush", f.pos, move.destination, RUSH_RADIUS, move.duration);
}

// ---------------------------------------------------------------------------
// Damage

bool ArenaAdepts::block_damage(DuelV2Match& match, int attacker, std::string_view kind, Vec2 origin) {
    return valid_side(attacker) && RennoaRules::catches(*this, match, attacker, kind, origin);
}

double ArenaAdepts::damage_multiplier(const DuelV2Match& match, int side, std::string_view kind) const {
    if (!valid_side(side)) {
        return 1.0;
    }
    // The factors multiply: a focus factor of 1.2 and a weapon factor of 1.5 turn 100 into 180.
    // The last factor is asked for whichever fighter it is, so that rule has to cope with fighters
    // other than its own.
    double factor = 1.0;
    if (focus[slot(side)] > 0.0) {
        factor *= parameter(match, side, "focus_damage");
    }
    if (is(match, side, R::RENNOA_ID)) {
        factor *= RennoaRules::damage_factor(*this, match, side, kind);
    }
    if (is(match, side, R::KADREL_ID)) {
        factor *= KadrelRules::damage_factor(*this, match, side, kind);
    }
    return factor * BrumlRules::damage_factor(*this, match, side);
}

double ArenaAdepts::incoming_damage(DuelV2Match& match, int attacker, std::string_view kind, double amount) {
    // The scaling is by the state of the side that strikes, not of the side that is hit.
    return amount * damage_multiplier(match, attacker, kind);
}

std::optional<double> ArenaAdepts::receive(DuelV2Match& match, int victim, double amount) {
    // No value, as opposed to 0, tells the caller that this module does not take the damage over.
    if (!is(match, victim, R::LIOREN_PREQUEL_ID)) {
        return std::nullopt;
    }
    return prequel.receive(match, *this, victim, amount);
}

void ArenaAdepts::on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) {
    // Written as a negated comparison so that a NaN is turned away along with zero. A blow that
    // took nothing therefore earns no martial points and locks nobody.
    if (!valid_side(attacker) || !(dealt > 0.0)) {
        return;
    }
    if (is(match, attacker, R::LIOREN_PREQUEL_ID)) {
        prequel.on_hit(match, *this, attacker, kind);
    }
    if (is(match, attacker, R::LIOREN_ID)) {
        lioren.on_hit(match, *this, attacker, kind);
    }
    if (is(match, attacker, R::RENNOA_ID)) {
        gain_martial(match, attacker, parameter(match, attacker, "martial_hit"));
    }
    if (is(match, attacker, R::KADREL_ID)) {
        KadrelRules::on_hit(*this, match, attacker, kind);
    }
    // Goes by the damage kind and not by the fighter, so a copied speech locks its victim as well.
    if (contains(SPEECH, kind)) {
        WendrikRules::lock(*this, match, attacker, kind);
    }
}

double ArenaAdepts::speed_multiplier(const DuelV2Match& match, int side) const {
    if (!valid_side(side)) {
        return 1.0;
    }
    const double released = focus[slot(side)] > 0.0 ? parameter(match, side, "focus_speed") : 1.0;
    return released * BrumlRules::speed_factor(*this, match, side);
}

void ArenaAdepts::gain_martial(DuelV2Match& match, int side, double amount) {
    RennoaRules::gain_martial(*this, match, side, amount);
}

bool ArenaAdepts::toggle_stow(DuelV2Match& match, int side) {
    return KadrelRules::toggle_stow(*this, match, side);
}

// ---------------------------------------------------------------------------
// The nullify and the dispel line

void ArenaAdepts::cancel_technique(DuelV2Match& match, int victim) {
    if (!valid_side(victim)) {
        return;
    }
    DuelFighter& f = match.fighter(victim);
    // A chant is broken off in any case, a cast only if it is not physical: a punch in wind-up
    // goes on, an energy technique is lost.
    if (f.chant_left > 0.0 || (!f.cast_kind.empty() && !physical_action(match, victim, f.cast_kind))) {
        _break_off(f);
    }
    f.heal_left = 0.0;
    f.amplification = false;
    f.amplification_target = false;
    f.amplification_switch = 0.0;
    // How long it lasts is read from the side that nullifies, not from the victim. The value
    // replaces the time still running instead of adding to it.
    suppressed[slot(victim)] = non_negative(parameter(match, 1 - victim, "nullify_duration"));
    // All the victim's fields go, wherever they lie; dispel_line removes only those its line
    // touches.
    std::erase_if(match.fields, [victim](const DuelField& field) { return field.owner == victim; });
    if (ArenaMatch* arena = arena_of(match)) {
        if (ArenaRosterExpansion* expanded = arena->expansion()) {
            // Blood held in compression, a swap waiting for its pick and a running conversion all break off.
            expanded->cancel_input(victim);
            expanded->converting[slot(victim)] = false;
        }
    }
}

void ArenaAdepts::dispel_line(DuelV2Match& match, int side, Vec2 origin, Vec2 end, double width) {
    if (!valid_side(side)) {
        return;
    }
    // Only what the enemy owns is removed, so a side's own shots pass through its own line
    // unharmed.
    const int enemy = 1 - side;
    // Measured to the rim of the thing, not its centre: with a width of 50, a shot of radius 20 is
    // caught up to 70 from the line.
    const auto near = [&](Vec2 point, double reach) {
        return segment_point_distance(origin, end, point) <= width + reach;
    };
    std::erase_if(match.projectiles,
                  [&](const DuelProjectile& p) { return p.owner == enemy && near(p.pos, p.radius); });
    std::erase_if(match.blue_flights, [&](const BlueFlight& flight) {
        return flight.owner == enemy && near(flight.pos, DuelV2Match::BLUE_FLIGHT_REACH);
    });
    std::erase_if(match.fields, [&](const DuelField& field) {
        return field.owner == enemy && near(field.pos, field.radius);
    });
    // What the fighters' own modules have in flight (shikigami strikes, shots) goes by their own rule.
    match.modules.each(FighterModuleList::DISPEL_ORDER,
                       [&](FighterModule& module) { module.dispel(match, enemy, origin, end, width); });
}

// ---------------------------------------------------------------------------
// The step

void ArenaAdepts::tick(DuelV2Match& match, double dt) {
    // The companion's own step covers both sides and comes once, before the loop. Either step may
    // end the match, so the loop checks for that before each side.
    lioren.tick(match, *this, dt);
    for (int side = 0; side < 2 && !match.ended; ++side) {
        _tick_side(match, side, dt);
    }
}

void ArenaAdepts::_tick_side(DuelV2Match& match, int side, double dt) {
    const size_t s = slot(side);
    // Remembered before the countdown so that the martial points are cleared only on the step in
    // which the cloud runs out. Testing the clock alone would wipe them on every step without a
    // cloud.
    const bool staff = cloud[s] > 0.0;
    cloud[s] = DuelMatch::count_down(cloud[s], dt);
    if (staff && cloud[s] <= 0.0) {
        martial[s] = 0.0;
    }
    wounds[s] = DuelMatch::count_down(wounds[s], dt);
    KadrelRules::hold_wound(*this, match, side);
    suppressed[s] = DuelMatch::count_down(suppressed[s], dt);
    BrumlRules::drain(*this, match, side, dt);
    counter[s] = DuelMatch::count_down(counter[s], dt);
    focus[s] = DuelMatch::count_down(focus[s], dt);
    speech_immunity[s] = DuelMatch::count_down(speech_immunity[s], dt);
    throat_delay[s] = DuelMatch::count_down(throat_delay[s], dt);
    WendrikRules::recover(*this, match, side, dt);
    _tick_move(match, side, dt);
    // The closing strike of a move can end the match, and nothing may act for this side after
    // that.
    if (match.ended) {
        return;
    }
    if (is(match, side, R::LIOREN_PREQUEL_ID)) {
        prequel.sync(*this, side);
        prequel.bonus_wait[s] = DuelMatch::count_down(prequel.bonus_wait[s], dt);
    }
    _tick_sevra(match, side, dt);
}

void ArenaAdepts::_tick_move(DuelV2Match& match, int side, double dt) {
    std::optional<GuidedMove>& running = moves[slot(side)];
    if (!running || !serves(match, side)) {
        return;  // only its own fighters make guided moves
    }
    DuelFighter& f = match.fighter(side);
    if (f.stun > 0.0 || match.void_locked(side) || !f.alive()) {
        running.reset();  // dropped without its strike
        return;
    }
    GuidedMove& move = *running;
    move.left -= dt;
    const Vec2 previous = f.pos;
    // Share of the way covered: with a duration of 0.5 and 0.2 left it is 0.6. A move of no
    // duration counts as complete at once, which also avoids dividing by zero.
    const double t = move.duration > 0.0 ? std::clamp(1.0 - move.left / move.duration, 0.0, 1.0) : 1.0;
    // Placed from the fixed origin each time rather than pushed on step by step, so uneven steps
    // add up to no drift and the end lies exactly on the destination.
    f.pos = move.origin + (move.destination - move.origin) * t;
    if (move.carry) {
        BrumlRules::carry(*this, match, side, previous, dt);
        // Carrying can end the match or clear this very move. The reference held here points into
        // that slot, so it must not be read again before this check.
        if (match.ended || !moves[slot(side)]) {
            return;
        }
    }
    // The tolerance absorbs rounding in the summed steps; without it a sliver of time left could
    // cost one more step.
    if (move.left > DuelMatch::SUM_TOLERANCE) {
        return;
    }
    // Copied first because the reset destroys what the reference points to. The slot is emptied
    // before the strike, so whatever the strike sets off finds no move running and may start a new
    // one.
    const GuidedMove done = move;
    running.reset();
    // A carrying move does its work on the way and gets no strike at the end.
    if (!done.attack || done.carry) {
        return;
    }
    const Vec2 ahead = f.pos + done.direction * MOVE_STRIKE_REACH;
    effect(match, side, is(match, side, R::BRUML_ID) ? "bruml_strike" : "blade", f.pos, ahead,
           MOVE_STRIKE_RADIUS, EFFECT_LIFE);
    const DuelTechniqueData* t_key = technique(match, side, done.key);
    const double width = t_key ? non_negative(t_key->hit_radius) : 0.0;
    // A base attack of 100 with a power of 1.4 strikes for 140. Without technique data both the
    // width and the amount are 0.
    const double amount = f.definition.base_attack() * (t_key ? t_key->power : 0.0);
    swing(match, side, done.key, f.pos, done.direction, MOVE_STRIKE_REACH, width, amount, done.token);
}

void ArenaAdepts::_tick_sevra(DuelV2Match& match, int side, double dt) {
    CompanionUnitRules::tick(*this, match, side, dt);
}

// ---------------------------------------------------------------------------
// Units, cores, threats, the AI and the companion's domain

std::vector<ArenaUnit*> ArenaAdepts::targets(DuelV2Match& /*match*/, int side) {
    std::vector<ArenaUnit*> units;
    if (valid_side(side)) {
        // What a side can aim at is the other side's unit, hence the opposite slot. The pointer
        // leads into that slot and must not be kept beyond the unit's life.
        std::optional<CompanionUnit>& unit = sevras[slot(1 - side)];
        if (unit && unit->alive()) {
            units.push_back(&*unit);
        }
    }
    return units;
}

bool ArenaAdepts::revive_core(DuelV2Match& match, int side) {
    return BrumlRules::revive_core(*this, match, side);
}

std::vector<EvasionThreat> ArenaAdepts::threats(DuelV2Match& match, int side) {
    return AdeptThreats::against(*this, match, side);
}

bool ArenaAdepts::ai(DuelV2Match& match, int side, AiCombatBrain& brain) {
    return serves(match, side) && AdeptAi::decide(*this, match, side, brain);
}

double ArenaAdepts::speech_load(const DuelV2Match& match, int side, std::string_view key) const {
    return WendrikRules::load(*this, match, side, key);
}

void ArenaAdepts::act_in_domain(DuelV2Match& match, int side, double active) {
    if (!is(match, side, R::LIOREN_ID) || !match.domain_sure_hit_active(side)) {
        return;
    }
    const int enemy = 1 - side;
    const double amount = match.domain_or_default(side).close_tick_damage;
    // The amount is read once for the whole call, while the enemy's position is read inside each
    // tick, so the cut's effect appears where the enemy then stands.
    match.run_domain_ticks(side, active, 0.0, [&match, side, enemy, amount] {
        match.damage(side, std::string(DOMAIN_CUT), amount);
        const Vec2 at = match.fighter(enemy).pos;
        match.fx("specialist_lioren_cleave", at, side, DOMAIN_CUT_LIFE, "", DOMAIN_CUT_RADIUS,
                 at + DOMAIN_CUT_REACH);
    });
}

bool ArenaAdepts::sure_hit_carries(const DuelV2Match& match, int attacker, std::string_view kind) const {
    // Its cut is a sure hit: never evaded, never stopped by the barrier.
    return is(match, attacker, R::LIOREN_ID) && kind == DOMAIN_CUT;
}

// ---------------------------------------------------------------------------
// The arena's rules of its fighters

void ArenaAdepts::on_reset(DuelV2Match& match) {
    for (int side = 0; side < 2; ++side) {
        if (is(match, side, R::LIOREN_PREQUEL_ID)) {
            prequel.setup(match, *this, side);
        }
    }
}

std::optional<const DuelTechniqueData*> ArenaAdepts::own_technique(const DuelV2Match& match, int side,
                                                                   std::string_view key) const {
    // Three answers are possible: no value when the question is not this module's, a null pointer
    // for a speech key the side has not copied, and the copied technique itself. Callers must keep
    // the first two apart. The pointer leads into the prequel's stored copy and lasts only as long
    // as that copy.
    if (!is(match, side, R::LIOREN_PREQUEL_ID) || !contains(LiorenPrequel::SPEECH, key)) {
        return std::nullopt;
    }
    const std::optional<DuelTechniqueData>& copied = prequel.speech[slot(side)];
    return copied && copied->id == key ? &*copied : nullptr;
}

std::optional<std::string> ArenaAdepts::remapped_skill(const DuelV2Match& match, int side,
                                                       std::string_view key) const {
    // Asks the state as it is now, for a cast still to come.
    if (key == K::SEVRA_CALL && is(match, side, R::LIOREN_ID) && lioren.full(*this, side)) {
        return std::string(K::SEVRA_BEAM);
    }
    return std::nullopt;
}

std::optional<std::string> ArenaAdepts::recorded_release(const DuelMatch& match, int side,
                                                         std::string_view key) const {
    // Reads the flag stored for the cast instead of asking the state again, since that may have
    // changed by the time the release is recorded.
    if (key == K::SEVRA_CALL && is(match, side, R::LIOREN_ID) && lioren.full_cast[slot(side)]) {
        return std::string(K::SEVRA_BEAM);
    }
    return std::nullopt;
}

std::optional<std::string> ArenaAdepts::adaptation_source(const DuelMatch& match, int side,
                                                          std::string_view kind) const {
    if (!is(match, side, R::LIOREN_ID)) {
        return std::nullopt;
    }
    // Leads an added damage kind back to the key that caused it, so the strike and the follow-up
    // both count as the call.
    if (kind == K::SEVRA_STRIKE || kind == K::SEVRA_FOLLOWUP) {
        return std::string(K::SEVRA_CALL);
    }
    if (kind == DOMAIN_CUT) {
        return std::string(K::DOMAIN);
    }
    return std::nullopt;
}

std::optional<std::string> ArenaAdepts::cooldown_entry(const DuelV2Match& match, int side,
                                                       std::string_view key) const {
    if (is(match, side, R::LIOREN_PREQUEL_ID) && one_of(key, {K::PREQUEL_FOLLOW, K::PREQUEL_GUARD})) {
        return std::string(K::PREQUEL_SWITCH);
    }
    // Each core has its own charge cooldown: in core 1 the entry is "bruml_charge_1", so charging
    // there leaves the charge of the other cores ready.
    if (is(match, side, R::BRUML_ID) && key == K::BRUML_CHARGE) {
        return std::string(key) + "_" + std::to_string(form[slot(side)]);
    }
    return remapped_skill(match, side, key);
}

std::optional<double> ArenaAdepts::cost_override(const DuelV2Match& match, int side,
                                                 std::string_view key) const {
    if (is(match, side, R::BRUML_ID)) {
        const int core = form[slot(side)];
        // Zero and no value differ: zero makes the cast free, no value leaves its ordinary cost.
        if ((key == K::BRUML_FORM && core == 1) || (key == K::BRUML_BRACE && core == 2)) {
            return 0.0;  // switching back is free
        }
    }
    return std::nullopt;
}

bool ArenaAdepts::weapon_bearer(const DuelV2Match& match, int side) const {
    return is(match, side, R::RENNOA_ID) || is(match, side, R::KADREL_ID);
}

bool ArenaAdepts::halts_energy_regen(const DuelV2Match& match, int side) const {
    return is(match, side, R::BRUML_ID) && form[slot(side)] != 0;
}

bool ArenaAdepts::beyond_domains(const DuelV2Match& match, int side) const {
    return is(match, side, R::KADREL_ID);
}

bool ArenaAdepts::hidden_from_curses(const DuelV2Match& match, int side) const {
    return is(match, side, R::KADREL_ID) && stowed[slot(side)];
}

bool ArenaAdepts::nullifying_weapon(const DuelV2Match& match, int side) const {
    return is(match, side, R::KADREL_ID) && !stowed[slot(side)] && weapon[slot(side)] == 0;
}

bool ArenaAdepts::hit_nullifies_barrier(const DuelV2Match& match, int attacker, std::string_view kind) const {
    return nullifying_weapon(match, attacker) &&
           (one_of(kind, {DamageKind::BODY, K::KADREL_AMBUSH, K::KADREL_BREAK}) ||
            (kind == K::KADREL_CHAIN && chain_mode[slot(attacker)] == 2));
}

bool ArenaAdepts::meets_domains_head_on(const DuelV2Match& match, int side) const {
    return is(match, side, R::LIOREN_ID);
}

void ArenaAdepts::open_domain(DuelV2Match& match, int side) {
    if (!is(match, side, R::LIOREN_ID)) {
        return;
    }
    match.fighter(side).domain_kind = std::string(domain_kind_word(DomainKind::love));
    // Changes the caption of domain effects that already exist, so the effect has to be in the
    // list before this is called.
    for (DuelEffect& e : match.effects) {
        if (e.kind == "domain" && e.owner == side) {
            e.text = "双心同契";
        }
    }
    lioren.open_domain(match, side);
}

std::optional<double> ArenaAdepts::attack_reach(const DuelV2Match& match, int side) const {
    if (!is(match, side, R::RENNOA_ID)) {
        return std::nullopt;
    }
    const size_t s = slot(side);
    // The cloud outranks the weapon in hand: with the polearm taken and the cloud running, the
    // cloud's range holds.
    const char* reach = cloud[s] > 0.0          ? "cloud_range"
                        : rennoa_weapon[s] == 1 ? "polearm_range"
                        : rennoa_weapon[s] == 2 ? "dagger_range"
                                                : nullptr;
    if (reach == nullptr) {
        return std::nullopt;
    }
    const double range = passive_or(match, side, reach, 0.0);
    // A range that is missing or zero gives no value, so the caller keeps its usual reach instead
    // of one of 0.
    return range > 0.0 ? std::optional<double>(range) : std::nullopt;
}

double ArenaAdepts::punch_power_factor(const DuelV2Match& match, int side) const {
    if (!is(match, side, R::LIOREN_PREQUEL_ID) || prequel.attached(side)) {
        return 1.0;
    }
    // Without its guardian it strikes with its own, lesser strength.
    const double attack = match.fighter(side).definition.base_attack();
    // A follow attack of 60 against a base of 100 gives 0.6; without such a number the base stands
    // in and the factor is 1. The divisor is at least 1, so a base of 0 does not divide by zero.
    return passive_or(match, side, "follow_attack", attack) / std::max(1.0, attack);
}

double ArenaAdepts::push(const DuelV2Match& match, int attacker, std::string_view kind,
                         double knockback) const {
    const size_t s = slot(attacker);
    if (kind == DamageKind::BODY && is(match, attacker, R::RENNOA_ID) &&
        (rennoa_weapon[s] == 1 || cloud[s] > 0.0)) {
        // Only the plain body blow is pushed further, and only with the polearm or the cloud; the
        // fighter's techniques keep their own knockback.
        return knockback * ArenaMatch::POLEARM_PUSH;
    }
    return knockback;
}

// Shows the blade and clears the line but deals no damage itself. False means bare hands, with
// nothing done.
bool ArenaAdepts::swing_punch(DuelV2Match& match, int side) {
    if (!armed_attack(match, side)) {
        return false;
    }
    const DuelFighter& f = match.fighter(side);
    const Vec2 from = f.pos;
    const double reach = match.basic_attack_range(side);
    const Vec2 end = from + f.cast_direction * reach;
    effect(match, side, "blade", from, end, reach, ArenaMatch::ARMED_BLADE_LIFE);
    // The weapon number alone is enough here, because a stowed weapon has already been turned away
    // by the armed check.
    if (is(match, side, R::KADREL_ID) && weapon[slot(side)] == 0) {
        dispel_line(match, side, from, end, ArenaMatch::DISPEL_WIDTH);
    }
    return true;
}

void ArenaAdepts::follow_up(DuelV2Match& match, int attacker, const std::string& kind, double amount,
                            const DamageExtras& hit) {
    const size_t s = slot(attacker);
    // The soul cut's own kind is not in this list, so its damage cannot set off another soul cut.
    // A victim already brought down is not cut again.
    if (!is(match, attacker, R::KADREL_ID) || stowed[s] || weapon[s] != 1 ||
        !one_of(kind, {DamageKind::BODY, K::KADREL_AMBUSH, K::KADREL_BREAK}) ||
        !match.fighter(1 - attacker).alive()) {
        return;
    }
    // The soul blade cuts again, past defence and guard, as part of the same attack.
    DamageExtras soul;
    soul.ignore_defense = true;
    soul.guarded = false;
    // Takes over the first hit's token, so one evasion answers for both cuts; a hit without a
    // token falls back on the attacker's current cast.
    soul.evade_id =
        hit.evade_id && !hit.evade_id->empty() ? *hit.evade_id : DuelEvasion::cast_token(match, attacker);
    // A first cut of 100 with a ratio of 0.3 adds 30, without knockback. A definition that lacks
    // the ratio adds 0.
    match.damage(attacker, std::string(K::KADREL_SOUL),
                 amount * passive_or(match, attacker, "soul_ratio", 0.0), 0.0, soul);
}
