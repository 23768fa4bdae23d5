/*
 * Answers the match's questions for the specialist fighters and keeps their per-side state. Calls
 * that concern one fighter first check the side, then compare the fighter's definition id, and
 * anyone else gets an empty or neutral answer. Hits on the prequel fighter are handed on to
 * `prequel`, which also supplies the third of its keys. The domain cut is dealt in one method and
 * recognised as a sure hit in another, tied together by the `DOMAIN_CUT` kind.
 */
#include "fighters/specialists/ArenaSpecialists.h"

#include <algorithm>
#include <cmath>

#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"

namespace {

// Checked before a side is used as an index, since the per-side arrays hold two entries and `1 -
// side` names the enemy only for 0 and 1.
bool valid_side(int side) {
    return side == 0 || side == 1;
}

}  // namespace

std::vector<std::string> ArenaSpecialists::keys(const DuelV2Match& match, int side) const {
    if (!serves(match, side)) {
        return {};
    }
    const std::string& id = match.fighter(side).definition.id;
    // The prequel fighter has no row in `LOADOUTS`, because its third key depends on the side's
    // copied speech; without this branch the lookup below would find nothing for it.
    if (id == FighterRoster::LIOREN_PREQUEL_ID) {
        return {std::string(SpecialistKeys::PREQUEL_FOLLOW), std::string(SpecialistKeys::PREQUEL_GUARD),
                std::string(prequel.speech_key(side)), std::string(SpecialistKeys::PREQUEL_LOVE)};
    }
    const std::optional<Loadout::Keys> row = Loadout::find(SpecialistKeys::LOADOUTS, id);
    return row ? std::vector<std::string>(row->begin(), row->end()) : std::vector<std::string>{};
}

std::optional<double> ArenaSpecialists::receive(DuelV2Match& match, int victim, double amount) {
    if (!valid_side(victim) || match.fighter(victim).definition.id != FighterRoster::LIOREN_PREQUEL_ID) {
        return std::nullopt;
    }
    return prequel.receive(match, *this, victim, amount);
}

std::vector<ArenaUnit*> ArenaSpecialists::targets(DuelV2Match& /*match*/, int side) {
    std::vector<ArenaUnit*> units;
    if (valid_side(side)) {
        // `side` is the one asking, so side 0 is given the unit stored at index 1. The pointer
        // refers into `sevras` and is good only while that unit stays in place.
        std::optional<CompanionUnit>& unit = sevras[static_cast<size_t>(1 - side)];
        if (unit && unit->alive()) {
            units.push_back(&*unit);
        }
    }
    return units;
}

void ArenaSpecialists::act_in_domain(DuelV2Match& match, int side, double active) {
    if (!valid_side(side) || match.fighter(side).definition.id != FighterRoster::LIOREN_ID ||
        !match.domain_sure_hit_active(side)) {
        return;
    }
    const int enemy = 1 - side;
    const double amount = match.domain_or_default(side).close_tick_damage;
    // The damage is read once before the ticks, while the enemy's position is read inside each
    // one, so the effect follows a moving enemy. With the enemy at (300, 200) it reaches to (400,
    // 200).
    match.run_domain_ticks(side, active, 0.0, [&match, side, enemy, amount] {
        match.damage(side, std::string(DOMAIN_CUT), amount);
        const Vec2 at = match.fighter(enemy).pos;
        match.fx("specialist_lioren_cleave", at, side, DOMAIN_CUT_LIFE, "", DOMAIN_CUT_RADIUS,
                 at + DOMAIN_CUT_REACH);
    });
}

// Matches on the same kind that `act_in_domain` passes to `damage`; if the two differed, the cut
// would lose its sure hit.
bool ArenaSpecialists::sure_hit_carries(const DuelV2Match& match, int attacker, std::string_view kind) const {
    // Its cut is a sure hit: never evaded, never stopped by the barrier.
    return valid_side(attacker) && match.fighter(attacker).definition.id == FighterRoster::LIOREN_ID &&
           kind == DOMAIN_CUT;
}

void ArenaSpecialists::effect(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 target,
                              double radius, double life) const {
    match.fx("specialist_" + std::string(key), origin, side, life, "", radius, target);
}

void ArenaSpecialists::dispel_line(DuelV2Match& /*match*/, int /*side*/, Vec2 /*origin*/, Vec2 /*end*/,
                                   double /*width*/) {}

void ArenaSpecialists::gain_martial(const DuelV2Match& match, int side, double amount) {
    if (!valid_side(side) || match.fighter(side).definition.id != FighterRoster::RENNOA_ID) {
        return;  // only the weapon fighter keeps martial points
    }
    double& points = martial[static_cast<size_t>(side)];
    // A NaN would pass through the clamp and stay in the total, so a non-finite amount counts as
    // 0. From 95, a gain of 10 stops at 100; from 5, a loss of 20 stops at 0.
    points = std::clamp(points + (std::isfinite(amount) ? amount : 0.0), 0.0, MARTIAL_MAX);
}
