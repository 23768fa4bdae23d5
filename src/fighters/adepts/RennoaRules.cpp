/*
 * Applies the weapon fighter's rules to per-side values held in ArenaAdepts. release takes up a
 * weapon or starts the counter and focus timers; catches spends the counter stance on an incoming
 * hit and may strike back. Catching also earns martial points, and gain_martial turns a full bar
 * into the timed cloud state. The damage, punch timing and attack name are then read from the
 * weapon, cloud and focus, with cloud taking precedence over the weapon.
 */
#include "fighters/adepts/RennoaRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/morrak/MorrakKeys.h"

namespace {

using duel_math::non_negative;
using duel_math::one_of;
using K = AdeptKeys;

// Hits no stance can catch: ground, domains, walls, poison and the summon's.
bool uncatchable(std::string_view kind) {
    // These kinds pass without spending the stance. A kind not listed counts as catchable, so a
    // new one has to be added here if no stance should stop it.
    return one_of(kind, {MorrakKeys::WORLD, DamageKind::SHRINE, DamageKind::BURN, DamageKind::WALL,
                         "blood_poison", "resonance", DamageKind::QUORVATH, DamageKind::QUORVATH_MODEL});
}

// Hits close enough to be answered with the counter strike.
bool answerable(std::string_view kind) {
    // A kind missing from this list can still be caught; it just draws no strike back.
    return one_of(kind, {DamageKind::BODY, DamageKind::BLACK_FLASH, K::RENNOA_SWEEP, K::RENNOA_COUNTER_HIT,
                         K::KADREL_AMBUSH, K::KADREL_BREAK, K::LIOREN_SLASH, K::BRUML_CHARGE});
}

}  // namespace

bool RennoaRules::owns(std::string_view key) {
    return one_of(key, {K::RENNOA_SWEEP, K::RENNOA_VAULT, K::RENNOA_COUNTER, K::RENNOA_FOCUS});
}

void RennoaRules::release(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view key,
                          const DuelTechniqueData& technique) {
    const size_t s = ArenaAdepts::slot(side);
    const DuelFighter& f = match.fighter(side);
    if (key == K::RENNOA_SWEEP) {
        // Changing weapon uses up the whole release without a swing. A fighter who goes back to
        // the dagger through the vault must therefore spend another sweep before one deals damage.
        if (h.rennoa_weapon[s] != POLEARM) {
            h.rennoa_weapon[s] = POLEARM;  // the first sweep only takes it up
            h.weapon_switch(match, side);
            return;
        }
        h.swing(match, side, key, f.pos, f.cast_direction, non_negative(technique.cast_range),
                non_negative(technique.hit_radius), f.definition.base_attack() * technique.power,
                match.cast_token(side));
    } else if (key == K::RENNOA_VAULT) {
        if (h.rennoa_weapon[s] != DAGGER) {
            h.rennoa_weapon[s] = DAGGER;
            h.weapon_switch(match, side);
        }
    } else if (key == K::RENNOA_COUNTER) {
        // The stance time is set, not added to, so a repeated cast renews it rather than stacking.
        h.counter[s] = non_negative(technique.duration);
    } else if (key == K::RENNOA_FOCUS) {
        h.focus[s] = non_negative(technique.duration);
    }
}

// Returns true when the stance takes the hit. Each refusal comes before the first change of state,
// so a false answer leaves the stance ready for a later hit.
bool RennoaRules::catches(ArenaAdepts& h, DuelV2Match& match, int attacker, std::string_view kind,
                          Vec2 origin) {
    const int defender = 1 - attacker;
    const size_t d = ArenaAdepts::slot(defender);
    if (h.parrying[d] || h.counter[d] <= 0.0 || uncatchable(kind)) {
        return false;
    }
    const DuelFighter& guard = match.fighter(defender);
    if (guard.stun > 0.0 || match.void_locked(defender)) {
        return false;
    }
    // While the attacker's sure-hit shrine is active, even kinds that are otherwise catchable get
    // through.
    if (match.is_morrak(attacker) && match.shrine_sure_hit_active(attacker)) {
        return false;
    }
    // A hit from the defender's own spot comes from where its attacker stands;
    // one from right on top of it meets the stance head on.
    Vec2 toward = guard.pos.direction_to(origin);
    if (toward.is_zero()) {
        toward = guard.pos.direction_to(match.fighter(attacker).pos);
    }
    const double degrees = h.parameter(match, defender, "counter_angle");
    // The angle is measured to either side of the cast direction. At 60 degrees the limit is 0.5:
    // a hit from 45 degrees off gives about 0.71 and is caught, one from 75 degrees off gives
    // about 0.26 and is not.
    const double facing = toward.is_zero() ? 1.0 : guard.cast_direction.dot(toward);
    if (facing < std::cos(degrees * std::numbers::pi / 180.0)) {
        return false;
    }
    // Spent before any damage is dealt, so one stance catches one hit, even if the strike below
    // sets off further hits.
    h.counter[d] = 0.0;
    h.gain_martial(match, defender, h.parameter(match, defender, "martial_counter"));
    h.effect(match, defender, "counter", guard.pos, origin, COUNTER_RADIUS, ArenaAdepts::EFFECT_LIFE);
    // Taking the larger value keeps a longer hit stop that is already running.
    match.hitstop = std::max(match.hitstop, COUNTER_HIT_STOP);
    match.impact_feedback(std::string(DamageKind::BODY), guard.pos, defender);
    const DuelTechniqueData* stance = ArenaAdepts::technique(match, defender, K::RENNOA_COUNTER);
    // Distance is measured between centres, so the attacker's radius is added: a range of 120
    // against a radius of 40 reaches 160.
    const double reach =
        (stance ? non_negative(stance->cast_range) : 0.0) + match.fighter(attacker).definition.radius;
    if (answerable(kind) && guard.pos.distance_to(match.fighter(attacker).pos) <= reach) {
        DamageExtras extra;
        extra.evade_id = h.token(defender);
        // A counter strike is itself answerable, so two stances could reply to each other. The
        // flag makes this side refuse to catch during its own strike, which ends the exchange, and
        // it must be cleared straight after the damage call.
        h.parrying[d] = true;
        const double dealt =
            match.damage(defender, std::string(K::RENNOA_COUNTER_HIT),
                         guard.definition.base_attack() * h.parameter(match, defender, "counter_power"),
                         COUNTER_PUSH, extra);
        h.parrying[d] = false;
        // The stun depends on the strike having dealt damage; a counter that deals none leaves the
        // attacker free to act.
        if (dealt > 0.0) {
            h.stop_actor(match, attacker, h.parameter(match, defender, "counter_stun"));
        }
    }
    return true;
}

