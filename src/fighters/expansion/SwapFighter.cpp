/*
 * A trade has two stages: release() opens a timed selection, and choose() closes it by swapping
 * positions with something on the list from targets(). permitted(), ai_pick() and choose() all go
 * by that list, so what is offered and what is accepted follow the same rules. For an AI side both
 * stages run within one release(). tick() ends a selection that runs out or is interrupted, and
 * ages the stones. The state lies in the module, per side.
 */
#include "fighters/expansion/SwapFighter.h"

#include <algorithm>

#include "arena/ArenaMatch.h"
#include "duel/DuelMath.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"

namespace {

using K = ExpansionKeys;
using duel_math::non_negative;

constexpr auto at = ArenaRosterExpansion::slot;

}  // namespace

// The clap is refused while nothing can be traded with, so a selection does not open on an empty
// list.
bool SwapFighter::permitted(const ArenaRosterExpansion& module, const ArenaMatch& match, int side,
                            std::string_view key) {
    if (key == K::BOOGIE) {
        return !targets(module, match, side).empty();
    }
    return key != K::CHEER;  // a passive shown as a button
}

void SwapFighter::release(ArenaRosterExpansion& module, ArenaMatch& match, int side, std::string_view key) {
    const DuelTechniqueData* technique = match.skill_data(side, key);
    if (technique == nullptr) {
        return;
    }
    const size_t s = at(side);
    if (key == K::BOOGIE) {
        // The flag must be set before the AI picks, because choose() refuses when no selection is
        // pending.
        module.swap_pending[s] = true;
        module.swap_left[s] = non_negative(module.parameter(match, side, K::SWAP_SELECTION_SECONDS));
        if (side != match.player_index) {
            _pick_for_ai(module, match, side);
        }
    } else if (key == K::FEINT) {
        module.feint[s] = non_negative(technique->duration);
    } else if (key == K::STONE) {
        const DuelFighter& f = match.fighters[s];
        // The stone goes to the aimed point or to the end of the cast range, whichever is nearer:
        // a range of 600 and an aim 800 away give 600.
        const double reach = std::min(non_negative(technique->cast_range), f.pos.distance_to(f.cast_target));
        ExpansionStone stone;
        // Both sides draw ids from one counter, so a new stone does not take the id of one still
        // lying there.
        stone.id = ++module.stone_serial;
        stone.pos = module.place(match, f.pos + f.cast_direction * reach, STONE_RADIUS);
        stone.life = non_negative(technique->duration);
        module.stones[s].push_back(stone);
        module.effect(match, side, "stone_land", stone.pos, stone.pos, STONE_LAND_RADIUS);
    }
}

// Worked out from the positions as they stand, before place() may shift the fighter in choose().
double SwapFighter::landing_gap(const ArenaMatch& match, int side, const SwapOption& option) {
    // Trading places with the enemy leaves the two as far apart as before;
    // anything else puts the swapper where that thing stands.
    const Vec2 self = match.fighters[at(side)].pos;
    const Vec2 enemy = match.fighters[at(1 - side)].pos;
    return option.kind == SwapOption::Kind::fighter ? self.distance_to(enemy) : option.pos.distance_to(enemy);
}

// On equal gaps the option listed first wins. With an empty list min_element returns the end,
// which becomes an empty result. The option is copied out because the list dies with this call.
std::optional<SwapOption> SwapFighter::ai_pick(const ArenaRosterExpansion& module, const ArenaMatch& match,
                                               int side) {
    const std::vector<SwapOption> options = targets(module, match, side);
    const auto best =
        std::min_element(options.begin(), options.end(), [&](const SwapOption& a, const SwapOption& b) {
            return landing_gap(match, side, a) < landing_gap(match, side, b);
        });
    return best == options.end() ? std::nullopt : std::optional<SwapOption>(*best);
}

// A successful choose() clears the pending flag, so the AI's selection is normally over before
// release() returns.
void SwapFighter::_pick_for_ai(ArenaRosterExpansion& module, ArenaMatch& match, int side) {
    if (const std::optional<SwapOption> pick = ai_pick(module, match, side)) {
        choose(module, match, side, *pick);
    }  // else the selection waits until it runs out
}

