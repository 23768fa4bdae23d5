/*
 * Runs the fighter's summon, beam, cleave, healing, follow-up claw and the swords of its domain.
 * on_cast records the circumstances in which a cast began, and release uses them later to choose
 * or refuse the effect, so on_cast must come first. The companion itself sits in the shared slot
 * of ArenaAdepts, where full checks whether it is still there and living. on_hit only schedules a
 * follow-up; tick lands it, and also refills the swords and picks them up. When the companion
 * leaves, sevra_ended starts the cooldown that the summon held back.
 */
#include "fighters/adepts/LiorenMechanics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/ArenaMatch.h"
#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"

namespace {

using duel_math::non_negative;
using duel_math::one_of;
using K = AdeptKeys;

// The effects it posts: kind "specialist_" + key, radius, life.
constexpr double SUMMON_FX_RADIUS = 200.0;
constexpr double SUMMON_FX_LIFE = 0.6;
constexpr double BEAM_FX_LIFE = 0.5;
constexpr double CLEAVE_FX_RADIUS = 100.0;
constexpr double CLEAVE_FX_LIFE = 0.3;
constexpr double PARTIAL_FX_RADIUS = 130.0;
constexpr double PARTIAL_FX_EXTRA_LIFE = 0.2;  // the follow-up's sign outlasts its landing
constexpr double PICKUP_FX_RADIUS = 100.0;
constexpr double PICKUP_FX_LIFE = 0.3;
constexpr double NOTICE_LIFE = 0.7;

bool mine(const DuelMatch& match, int side) {
    return ArenaAdepts::is(match, side, FighterRoster::LIOREN_ID);
}

// A missing technique reads as zero and a negative field is raised to zero, so callers can use the
// result as a length or a time without testing for null.
double number_of(const DuelTechniqueData* technique, double DuelTechniqueData::*field) {
    return technique ? non_negative(technique->*field) : 0.0;
}

// The fighter's own technique of the key, without the arena's remaps.
const DuelTechniqueData* own(const DuelV2Match& match, int side, std::string_view key) {
    // Naming the class in the call bars virtual dispatch, so an override in a derived match class
    // is passed over.
    return match.DuelV2Match::skill_data(side, key);
}

}  // namespace

// The side is checked before it is used to pick a slot, so an index outside 0 and 1 simply gives
// false.
bool LiorenMechanics::full(const ArenaAdepts& specialists, int side) const {
    if (side != 0 && side != 1) {
        return false;
    }
    const std::optional<CompanionUnit>& unit = specialists.sevras[ArenaAdepts::slot(side)];
    return unit && unit->hp > 0.0 && unit->life > 0.0;
}

// ---------------------------------------------------------------------------
// Casting

bool LiorenMechanics::permitted(const DuelV2Match& match, const ArenaAdepts& specialists, int side,
                                std::string_view key) const {
    const size_t s = ArenaAdepts::slot(side);
    const DuelFighter& f = match.fighter(side);
    if (key == K::LIOREN_SLASH) {
        // The slash needs a living companion or, inside an open domain, a sword in hand.
        return full(specialists, side) || (f.domain > 0.0 && held_sword[s]);
    }
    // A domain already open, or a lock still running, refuses another one.
    if (key == K::DOMAIN) {
        return !(f.domain > 0.0) && f.domain_lock <= 0.0;
    }
    return true;  // the call is always there: a summon, or the beam while the companion is out
}

// What is noted here is the state at the start of the cast. By the time of release the companion
// may have left or the domain may have closed.
void LiorenMechanics::on_cast(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view key) {
    const size_t s = ArenaAdepts::slot(side);
    if (key == K::SEVRA_CALL) {
        full_cast[s] = full(specialists, side);
    } else if (key == K::LIOREN_SLASH) {
        sword_cast[s] = match.fighter(side).domain > 0.0 && held_sword[s];
        if (sword_cast[s]) {
            held_sword[s] = false;  // spent as the cut begins, whatever follows
        }
    }
}

