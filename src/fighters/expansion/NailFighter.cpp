/*
 * Plants nails in the module's shared list, which holds both sides' nails in planting order, and
 * bursts them again. A nail leaves the list when its number comes round, when the limit pushes it
 * out or when explode spends it. The instant burst runs through the nails within release, while
 * the chain stores a sorted copy that tick_chain works through one nail at a time. Both end in
 * explode, which checks that the nail still stands, so a stored copy may safely be out of date.
 */
#include "fighters/expansion/NailFighter.h"

#include <algorithm>

#include "arena/ArenaMatch.h"
#include "duel/DuelMath.h"
#include "fighters/expansion/ArenaRosterExpansion.h"

namespace {

using K = ExpansionKeys;

constexpr auto at = ArenaRosterExpansion::slot;

}  // namespace

bool NailFighter::permitted(const ArenaRosterExpansion& module, const ArenaMatch& /*match*/, int side,
                            std::string_view key) {
    if (key == K::RESONANCE) {
        return module.links[at(side)] > 0.0;
    }
    if (key == K::HAIRPIN || key == K::HAIRPIN_CHAIN) {
        // While a chain runs, both bursts are refused: a new chain would overwrite the waiting
        // list, and an instant burst would use up the nails it is waiting for.
        return !own(module, side).empty() && module.chain[at(side)].empty();
    }
    return true;
}

void NailFighter::release(ArenaRosterExpansion& module, ArenaMatch& match, int side, std::string_view key,
                          const std::string& token) {
    const DuelFighter& f = match.fighters[at(side)];
    const DuelTechniqueData* technique = match.skill_data(side, key);
    if (technique == nullptr) {
        return;
    }
    const double amount = module.technique_amount(match, side, key);
    if (key == K::NAIL) {
        module.projectile(match, side, key, f.pos, f.cast_direction,
                          duel_math::non_negative(technique->cast_range),
                          duel_math::non_negative(technique->projectile_speed),
                          duel_math::non_negative(technique->hit_radius), amount);
        return;
    }
    if (key == K::RESONANCE) {
        // The link lets it strike wherever the enemy stands; it may have faded during the wind-up.
        if (module.links[at(side)] > 0.0) {
            module.strike(match, side, key, f.pos, duel_math::non_negative(technique->area_radius), amount,
                          token);
        }
        return;
    }
    if (key == K::HAIRPIN) {
        // own returns copies, so explode can erase from the field during the loop. All these
        // bursts share one token, unlike those of a chain.
        for (const ExpansionNail& nail : own(module, side)) {
            if (match.ended) {
                break;
            }
            explode(module, match, nail, key, token);
        }
        return;
    }
    if (key == K::HAIRPIN_CHAIN) {
        // The list is settled here: nails planted later do not join it. Sorting by number can put
        // a newer nail first; nails planted 7th, 8th and 9th have the numbers 7, 8 and 1, and
        // burst as 1, 7, 8.
        std::vector<ExpansionNail> order = own(module, side);
        std::stable_sort(order.begin(), order.end(),
                         [](const ExpansionNail& a, const ExpansionNail& b) { return a.number < b.number; });
        module.chain[at(side)] = std::move(order);
        // No wait before the first nail; the interval applies from the second on.
        module.chain_wait[at(side)] = 0.0;
        module.chain_token[at(side)] = token;
    }
}

void NailFighter::plant(ArenaRosterExpansion& module, ArenaMatch& match, const ExpansionAttack& shot) {
    const int side = shot.owner == 1 ? 1 : 0;
    const int order = ++module.nail_number[at(side)];
    // The 8th nail gets number 8, the 9th number 1 again. The order itself keeps growing, which is
    // what tells two nails of the same number apart.
    const int number = ((order - 1) % NUMBERS) + 1;
    std::vector<ExpansionNail>& field = module.nails;
    // Done before the limit is counted, so a nail that is being replaced does not also push out
    // the oldest.
    std::erase_if(field, [&](const ExpansionNail& n) { return n.owner == side && n.number == number; });
    const double most = module.parameter(match, side, K::MAX_NAILS);
    // Makes room for one more: with a limit of 5 and 5 standing, one goes and the new nail makes 5
    // again. The test for held above zero ensures that there is a nail to find, and ends the loop
    // even if the limit is zero or less.
    for (size_t held = own(module, side).size(); held > 0 && static_cast<double>(held) >= most; --held) {
        // The oldest goes first; the field keeps planting order, so it is the side's first.
        const auto oldest =
            std::find_if(field.begin(), field.end(), [&](const ExpansionNail& n) { return n.owner == side; });
        field.erase(oldest);
    }
    ExpansionNail nail;
    nail.owner = side;
    nail.pos = module.place(match, shot.pos, NAIL_MARGIN);
    nail.number = number;
    nail.order = order;
    // Adding at the end keeps the planting order that the search for the oldest relies on.
    field.push_back(nail);
    module.effect(match, side, "nail_land", nail.pos, nail.pos, LAND_RADIUS);
}

