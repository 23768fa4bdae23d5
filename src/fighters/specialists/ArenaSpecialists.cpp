#include "fighters/specialists/ArenaSpecialists.h"

#include <algorithm>
#include <cmath>

#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"

namespace {

bool valid_side(int side) {
    return side == 0 || side == 1;
}

}  // namespace

std::vector<std::string> ArenaSpecialists::keys(const DuelV2Match& match, int side) const {
    if (!serves(match, side)) {
        return {};
    }
    const std::string& id = match.fighter(side).definition.id;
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
    points = std::clamp(points + (std::isfinite(amount) ? amount : 0.0), 0.0, MARTIAL_MAX);
}
