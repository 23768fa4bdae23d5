/*
 * Resolves the fighter's casts and passes the drawn blade's properties on to hits, damage and
 * punch timing. The blade, the stowed flag, the chain mode and the wounds are kept per side in
 * ArenaAdepts. release strikes or starts guided moves, while on_hit leaves the blade's mark,
 * either cancelling the enemy's technique or starting a wound. Wounds are stored under the
 * victim's side, and hold_wound turns that timer into healing and cost multipliers.
 */
#include "fighters/adepts/KadrelRules.h"

#include <algorithm>

#include "arena/ArenaMatch.h"
#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"

namespace {

using duel_math::direction_or;
using duel_math::non_negative;
using duel_math::one_of;
using K = AdeptKeys;

bool kadrel(const DuelMatch& match, int side) {
    return ArenaAdepts::is(match, side, FighterRoster::KADREL_ID);
}

}  // namespace

bool KadrelRules::owns(std::string_view key) {
    return one_of(key, {K::KADREL_WEAPON, K::KADREL_AMBUSH, K::KADREL_BREAK, K::KADREL_CHAIN});
}

void KadrelRules::release(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view key,
                          const DuelTechniqueData& technique) {
    const size_t s = ArenaAdepts::slot(side);
    const int enemy = 1 - side;
    const DuelFighter& f = match.fighter(side);
    const Vec2 p = f.pos;
    const Vec2 d = f.cast_direction;
    const double range = non_negative(technique.cast_range);
    const double amount = f.definition.base_attack() * technique.power;
    const std::string source = match.cast_token(side);
    // The strike uses the position and direction read at the start of release, before any move
    // begins.
    const auto strike = [&] {
        return h.swing(match, side, key, p, d, range, non_negative(technique.hit_radius), amount, source);
    };
    if (key == K::KADREL_WEAPON) {
        h.stowed[s] = false;
        // The index flips between 0 and 1. Using this key with the weapon stowed therefore draws
        // the other blade, not the one put away.
        h.weapon[s] = 1 - h.weapon[s];
        h.weapon_switch(match, side);
    } else if (key == K::KADREL_AMBUSH) {
        const double bodies = f.definition.radius + match.fighter(enemy).definition.radius;
        // With range 600, a target 500 away, radii of 30 each and a margin of 20, the dash covers
        // 420. A target closer than bodies and margin gives zero, not a dash backwards.
        const double length =
            std::min(range, std::max(0.0, p.distance_to(f.cast_target) - bodies - AMBUSH_MARGIN));
        h.begin_move(match, side, key, p + d * length, AMBUSH_SECONDS);
    } else if (key == K::KADREL_BREAK) {
        // Only a strike that dealt damage stops the enemy; the hop back follows either way.
        if (strike() > 0.0) {
            h.stop_actor(match, enemy, h.parameter(match, side, "interrupt_seconds"));
        }
        h.begin_move(match, side, key, p - d * h.parameter(match, side, "retreat_distance"), RETREAT_SECONDS,
                     false);
    } else if (key == K::KADREL_CHAIN) {
        const int mode = h.chain_mode[s];
        if (mode == NULLIFY && h.weapon[s] == NULLIFYING_BLADE) {
            h.dispel_line(match, side, p, p + d * range, non_negative(technique.hit_radius));
        }
        if (strike() <= 0.0 || match.ended) {
            return;
        }
        // The enemy's position is read after the strike, which may have moved it. With the fighter
        // at 0 and the enemy at 500, pulling itself ends at 320, while pulling the enemy puts it
        // at 180 at once.
        const Vec2 there = match.fighter(enemy).pos;
        if (mode == PULL_SELF) {
            const Vec2 back = direction_or(there, match.fighter(side).pos, -d);
            h.begin_move(match, side, key, there + back * CHAIN_GAP, CHAIN_PULL_SECONDS, false);
        } else if (mode == PULL_ENEMY) {
            h.stop_actor(match, enemy, h.parameter(match, side, "interrupt_seconds"));
            const Vec2 self = match.fighter(side).pos;
            const Vec2 toward = direction_or(self, there, d);
            DuelFighter& pulled = match.fighter(enemy);
            pulled.pos = ArenaAdepts::inside(match, self + toward * CHAIN_GAP, pulled.definition.radius);
        }
    }
}

