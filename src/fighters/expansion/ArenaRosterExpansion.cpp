#include "fighters/expansion/ArenaRosterExpansion.h"

#include "duel/DuelMatch.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"

bool ArenaRosterExpansion::supports(std::string_view id) const {
    return FighterModule::supports(id) || specialists.supports(id);
}

std::vector<std::string> ArenaRosterExpansion::keys(const DuelV2Match& match, int side) const {
    if (_specialist(match, side)) {
        return specialists.keys(match, side);
    }
    if (!serves(match, side)) {
        return {};
    }
    const std::optional<Loadout::Keys> row =
        Loadout::find(ExpansionKeys::LOADOUTS, match.fighter(side).definition.id);
    return row ? std::vector<std::string>(row->begin(), row->end()) : std::vector<std::string>{};
}

bool ArenaRosterExpansion::permitted(const DuelV2Match& match, int side, std::string_view key) const {
    if (_specialist(match, side)) {
        return specialists.permitted(match, side, key);
    }
    return FighterModule::permitted(match, side, key);
}

bool ArenaRosterExpansion::toggle_running(int side, std::string_view key) const {
    if (side != 0 && side != 1) {
        return false;
    }
    const size_t s = static_cast<size_t>(side);
    return (key == ExpansionKeys::CONVERGENCE && converting[s]) ||
           (key == ExpansionKeys::FLOW && flow[s] > 0.0) || (key == ExpansionKeys::BOOGIE && swap_pending[s]);
}

bool ArenaRosterExpansion::stop_toggle(DuelV2Match& match, int side, std::string_view key) {
    if (!toggle_running(side, key)) {
        return specialists.stop_toggle(match, side, key);
    }
    // A switched-off toggle costs nothing and starts no cast.
    const size_t s = static_cast<size_t>(side);
    if (key == ExpansionKeys::CONVERGENCE) {
        converting[s] = false;
    } else if (key == ExpansionKeys::FLOW) {
        flow[s] = 0.0;
    } else {
        swap_pending[s] = false;
        swap_left[s] = 0.0;
    }
    return true;
}

void ArenaRosterExpansion::on_cast(DuelV2Match& match, int side, std::string_view key) {
    if (_specialist(match, side)) {
        specialists.on_cast(match, side, key);
    }
}

bool ArenaRosterExpansion::release(DuelV2Match& match, int side, const std::string& key) {
    if (_specialist(match, side)) {
        return specialists.release(match, side, key);
    }
    return FighterModule::release(match, side, key);
}

void ArenaRosterExpansion::tick(DuelV2Match& match, double dt) {
    specialists.tick(match, dt);
}

double ArenaRosterExpansion::speed_multiplier(const DuelV2Match& match, int side) const {
    if (_specialist(match, side)) {
        return specialists.speed_multiplier(match, side);
    }
    return FighterModule::speed_multiplier(match, side);
}

double ArenaRosterExpansion::incoming_damage(DuelV2Match& match, int attacker, std::string_view kind,
                                             double amount) {
    return specialists.incoming_damage(match, attacker, kind, amount);
}

std::optional<double> ArenaRosterExpansion::receive(DuelV2Match& match, int victim, double amount) {
    return specialists.receive(match, victim, amount);
}

std::vector<EvasionThreat> ArenaRosterExpansion::threats(DuelV2Match& match, int side) {
    return specialists.threats(match, side);
}

bool ArenaRosterExpansion::ai(DuelV2Match& match, int side, AiCombatBrain& brain) {
    if (_specialist(match, side)) {
        return specialists.ai(match, side, brain);
    }
    return FighterModule::ai(match, side, brain);
}

void ArenaRosterExpansion::on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) {
    specialists.on_damage(match, attacker, kind, dealt);
}

void ArenaRosterExpansion::act_in_domain(DuelV2Match& match, int side, double active) {
    if (_specialist(match, side)) {
        specialists.act_in_domain(match, side, active);
    }
}

bool ArenaRosterExpansion::sure_hit_carries(const DuelV2Match& match, int attacker,
                                            std::string_view kind) const {
    return _specialist(match, attacker) && specialists.sure_hit_carries(match, attacker, kind);
}
