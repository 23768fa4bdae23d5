#include "fighters/specialists/LiorenMechanics.h"

#include "fighters/specialists/ArenaSpecialists.h"

bool LiorenMechanics::full(const ArenaSpecialists& specialists, int side) const {
    return (side == 0 || side == 1) && specialists.sevras[static_cast<size_t>(side)].has_value();
}

void LiorenMechanics::open_domain(DuelV2Match& /*match*/, int /*side*/) {}

bool LiorenMechanics::permitted(const DuelV2Match& /*match*/, const ArenaSpecialists& /*specialists*/,
                                int /*side*/, std::string_view /*key*/) const {
    return true;
}

void LiorenMechanics::on_cast(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/, int /*side*/,
                              std::string_view /*key*/) {}

void LiorenMechanics::release(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/, int /*side*/,
                              std::string_view /*key*/) {}

void LiorenMechanics::on_hit(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/, int /*side*/,
                             std::string_view /*kind*/) {}

void LiorenMechanics::tick(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/, double /*dt*/) {}

void LiorenMechanics::sevra_ended(DuelV2Match& /*match*/, int /*side*/) {}