void LiorenMechanics::release(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view key) {
    if (!mine(match, side)) {
        return;
    }
    const size_t s = ArenaAdepts::slot(side);
    if (key == K::SEVRA_CALL) {
        // The branch follows the state at the start of the cast. A cast begun as a beam therefore
        // does not turn into a new summon if the companion vanishes during the wind-up; it does
        // nothing.
        if (!full_cast[s]) {
            _summon(match, specialists, side);
        } else if (full(specialists, side)) {
            _beam(match, specialists, side);
        }  // else the companion left during the wind-up
    } else if (key == K::LIOREN_SLASH) {
        // A companion present now is enough, even if the cast began without one. Otherwise the
        // cast must have spent a sword and the domain must still be open; a domain that closed in
        // between loses both the sword and the cut.
        if (full(specialists, side) || (sword_cast[s] && match.fighter(side).domain > 0.0)) {
            _cleave(match, side);
        }
    } else if (key == K::DOMAIN) {
        if (ArenaMatch* arena = ArenaAdepts::arena_of(match)) {
            arena->_open_domain(side);
        }
    } else if (key == K::LIOREN_REVERSE) {
        _reverse(match, side);
    }
}

void LiorenMechanics::_summon(DuelV2Match& match, ArenaAdepts& specialists, int side) {
    DuelFighter& f = match.fighter(side);
    const double health = specialists.parameter(match, side, "sevra_health");
    CompanionUnit unit;
    unit.owner = side;
    unit.pos = ArenaAdepts::inside(match, f.pos + SUMMON_OFFSET, UNIT_RADIUS);
    unit.hp = health;
    unit.max_hp = health;
    // The lifetime comes from the technique's duration. If that reads as zero, the companion is
    // removed on its first step.
    unit.life = number_of(own(match, side, K::SEVRA_CALL), &DuelTechniqueData::duration);
    unit.wait = SUMMON_WAIT;
    unit.token = specialists.token(side);
    // The finished unit is stored in the side's slot and replaces whatever was there.
    specialists.sevras[ArenaAdepts::slot(side)] = unit;
    // Its cooldown waits for the companion to leave.
    match.cooldowns[ArenaAdepts::slot(side)][std::string(K::SEVRA_CALL)] = 0.0;
    f.add_energy(specialists.parameter(match, side, "sevra_energy_restore"));
    specialists.effect(match, side, "sevra_call", f.pos, f.pos, SUMMON_FX_RADIUS, SUMMON_FX_LIFE);
}

// The beam leaves from the fighter, not from the companion. Without technique data its range,
// width and amount are all zero.
void LiorenMechanics::_beam(DuelV2Match& match, ArenaAdepts& specialists, int side) {
    const DuelFighter& f = match.fighter(side);
    const DuelTechniqueData* beam = own(match, side, K::SEVRA_BEAM);
    const double range = number_of(beam, &DuelTechniqueData::cast_range);
    const double width = number_of(beam, &DuelTechniqueData::hit_radius);
    const Vec2 from = f.pos;
    const Vec2 direction = f.cast_direction;
    specialists.effect(match, side, K::SEVRA_BEAM, from, from + direction * range, width, BEAM_FX_LIFE);
    const double amount = f.definition.base_attack() * (beam ? beam->power : 0.0);
    specialists.swing(match, side, K::SEVRA_BEAM, from, direction, range, width, amount,
                      match.cast_token(side));
}

void LiorenMechanics::_cleave(DuelV2Match& match, int side) {
    const DuelFighter& f = match.fighter(side);
    const DuelTechniqueData* slash = own(match, side, K::LIOREN_SLASH);
    const double range = number_of(slash, &DuelTechniqueData::cast_range);
    const double width = number_of(slash, &DuelTechniqueData::hit_radius);
    const double push = number_of(slash, &DuelTechniqueData::knockback);
    const double amount = f.definition.base_attack() * (slash ? slash->power : 0.0);
    const Vec2 from = f.pos;
    const Vec2 direction = f.cast_direction;
    const Vec2 end = from + direction * range;
    match.fx("specialist_lioren_cleave", from, side, CLEAVE_FX_LIFE, "", CLEAVE_FX_RADIUS, end);
    const DuelFighter& enemy = match.fighter(1 - side);
    const Vec2 toward = from.direction_to(enemy.pos);
    // An enemy right on top of the fighter is in front of it.
    const bool ahead = toward.is_zero() || direction.dot(toward) >= CLEAVE_CONE;
    // The enemy is tested by angle and by distance to the edge of its body: a range of 300 and a
    // radius of 30 reach it up to 330 away.
    if (ahead && from.distance_to(enemy.pos) <= range + enemy.definition.radius) {
        DamageExtras extra;
        extra.evade_id = match.cast_token(side);
        extra.defense_ignore = f.definition.passive("copy_defense_ignore");
        match.damage(side, std::string(K::LIOREN_SLASH), amount, push, extra);
    }
    ArenaMatch* arena = ArenaAdepts::arena_of(match);
    ShikigamiModule* shadow = arena ? arena->shadows() : nullptr;
    // Units are struck only where the arena has a shadow module, and not once the hit on the enemy
    // has ended the match.
    if (shadow == nullptr || match.ended) {
        return;
    }
    for (ArenaUnit* unit : arena->enemy_units(side)) {
        // Units are measured against the line of the cut, not the cone used for the enemy. One
        // beside the line can be missed at a distance where the enemy would be hit.
        if (duel_math::segment_point_distance(from, end, unit->pos) < width + ArenaUnit::UNIT_REACH) {
            shadow->hurt_unit(match, *unit, side, K::LIOREN_SLASH, amount, push, from);
        }
    }
}