double RennoaRules::damage_factor(const ArenaAdepts& h, const DuelV2Match& match, int side,
                                  std::string_view kind) {
    const size_t s = ArenaAdepts::slot(side);
    // Tested before the kind, so the cloud factor covers whatever kind is passed, while the weapon
    // factors below apply to body hits alone.
    if (h.cloud[s] > 0.0) {
        return h.parameter(match, side, "cloud_damage");
    }
    if (kind != DamageKind::BODY) {
        return 1.0;
    }
    return h.rennoa_weapon[s] == POLEARM  ? POLEARM_DAMAGE
           : h.rennoa_weapon[s] == DAGGER ? DAGGER_DAMAGE
                                          : 1.0;
}

void RennoaRules::punch_started(const ArenaAdepts& h, DuelV2Match& match, int side) {
    const size_t s = ArenaAdepts::slot(side);
    // The loader keeps both speeds positive; a speed that is not still leaves the timing alone.
    const auto usable = [](double speed) { return std::isfinite(speed) && speed > 0.0 ? speed : 1.0; };
    double speed = 1.0;
    // The dagger's speed is dropped during cloud, but focus still counts, and the two multiply:
    // 1.25 and 1.2 make 1.5, turning a wind-up of 0.3 into 0.2. The timers are divided in place,
    // so this may run only once per punch, after they are set.
    if (h.rennoa_weapon[s] == DAGGER && h.cloud[s] <= 0.0) {
        speed *= usable(h.parameter(match, side, "dagger_speed"));
    }
    if (h.focus[s] > 0.0) {
        speed *= usable(h.parameter(match, side, "focus_attack_speed"));
    }
    DuelFighter& f = match.fighter(side);
    f.cast_left /= speed;
    f.busy /= speed;
}

void RennoaRules::gain_martial(ArenaAdepts& h, DuelV2Match& match, int side, double amount) {
    if (!ArenaAdepts::is(match, side, FighterRoster::RENNOA_ID) || !match.fighter(side).alive()) {
        return;  // only the weapon fighter keeps martial points
    }
    const size_t s = ArenaAdepts::slot(side);
    if (h.cloud[s] > 0.0) {
        return;  // the staff state holds them at the top
    }
    // Negative gains count as zero and the excess is cut off: if the maximum were 100, 90 plus 25
    // would store 100 and start cloud at once.
    h.martial[s] = std::min(ArenaAdepts::MARTIAL_MAX, h.martial[s] + non_negative(amount));
    if (h.martial[s] >= ArenaAdepts::MARTIAL_MAX) {
        h.cloud[s] = non_negative(h.parameter(match, side, "cloud_duration"));
        const Vec2 at_fighter = match.fighter(side).pos;
        h.effect(match, side, "cloud", at_fighter, at_fighter, CLOUD_RADIUS, CLOUD_LIFE);
    }
}

std::string RennoaRules::attack_name(const ArenaAdepts& h, int side) {
    const size_t s = ArenaAdepts::slot(side);
    // Checked in the same order as damage_factor, so the name shown agrees with the factor in
    // force.
    if (h.cloud[s] > 0.0) {
        return "流棍三节击";
    }
    return h.rennoa_weapon[s] == POLEARM  ? "长柄横击"
           : h.rennoa_weapon[s] == DAGGER ? "短刀连斩"
                                          : "徒手连拳";
}
