#include "fighters/specialists/LiorenMechanics.h"

#include "fighters/specialists/ArenaSpecialists.h"

bool LiorenMechanics::full(const ArenaSpecialists& specialists, int side) const {
    return (side == 0 || side == 1) && specialists.sevras[static_cast<size_t>(side)].has_value();
}

void LiorenMechanics::open_domain(DuelV2Match& /*match*/, int /*side*/) {}