void LiorenMechanics::_reverse(DuelV2Match& match, int side) {
    DuelFighter& f = match.fighter(side);
    // The notice shows what heal returned, rounded to a whole number, not the amount asked for. A
    // ratio of 0.3 on a maximum of 1000 asks for 300.
    const double restored = f.health.heal(f.health.max_hp * f.definition.passive("heal_ratio"));
    const std::string text = "反转 +" + std::to_string(static_cast<long long>(std::llround(restored)));
    match.fx("notice", f.pos, side, NOTICE_LIFE, text, 0.0);
}

// ---------------------------------------------------------------------------
// Hits

void LiorenMechanics::on_hit(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view kind) {
    const size_t s = ArenaAdepts::slot(side);
    // Only body blows and black flashes count, and only while the follow-up's own cooldown is
    // over.
    if (!mine(match, side) || !one_of(kind, {DamageKind::BODY, DamageKind::BLACK_FLASH}) ||
        followup_ready[s] > 0.0) {
        return;
    }
    const ArenaMatch* arena = ArenaAdepts::arena_of(match);
    const ArenaRosterExpansion* expanded = arena ? arena->expansion() : nullptr;
    if (expanded == nullptr || expanded->current_combo[s] != FOLLOWUP_STAGE) {
        return;  // only the third blow of the combo calls it
    }
    // The cooldown starts when the follow-up is called, not when it lands, so a claw that misses
    // costs just as much.
    followup_ready[s] = non_negative(specialists.parameter(match, side, "sevra_followup_cooldown"));
    const Vec2 enemy = match.fighter(1 - side).pos;
    const double delay = non_negative(specialists.parameter(match, side, "sevra_followup_delay"));
    // The enemy's present position is stored as the spot to strike and is not updated later, so
    // the enemy can escape by moving during the delay.
    followups[s] = Followup{enemy, delay, specialists.token(side)};
    specialists.effect(match, side, "sevra_partial", enemy + FOLLOWUP_FROM, enemy, PARTIAL_FX_RADIUS,
                       delay + PARTIAL_FX_EXTRA_LIFE);
}

// ---------------------------------------------------------------------------
// The domain's swords

void LiorenMechanics::open_domain(DuelV2Match& match, int side) {
    // For the owner, swords and a held sword left from an earlier domain are dropped before the
    // new set is laid out.
    if (!mine(match, side)) {
        return;
    }
    const size_t s = ArenaAdepts::slot(side);
    swords[s].clear();
    held_sword[s] = false;
    // Zero makes the next step inside the domain top up the swords again and start the respawn
    // interval from there.
    sword_wait[s] = 0.0;
    spawn_swords(match, side);
}

void LiorenMechanics::spawn_swords(DuelV2Match& match, int side) {
    const size_t s = ArenaAdepts::slot(side);
    const Vec2 center = match.fighter(side).pos;
    // This fills up to the maximum and keeps the swords already lying there. With two of them
    // missing, exactly two are added around where the fighter stands now.
    while (swords[s].size() < static_cast<size_t>(MAX_SWORDS)) {
        const double angle = match.rng.randf_range(0.0, 2.0 * std::numbers::pi);
        const double distance = match.rng.randf_range(SWORD_NEAR, SWORD_FAR);
        // Swords that would fall outside the arena are brought inside by their own radius, so near
        // a wall they can lie closer than SWORD_NEAR.
        swords[s].push_back(
            ArenaAdepts::inside(match, center + Vec2::from_angle(angle) * distance, SWORD_RADIUS));
    }
}

