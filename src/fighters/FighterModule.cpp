#include "fighters/FighterModule.h"

#include <algorithm>

#include "duel/DuelMatch.h"
#include "fighters/FighterRoster.h"

bool FighterModule::supports(std::string_view id) const {
    const std::optional<FighterFamily> own = FighterRoster::family_of(id);
    return own && *own == family();
}

bool FighterModule::serves(const DuelMatch& match, int side) const {
    return (side == 0 || side == 1) && supports(match.fighter(side).definition.id);
}

double FighterModule::parameter(const DuelMatch& match, int side, std::string_view key) const {
    if (side != 0 && side != 1) {
        return 0.0;
    }
    return match.fighter(side).definition.passive(key);
}

void FighterModule::advance_chain(int& combo, int& current, double& left, int stages, double window) {
    current = combo;
    combo = (combo + 1) % std::max(1, stages);
    left = window;
}
