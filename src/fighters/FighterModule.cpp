/*
 * Ties a module to the fighter now on a side by reading that fighter's definition from the match
 * at each call; only the family answer is cached.
 */
#include "fighters/FighterModule.h"

#include <algorithm>
#include <cmath>

#include "core/SameId.h"
#include "duel/DuelMatch.h"
#include "fighters/FighterRoster.h"

bool FighterModule::supports(std::string_view id) const {
    const std::optional<FighterFamily> own = FighterRoster::family_of(id);
    return own && *own == family();
}

bool FighterModule::serves(const DuelMatch& match, int side) const {
    if (side != 0 && side != 1) {
        return false;
    }
    const std::string& id = match.fighter(side).definition.id;
    Served& served = _served[static_cast<size_t>(side)];
    // A cached answer holds only for its id, so a new fighter on the side forces a fresh lookup;
    // an override of `supports` must depend on the id alone.
    if (!served.known || !same_id(served.id, id)) {
        served = Served{id, supports(id), true};
    }
    return served.answer;
}

std::string FighterModule::adaptation_key(const DuelMatch& match, int side, std::string_view kind) {
    if (const FighterModule* module = match.module_for(side)) {
        if (std::optional<std::string> source = module->adaptation_source(match, side, kind)) {
            return *source;
        }
    }
    return std::string(kind);
}

double FighterModule::parameter(const DuelMatch& match, int side, std::string_view key) const {
    if (side != 0 && side != 1) {
        return 0.0;
    }
    return match.fighter(side).definition.passive(key);
}

void FighterModule::advance_chain(int& combo, int& current, double& left, int stages, double window) {
    current = combo;
    // With 3 stages, a combo of 2 plays stage 2 and wraps to 0; the floor of 1 prevents a modulo
    // by zero.
    combo = (combo + 1) % std::max(1, stages);
    left = window;
}

double FighterModule::passive_or(const DuelMatch& match, int side, std::string_view key, double fallback) {
    if (side != 0 && side != 1) {
        return fallback;
    }
    const double value = match.fighter(side).definition.passive(key, fallback);
    // NaN or infinity in the definition also yields the fallback, itself returned unchecked.
    return std::isfinite(value) ? value : fallback;
}
