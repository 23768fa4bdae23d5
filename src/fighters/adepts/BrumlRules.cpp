/*
 * Turns a fighter's core state into permissions, attacks, multipliers and a second chance at zero
 * health. The current form and the flags of unbroken cores live in ArenaAdepts, indexed by side,
 * and nearly everything here reads or writes them. permitted answers without changing anything,
 * while release switches form or starts the charge that suits the current form. A charge in the
 * sister form leaves a guided move marked as a carry, which carry then advances step by step.
 * Besides casts, drain and revive_core can change the form too, so the factors look it up on each
 * call.
 */
#include "fighters/adepts/BrumlRules.h"

#include <algorithm>
#include <string>

#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"

namespace {

using duel_math::non_negative;
using duel_math::one_of;
using duel_math::segment_point_distance;
using K = AdeptKeys;

bool bruml(const DuelMatch& match, int side) {
    return ArenaAdepts::is(match, side, FighterRoster::BRUML_ID);
}

}  // namespace

bool BrumlRules::owns(std::string_view key) {
    return one_of(key, {K::BRUML_FORM, K::BRUML_BRACE, K::BRUML_CHARGE, K::BRUML_ROAR});
}

bool BrumlRules::permitted(const ArenaAdepts& h, int side, std::string_view key) {
    const size_t s = ArenaAdepts::slot(side);
    const std::array<bool, ArenaAdepts::CORES>& intact = h.cores[s];
    const int form = h.form[s];
    if (key == K::BRUML_ROAR) {
        // The roar needs a form to leave and an unbroken plain core to land on.
        return form != PLAIN && intact[PLAIN];
    }
    // Switching a core off again goes back to the plain core, which must still hold.
    if (key == K::BRUML_FORM) {
        // With cores {false, true, true}, a fighter in GORILLA is refused because switching off
        // would land on the broken plain core, while one in SISTER may still switch over, since
        // PLAIN is not its destination.
        return intact[GORILLA] && (form != GORILLA || intact[PLAIN]);
    }
    return intact[SISTER] && (form != SISTER || intact[PLAIN]);
}

// The form switches do not look at the core flags, so permitted has to be asked first. The form is
// held by reference, so assigning it updates the shared state at once.
void BrumlRules::release(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view key,
                         const DuelTechniqueData& technique) {
    const size_t s = ArenaAdepts::slot(side);
    int& form = h.form[s];
    if (key == K::BRUML_FORM) {
        form = form == GORILLA ? PLAIN : GORILLA;
        return;
    }
    if (key == K::BRUML_BRACE) {
        form = form == SISTER ? PLAIN : SISTER;
        return;
    }
    if (key == K::BRUML_ROAR) {
        form = PLAIN;
        return;
    }
    // Any other key is handled as the charge, and the form at the moment of release, not at the
    // start of the cast, picks its variant.
    const DuelFighter& f = match.fighter(side);
    const Vec2 end = f.pos + f.cast_direction * non_negative(technique.cast_range);
    const double amount = f.definition.base_attack() * technique.power;
    if (form == PLAIN) {
        h.begin_move(match, side, key, end, RUSH_SECONDS);
    } else if (form == GORILLA) {
        const std::string source = match.cast_token(side);
        const double dealt =
            h.swing(match, side, key, f.pos, f.cast_direction, non_negative(technique.cast_range),
                    non_negative(technique.hit_radius), amount, source);
        // The internal blow follows only a swing that dealt damage and did not end the match. It
        // is scaled from the nominal amount, not from what the swing dealt: attack 100, power 1.5
        // and ratio 0.4 ask for 60 more.
        if (dealt > 0.0 && !match.ended) {
            DamageExtras extra;
            extra.ignore_defense = true;
            extra.guarded = false;
            extra.evade_id = source;
            match.damage(side, std::string(K::BRUML_INTERNAL),
                         amount * h.parameter(match, side, "internal_ratio"), 0.0, extra);
        }
    } else {
        h.begin_move(match, side, key, end, CARRY_SECONDS);
        // The carry fields are set only if a move is present after begin_move. A pulse of zero
        // makes the first step after the catch hit at once.
        if (std::optional<GuidedMove>& move = h.moves[s]) {
            move->carry = true;
            move->caught = false;
            move->pulse = 0.0;
        }
    }
}

void BrumlRules::drain(ArenaAdepts& h, DuelV2Match& match, int side, double dt) {
    const size_t s = ArenaAdepts::slot(side);
    if (!bruml(match, side) || h.form[s] == PLAIN) {
        return;
    }
    DuelFighter& f = match.fighter(side);
    const double rate = h.parameter(match, side, h.form[s] == GORILLA ? "gorilla_drain" : "sister_drain");
    // A negative rate counts as zero, so the drain cannot add energy. At rate 8 and a step of 0.05
    // it takes 0.4, and 0.3 left over ends at exactly zero.
    f.energy = std::max(0.0, f.energy - non_negative(rate) * dt);
    // With the plain core broken the form stays as it is, and damage_factor withholds the form's
    // effect while energy is zero.
    if (f.energy <= 0.0 && h.cores[s][PLAIN]) {
        h.form[s] = PLAIN;
    }
}