// ---------------------------------------------------------------------------
// The step

void LiorenMechanics::tick(DuelV2Match& match, ArenaAdepts& specialists, double dt) {
    // The end of the match is checked before each side, because a follow-up landing for the first
    // side can finish it.
    for (int side = 0; side < 2 && !match.ended; ++side) {
        if (mine(match, side)) {
            _tick_side(match, specialists, side, dt);
        }
    }
}

void LiorenMechanics::_tick_side(DuelV2Match& match, ArenaAdepts& specialists, int side, double dt) {
    const size_t s = ArenaAdepts::slot(side);
    DuelFighter& f = match.fighter(side);
    followup_ready[s] = DuelMatch::count_down(followup_ready[s], dt);
    if (full(specialists, side)) {
        // The regeneration is a rate per second: 6 with a step of 0.05 adds 0.3.
        f.add_energy(specialists.parameter(match, side, "sevra_energy_regen") * dt);
    }
    if (followups[s]) {
        followups[s]->left -= dt;
        // The tolerance lets a delay made of many small steps finish on the intended step despite
        // rounding.
        if (followups[s]->left <= DuelMatch::SUM_TOLERANCE) {
            _land_followup(match, side);
            if (match.ended) {
                return;
            }
        }
    }
    // Written as a negation, so a domain time that is not a number also counts as closed.
    if (!(f.domain > 0.0)) {
        swords[s].clear();  // the swords are the domain's
        held_sword[s] = false;
        return;
    }
    sword_wait[s] -= dt;
    // The interval restarts from its full length, so time overrun is not carried into the next
    // one. The refill happens even while a sword is held.
    if (sword_wait[s] <= DuelMatch::SUM_TOLERANCE) {
        sword_wait[s] = non_negative(specialists.parameter(match, side, "sword_respawn"));
        spawn_swords(match, side);
    }
    // One sword can be held at a time. The check on the cast matters because on_cast has already
    // cleared the flag, and a sword lying nearby would otherwise be picked up in the middle of the
    // cut.
    if (held_sword[s] || f.cast_kind == K::LIOREN_SLASH) {
        return;
    }
    const double reach = f.definition.radius + SWORD_REACH;
    // The first sword in the list within reach is taken, which need not be the nearest, and one
    // step picks up one sword at most.
    const auto found = std::find_if(swords[s].begin(), swords[s].end(),
                                    [&](Vec2 sword) { return sword.distance_to(f.pos) < reach; });
    if (found != swords[s].end()) {
        swords[s].erase(found);
        held_sword[s] = true;
        specialists.effect(match, side, "sword_pickup", f.pos, f.pos, PICKUP_FX_RADIUS, PICKUP_FX_LIFE);
    }
}

void LiorenMechanics::_land_followup(DuelV2Match& match, int side) {
    const size_t s = ArenaAdepts::slot(side);
    // The follow-up is copied and its slot emptied before any damage, so it cannot land twice and
    // the copy stays valid through the damage call.
    const Followup due = *followups[s];
    followups[s].reset();
    const DuelFighter& f = match.fighter(side);
    const DuelFighter& enemy = match.fighter(1 - side);
    // A fallen fighter's follow-up is dropped. The distance is taken from the stored spot to the
    // enemy's present place, with its body radius added to the reach.
    if (!f.alive() || enemy.pos.distance_to(due.pos) > FOLLOWUP_REACH + enemy.definition.radius) {
        return;  // the enemy has moved off the spot
    }
    DamageExtras extra;
    extra.evade_id = due.token;
    // The push is reckoned from where the claw came from, not from the fighter's own position.
    extra.knockback_origin = due.pos + FOLLOWUP_FROM;
    match.damage(side, std::string(K::SEVRA_FOLLOWUP),
                 f.definition.base_attack() * f.definition.passive("sevra_followup_power"), FOLLOWUP_PUSH,
                 extra);
}

// CompanionUnitRules calls this when it removes the unit. Since _summon set the cooldown to zero,
// the call key stayed usable for the beam until now.
void LiorenMechanics::sevra_ended(DuelV2Match& match, int side) {
    if (!mine(match, side)) {
        return;
    }
    // Only now does the summon start cooling down.
    match.cooldowns[ArenaAdepts::slot(side)][std::string(K::SEVRA_CALL)] =
        number_of(own(match, side, K::SEVRA_CALL), &DuelTechniqueData::cooldown);
}