// Counts down before testing, so the selection closes in the very step its time reaches zero. A
// stun or void lock closes it early, and no trade is made.
void SwapFighter::tick(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt) {
    const size_t s = at(side);
    if (module.swap_pending[s]) {
        const DuelFighter& f = match.fighters[s];
        module.swap_left[s] = DuelMatch::count_down(module.swap_left[s], dt);
        if (module.swap_left[s] <= 0.0 || f.stun > 0.0 || match.void_locked(side)) {
            module.swap_pending[s] = false;
            module.swap_left[s] = 0.0;
        }
    }
    for (ExpansionStone& stone : module.stones[s]) {
        stone.life -= dt;
    }
    // Removal waits for a second pass, since erasing inside the loop above would upset its
    // iteration.
    std::erase_if(module.stones[s], [](const ExpansionStone& stone) { return stone.life <= 0.0; });
}

// Reach is measured from centre to centre, with no radii added, and its edge counts as within.
// Without data for the clap the list is empty, which also makes permitted() refuse it.
std::vector<SwapOption> SwapFighter::targets(const ArenaRosterExpansion& module, const ArenaMatch& match,
                                             int side) {
    std::vector<SwapOption> options;
    const DuelTechniqueData* clap = match.skill_data(side, K::BOOGIE);
    if (clap == nullptr) {
        return options;
    }
    const Vec2 from = match.fighters[at(side)].pos;
    const double reach = non_negative(clap->cast_range);
    const auto offer = [&](SwapOption option) {
        if (from.distance_to(option.pos) <= reach) {
            options.push_back(option);
        }
    };
    const int enemy = 1 - side;
    // Infinity takes the enemy itself off the list; stones and units stay open to trade.
    if (!match.infinity_active(enemy)) {
        offer(SwapOption{SwapOption::Kind::fighter, enemy, 0, nullptr, match.fighters[at(enemy)].pos});
    }
    // Stones of both sides are offered, so a fighter may trade to one its enemy threw.
    for (int owner = 0; owner < 2; ++owner) {
        for (const ExpansionStone& stone : module.stones[at(owner)]) {
            offer(SwapOption{SwapOption::Kind::stone, owner, stone.id, nullptr, stone.pos});
        }
    }
    // A unit is known by its address alone, so side and stone stay 0 and same() compares equal for
    // it on every listing.
    const auto unit = [&](const ArenaUnit& u) {
        if (u.alive()) {
            offer(SwapOption{SwapOption::Kind::unit, 0, 0, &u, u.pos});
        }
    };
    if (const ShikigamiModule* shadow = match.shadows()) {
        std::for_each(shadow->dogs.begin(), shadow->dogs.end(), unit);
        std::for_each(shadow->rituals.begin(), shadow->rituals.end(), unit);
    }
    for (const std::optional<CompanionUnit>& companion : module.specialists.sevras) {
        if (companion) {
            unit(*companion);
        }
    }
    return options;
}

// Options carry a pointer to const, so the unit that may be changed is looked up again. The wanted
// address is compared, not read. This must walk the same containers as targets(): a unit listed
// there but not found here would stay put while the swapper moves onto it.
ArenaUnit* SwapFighter::_unit(ArenaRosterExpansion& module, ArenaMatch& match, const ArenaUnit* wanted) {
    if (ShikigamiModule* shadow = match.shadows()) {
        for (ArenaUnit& dog : shadow->dogs) {
            if (&dog == wanted) {
                return &dog;
            }
        }
        for (ArenaUnit& ritual : shadow->rituals) {
            if (&ritual == wanted) {
                return &ritual;
            }
        }
    }
    for (std::optional<CompanionUnit>& companion : module.specialists.sevras) {
        if (companion && &*companion == wanted) {
            return &*companion;
        }
    }
    return nullptr;
}

