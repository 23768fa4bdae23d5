// The companion fighter's sub-module, reached through the specialists module
// that owns it: whether the companion stands out in full (so its call is the
// joint beam), its permission, cast bookkeeping and releases, the hits it
// dealt, its step, the companion's leaving, the domain's pick-up swords and
// what its domain does when it opens. It acts only for the companion fighter.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/Vec2.h"

class ArenaSpecialists;
class DuelV2Match;

class LiorenMechanics {
  public:
    // Whether the side's companion is out, so its call becomes the beam.
    bool full(const ArenaSpecialists& specialists, int side) const;
    // After the technique duel has opened the side's domain.
    void open_domain(DuelV2Match& match, int side);

    // The specialists module's calls: the permission of its call, slash and
    // domain, cast bookkeeping, the release of those three and of its
    // reverse technique, the hits it dealt, its step (the first part of the
    // specialists' step) and its companion unit leaving the field.
    bool permitted(const DuelV2Match& match, const ArenaSpecialists& specialists, int side,
                   std::string_view key) const;
    void on_cast(DuelV2Match& match, ArenaSpecialists& specialists, int side, std::string_view key);
    void release(DuelV2Match& match, ArenaSpecialists& specialists, int side, std::string_view key);
    void on_hit(DuelV2Match& match, ArenaSpecialists& specialists, int side, std::string_view kind);
    void tick(DuelV2Match& match, ArenaSpecialists& specialists, double dt);
    void sevra_ended(DuelV2Match& match, int side);

    // The running call was cast while the companion was out: it is the beam.
    std::array<bool, 2> full_cast{false, false};
    // The domain's pick-up swords on the field, and whether the fighter holds one.
    std::array<std::vector<Vec2>, 2> swords;
    std::array<bool, 2> held_sword{false, false};
};