void NailFighter::explode(ArenaRosterExpansion& module, ArenaMatch& match, const ExpansionNail& nail,
                          std::string_view key, const std::string& token) {
    // Matched by owner and order, not by number, so a stored nail is never mistaken for the one
    // that took over its number.
    const auto found = std::find_if(module.nails.begin(), module.nails.end(),
                                    [&](const ExpansionNail& n) { return n.same(nail); });
    if (found == module.nails.end()) {
        return;  // already burst or replaced
    }
    const ExpansionNail burst = *found;
    // Removed before any damage, so the same nail cannot burst twice.
    module.nails.erase(found);
    const int side = burst.owner;
    // The key decides the area, push and amount, so the same nail can burst differently by itself
    // in a chain than in the joint burst.
    const DuelTechniqueData* technique = match.skill_data(side, key);
    const double area = technique ? duel_math::non_negative(technique->area_radius) : 0.0;
    const double push = technique ? duel_math::non_negative(technique->knockback) : 0.0;
    const double amount = module.technique_amount(match, side, key);
    module.effect(match, side, "hairpin_burst", burst.pos, burst.pos, area);
    match.area_hits_extra(side, std::string(key), burst.pos, area, amount, push);
    const DuelFighter& enemy = match.fighters[at(1 - side)];
    if (!match.ended && enemy.pos.distance_to(burst.pos) <= area + enemy.definition.radius) {
        module.strike(match, side, key, burst.pos, area, amount, token);
    }
}

void NailFighter::tick_chain(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt) {
    std::vector<ExpansionNail>& pending = module.chain[at(side)];
    if (pending.empty()) {
        return;
    }
    double& wait = module.chain_wait[at(side)];
    wait = DuelMatch::count_down(wait, dt);
    if (wait > 0.0) {
        return;
    }
    // Set once for each nail taken, and one call takes at most one, so even an interval of zero
    // bursts one nail a step. A nail that has since been replaced still uses up its turn.
    wait = duel_math::non_negative(module.parameter(match, side, K::CHAIN_INTERVAL));
    const ExpansionNail next = pending.front();
    pending.erase(pending.begin());
    const std::string token = module.chain_token[at(side)];
    // The first nail carries the token of the cast; a new one is drawn here for the nail after it,
    // so each burst of the chain has its own.
    module.chain_token[at(side)] = module.next_token(side);
    explode(module, match, next, K::HAIRPIN_CHAIN, token);
}

std::vector<ExpansionNail> NailFighter::own(const ArenaRosterExpansion& module, int side) {
    std::vector<ExpansionNail> list;
    std::copy_if(module.nails.begin(), module.nails.end(), std::back_inserter(list),
                 [&](const ExpansionNail& n) { return n.owner == side; });
    return list;
}

std::vector<std::string_view> NailFighter::ai_candidates(const ArenaRosterExpansion& module,
                                                         const ArenaMatch& match, int side) {
    std::vector<std::string_view> list;
    const DuelFighter& enemy = match.fighters[at(1 - side)];
    const std::vector<ExpansionNail> mine = own(module, side);
    // One nail within reach of the enemy's edge is enough to offer a burst.
    const bool near = std::any_of(mine.begin(), mine.end(), [&](const ExpansionNail& n) {
        return n.pos.distance_to(enemy.pos) <= AI_NAIL_REACH + enemy.definition.radius;
    });
    if (near) {
        list.push_back(module.nails.size() < AI_CHAIN_NAILS ? K::HAIRPIN : K::HAIRPIN_CHAIN);
    }
    // Offered without looking at the link, which permitted checks. The plain nail comes last, as
    // the key to fall back on.
    list.push_back(K::RESONANCE);
    list.push_back(K::NAIL);
    return list;
}