void KadrelRules::on_hit(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view kind) {
    const size_t s = ArenaAdepts::slot(side);
    if (h.stowed[s]) {
        return;
    }
    // Chain hits leave a mark only in the nullifying mode; in the pulling modes the chain just
    // moves someone.
    const bool marking = one_of(kind, {DamageKind::BODY, K::KADREL_AMBUSH, K::KADREL_BREAK}) ||
                         (kind == K::KADREL_CHAIN && h.chain_mode[s] == NULLIFY);
    if (!marking) {
        return;
    }
    const int enemy = 1 - side;
    if (h.weapon[s] == NULLIFYING_BLADE) {
        h.cancel_technique(match, enemy);
        return;
    }
    // A new wound replaces the time left, so repeated hits refresh it and do not add up. Calling
    // hold_wound right after makes the multipliers apply without waiting for a later call.
    h.wounds[ArenaAdepts::slot(enemy)] = non_negative(h.parameter(match, side, "soul_duration"));
    hold_wound(h, match, enemy);
}

// The normal values are written back here as well, so it has to run again after the timer reaches
// zero, or the victim keeps the wounded multipliers.
void KadrelRules::hold_wound(const ArenaAdepts& h, DuelV2Match& match, int side) {
    if (!kadrel(match, 1 - side)) {
        return;
    }
    DuelFighter& f = match.fighter(side);
    const bool wounded = h.wounds[ArenaAdepts::slot(side)] > 0.0;
    f.health.healing_multiplier = wounded ? WOUNDED_HEALING : 1.0;
    f.rct_cost_multiplier = wounded ? WOUNDED_RCT_COST : 1.0;
}

double KadrelRules::damage_factor(const ArenaAdepts& h, const DuelV2Match& match, int side,
                                  std::string_view kind) {
    const size_t s = ArenaAdepts::slot(side);
    if (h.stowed[s] || !(kind == DamageKind::BODY || kind.starts_with("kadrel_"))) {
        return 1.0;
    }
    return h.parameter(match, side, h.weapon[s] == NULLIFYING_BLADE ? "inverted_damage" : "soul_damage");
}

// The remaining times are scaled in place, so a second call for the same punch would scale them
// twice. A timing of 0.8 turns 0.4 into 0.32.
void KadrelRules::punch_started(const ArenaAdepts& h, DuelV2Match& match, int side) {
    const size_t s = ArenaAdepts::slot(side);
    if (h.stowed[s]) {
        return;
    }
    const double timing = non_negative(
        h.parameter(match, side, h.weapon[s] == NULLIFYING_BLADE ? "inverted_timing" : "soul_timing"));
    DuelFighter& f = match.fighter(side);
    f.cast_left *= timing;
    f.busy *= timing;
}

// False means nothing changed. The blade index is left alone, so drawing again brings back the
// same blade.
bool KadrelRules::toggle_stow(ArenaAdepts& h, DuelV2Match& match, int side) {
    const ArenaMatch* arena = ArenaAdepts::arena_of(match);
    if (!kadrel(match, side) || arena == nullptr || !arena->available(side, K::KADREL_WEAPON)) {
        return false;
    }
    const size_t s = ArenaAdepts::slot(side);
    h.stowed[s] = !h.stowed[s];
    h.weapon_switch(match, side);
    // Set after weapon_switch, so this value stands whatever that call left in busy.
    match.fighter(side).busy = STOW_BUSY;
    return true;
}

std::string KadrelRules::attack_name(const ArenaAdepts& h, int side) {
    const size_t s = ArenaAdepts::slot(side);
    if (h.stowed[s]) {
        return "徒手重拳";
    }
    return h.weapon[s] == NULLIFYING_BLADE ? "断术匕刺击" : "斩灵刃斩击";
}