// Both parts can apply to one hit when two such fighters meet: 1.3 from the attacker and 0.6 from
// the victim multiply to 0.78.
double BrumlRules::damage_factor(const ArenaAdepts& h, const DuelV2Match& match, int attacker) {
    double factor = 1.0;
    const DuelFighter& hitter = match.fighter(attacker);
    if (bruml(match, attacker) && h.form[ArenaAdepts::slot(attacker)] == GORILLA && hitter.energy > 0.0) {
        factor *= h.parameter(match, attacker, "gorilla_damage");
    }
    const int victim = 1 - attacker;
    const DuelFighter& struck = match.fighter(victim);
    if (bruml(match, victim) && h.form[ArenaAdepts::slot(victim)] == SISTER && struck.energy > 0.0) {
        // Facing where it walks, else where it last aimed; a hit from right on top counts as frontal.
        Vec2 facing = struck.move.is_zero() ? struck.cast_direction : struck.move.normalized();
        if (facing.is_zero()) {
            facing = Vec2{1.0, 0.0};
        }
        // The front is the whole half-plane, edge included. Facing (1, 0), an attacker straight to
        // the side gives a dot product of 0 and counts as front; one behind gives a negative
        // value.
        const bool front = facing.dot(struck.pos.direction_to(hitter.pos)) >= 0.0;
        factor *= h.parameter(match, victim, front ? "sister_front" : "sister_back");
    }
    return factor;
}

double BrumlRules::speed_factor(const ArenaAdepts& h, const DuelV2Match& match, int side) {
    return bruml(match, side) && h.form[ArenaAdepts::slot(side)] == GORILLA
               ? h.parameter(match, side, "gorilla_speed")
               : 1.0;
}

// A guided move must exist for the side, because it is dereferenced without a test.
void BrumlRules::carry(ArenaAdepts& h, DuelV2Match& match, int side, Vec2 previous, double dt) {
    GuidedMove& move = *h.moves[ArenaAdepts::slot(side)];
    const int enemy = 1 - side;
    const DuelFighter& f = match.fighter(side);
    DuelFighter& target = match.fighter(enemy);
    if (!move.caught) {
        const double reach = f.definition.radius + target.definition.radius + CARRY_CATCH_MARGIN;
        const bool spared = match.evasion.blocks(move.token, enemy) || match.infinity_active(enemy);
        // The test covers the whole path of this step, so a fast charge cannot jump over the enemy
        // between two positions. A spared enemy leaves caught false and is tested again on the
        // next step.
        move.caught = segment_point_distance(previous, f.pos, target.pos) <= reach && !spared;
        if (!move.caught) {
            return;
        }
    }
    target.pos = ArenaAdepts::inside(match, f.pos + move.direction * CARRY_HOLD, target.definition.radius);
    // The token is copied and the move is not touched again once stop_actor and damage run.
    const std::string token = move.token;
    move.pulse -= dt;
    // With steps of 0.05, the catch pulses at once and sets 0.15, then 0.10 and 0.05 pass and the
    // third step pulses again. The tolerance absorbs rounding left in the repeated subtraction.
    const bool pulse = move.pulse <= DuelMatch::SUM_TOLERANCE;
    if (pulse) {
        move.pulse = CARRY_PULSE;
    }
    h.stop_actor(match, enemy, CARRY_STOP);
    if (!pulse) {
        return;
    }
    const DuelTechniqueData* charge = ArenaAdepts::technique(match, side, K::BRUML_CHARGE);
    DamageExtras extra;
    extra.evade_id = token;
    match.damage(side, std::string(K::BRUML_CHARGE),
                 f.definition.base_attack() * (charge ? charge->power : 0.0) * CARRY_PULSE_SHARE, 0.0, extra);
}

// True means the fighter was brought back; false means nothing was revived, though the last core
// may just have been marked broken.
bool BrumlRules::revive_core(ArenaAdepts& h, DuelV2Match& match, int side) {
    if (!bruml(match, side)) {
        return false;
    }
    DuelFighter& f = match.fighter(side);
    if (f.health.current_hp > 0.0 || !(f.health.max_hp > 0.0)) {
        return false;
    }
    const size_t s = ArenaAdepts::slot(side);
    std::array<bool, ArenaAdepts::CORES>& intact = h.cores[s];
    intact[static_cast<size_t>(std::clamp(h.form[s], 0, ArenaAdepts::CORES - 1))] = false;
    const auto left = std::count(intact.begin(), intact.end(), true);
    if (left == 0) {
        return false;
    }
    // The lowest intact index wins. Falling in GORILLA with all cores whole leaves two and returns
    // in PLAIN with the first heal; falling again leaves one and returns in SISTER with the
    // second.
    h.form[s] = static_cast<int>(std::find(intact.begin(), intact.end(), true) - intact.begin());
    const double share = h.parameter(match, side, left == 2 ? "first_core_heal" : "second_core_heal");
    f.health.current_hp = f.health.max_hp * std::clamp(share, 0.0, 1.0);
    h.stop_actor(match, side, 0.0);
    f.stun = 0.0;
    f.velocity = Vec2{};
    h.effect(match, side, "core_break", f.pos, f.pos, CORE_BREAK_RADIUS, CORE_BREAK_LIFE);
    return true;
}
