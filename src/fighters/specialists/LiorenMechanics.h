// The companion fighter's sub-module, reached through the specialists module
// that owns it: whether the companion stands out in full (so its call is the
// joint beam), and what its domain does when it opens. It acts only for the
// companion fighter.
#pragma once

#include <array>

class ArenaSpecialists;
class DuelV2Match;

class LiorenMechanics {
  public:
    // Whether the side's companion is out, so its call becomes the beam.
    bool full(const ArenaSpecialists& specialists, int side) const;
    // After the technique duel has opened the side's domain.
    void open_domain(DuelV2Match& match, int side);

    // The running call was cast while the companion was out: it is the beam.
    std::array<bool, 2> full_cast{false, false};
};
