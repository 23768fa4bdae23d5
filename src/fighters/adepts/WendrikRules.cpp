/*
 * Works on state that ArenaAdepts keeps by side: the burden in throat, the wait in throat_delay
 * and the lock immunity in speech_immunity. A speech is weighed by permitted, and on_cast then
 * adds the same load to the burden. release sends the swing out, and lock stops the enemy after a
 * hit. recover drains the burden step by step once the wait has run out.
 */
#include "fighters/adepts/WendrikRules.h"

#include <algorithm>
#include <string>

#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"

namespace {

using duel_math::contains;
using duel_math::non_negative;
using K = AdeptKeys;

// The lock length each speech key reads from its caster.
std::string_view lock_number(std::string_view key) {
    if (key == K::SPEECH_STOP) {
        return "stop_duration";
    }
    // Keys other than the stop and blast speeches read the crush length.
    return key == K::SPEECH_BLAST ? "blast_duration" : "crush_duration";
}

}  // namespace

double WendrikRules::load(const ArenaAdepts& h, const DuelV2Match& match, int side, std::string_view key) {
    if (side != 0 && side != 1) {
        return 0.0;
    }
    const double own = match.fighter(side).max_energy;
    const double theirs = match.fighter(1 - side).max_energy;
    double ratio = 0.0;
    if (own > 0.0) {
        // The enemy's maximum energy counts here, not what is left of it. With 100 against 300 the
        // ratio 3.0 is cut to 2.5, so a base load of 20 costs 50.
        ratio = std::clamp(theirs / own, LOAD_RATIO_MIN, LOAD_RATIO_MAX);
    } else {
        ratio = theirs > 0.0 ? LOAD_RATIO_MAX : LOAD_RATIO_MIN;
    }
    return h.parameter(match, side, std::string(key) + "_load") * ratio;
}

bool WendrikRules::permitted(const ArenaAdepts& h, const DuelV2Match& match, int side, std::string_view key) {
    const size_t s = ArenaAdepts::slot(side);
    if (key == K::THROAT_MEDICINE) {
        return h.throat[s] > 0.0;
    }
    // The tolerance lets a load that fills the throat exactly to its maximum pass despite
    // rounding.
    return h.throat[s] + load(h, match, side, key) <=
           h.parameter(match, side, "throat_max") + DuelMatch::SUM_TOLERANCE;
}

void WendrikRules::on_cast(ArenaAdepts& h, const DuelV2Match& match, int side, std::string_view key) {
    const size_t s = ArenaAdepts::slot(side);
    h.throat[s] += load(h, match, side, key);
    h.throat_delay[s] = non_negative(h.parameter(match, side, "throat_delay"));
}

void WendrikRules::release(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view key,
                           const DuelTechniqueData& technique) {
    const size_t s = ArenaAdepts::slot(side);
    if (key == K::THROAT_MEDICINE) {
        // Relief greater than the burden empties it and leaves no credit.
        h.throat[s] = std::max(0.0, h.throat[s] - h.parameter(match, side, "throat_relief"));
        return;
    }
    const DuelFighter& f = match.fighter(side);
    h.swing(match, side, key, f.pos, f.cast_direction, non_negative(technique.cast_range),
            non_negative(technique.hit_radius), f.definition.base_attack() * technique.power,
            match.cast_token(side));
}

void WendrikRules::lock(ArenaAdepts& h, DuelV2Match& match, int caster, std::string_view key) {
    if (!contains(ArenaAdepts::SPEECH, key)) {
        return;
    }
    const int victim = 1 - caster;
    const size_t v = ArenaAdepts::slot(victim);
    const Vec2 there = match.fighter(victim).pos;
    if (h.speech_immunity[v] > 0.0) {
        h.effect(match, caster, "speech_resist", there, there, RESIST_RADIUS, ArenaAdepts::EFFECT_LIFE);
        return;
    }
    double duration = non_negative(h.parameter(match, caster, lock_number(key)));
    if (match.fighter(victim).guard) {
        duration *= 0.5;
    }
    h.stop_actor(match, victim, duration);
    // The immunity includes the lock itself. A 2 second lock on a guarding victim becomes 1, and
    // with an immunity of 3 the clock is set to 4.
    h.speech_immunity[v] = non_negative(h.parameter(match, caster, "speech_immunity")) + duration;
    h.effect(match, caster, "speech_lock", there, there, LOCK_RADIUS, duration);
}

void WendrikRules::recover(ArenaAdepts& h, const DuelMatch& match, int side, double dt) {
    const size_t s = ArenaAdepts::slot(side);
    if (!ArenaAdepts::is(match, side, FighterRoster::WENDRIK_ID) || h.throat_delay[s] > 0.0) {
        return;
    }
    h.throat[s] = std::max(0.0, h.throat[s] - non_negative(h.parameter(match, side, "throat_recovery")) * dt);
}