// A refusal changes nothing, so the selection stays pending and another pick can follow until the
// time runs out.
bool SwapFighter::choose(ArenaRosterExpansion& module, ArenaMatch& match, int side,
                         const SwapOption& option) {
    const size_t s = at(side);
    DuelFighter& f = match.fighters[s];
    if (!module.swap_pending[s] || match.void_locked(side) || f.stun > 0.0) {
        return false;
    }
    // Listed afresh because the option may be some steps old: its thing may have moved, died or
    // left the reach since.
    const std::vector<SwapOption> listed = targets(module, match, side);
    const auto found =
        std::find_if(listed.begin(), listed.end(), [&](const SwapOption& o) { return o.same(option); });
    if (found == listed.end()) {
        return false;  // gone, out of reach or behind a barrier since it was offered
    }
    // Kept because f.pos is overwritten next, and the other party has to be sent here.
    const Vec2 old = f.pos;
    const Vec2 target = found->pos;  // where it stands now, not where it stood when offered
    f.pos = target;
    if (found->kind == SwapOption::Kind::fighter) {
        DuelFighter& enemy = match.fighters[at(found->side)];
        enemy.pos = old;
        // Must follow the move, since it sets the origin and aim of a cast under way from the
        // current position. place() then settles the fighter by its own radius.
        stop_motion(module, match, found->side);
        enemy.pos = module.place(match, enemy.pos, enemy.definition.radius);
    } else if (found->kind == SwapOption::Kind::stone) {
        for (ExpansionStone& stone : module.stones[at(found->side)]) {
            if (stone.id == found->stone) {
                stone.pos = old;
            }
        }
    } else if (ArenaUnit* unit = _unit(module, match, found->unit)) {
        unit->pos = old;
        // Otherwise the unit would carry its old motion into its new place.
        unit->velocity = Vec2{};
    }
    stop_motion(module, match, side);
    module.swap_pending[s] = false;
    module.swap_left[s] = 0.0;
    f.pos = module.place(match, f.pos, f.definition.radius);
    module.effect(match, side, "swap", old, f.pos, SWAP_EFFECT_RADIUS);
    // Cheer: a trade made while badly hurt readies a black flash.
    if (f.health.current_hp < module.parameter(match, side, K::CHEER_HEALTH_RATIO) * f.health.max_hp) {
        // The comparison is strict: with a ratio of 0.3 and 1000 full health, 299 readies the
        // flash and 300 does not.
        f.flash_ready = non_negative(module.parameter(match, side, K::CHEER_WINDOW));
        match.fx("notice", f.pos, side, CHEER_NOTICE_LIFE, CHEER_NOTICE, 0.0);
    }
    return true;
}

// Ends whatever would move the fighter off its new place. A lunge left running would drag it back,
// since tick_lunge() sets the position from the lunge's stored origin and destination.
void SwapFighter::stop_motion(ArenaRosterExpansion& module, ArenaMatch& match, int side) {
    const size_t s = at(side);
    DuelFighter& f = match.fighters[s];
    match.cancel_dash(side);
    module.specialists.moves[s].reset();
    module.lunges[s].reset();
    f.velocity = Vec2{};
    f.buffered_cast.reset();
    f.buffer_left = 0.0;
    f.line_locked = true;
    if (!f.cast_kind.empty()) {
        // A cast under way now leaves from where the fighter stands.
        f.cast_origin = f.pos;
        const Vec2 direction = f.pos.direction_to(f.cast_target);
        // A fighter standing right on its target gets no direction from it, so the cast keeps the
        // one it had.
        if (!direction.is_zero()) {
            f.cast_direction = direction;
        }
    }
}

// Distance sets the choice: below 330 a feint, if none is active; above 450 a trade or a stone; in
// between nothing.
std::vector<std::string_view> SwapFighter::ai_candidates(const ArenaRosterExpansion& module,
                                                         const ArenaMatch& match, int side) {
    const size_t s = at(side);
    const double distance = match.fighters[s].pos.distance_to(match.fighters[at(1 - side)].pos);
    if (distance < AI_FEINT_DISTANCE && module.feint[s] <= 0.0) {
        return {K::FEINT};
    }
    if (distance > AI_SWAP_DISTANCE) {
        // A clap is worth it only when a trade lands the fighter nearer the
        // enemy; else it throws a stone by the enemy to trade to next.
        const std::optional<SwapOption> pick = ai_pick(module, match, side);
        // At a distance of 700, a stone 500 from the enemy passes (500 < 550) and one 600 away
        // does not. Trading with the enemy itself leaves the gap as it was, so it cannot pass.
        if (pick && landing_gap(match, side, *pick) < distance - AI_SWAP_GAIN) {
            return {K::BOOGIE, K::STONE};
        }
        return {K::STONE};
    }
    return {};
}
