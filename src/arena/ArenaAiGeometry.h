// What the arena AI measures once per decision and every fighter's routine
// reads: the way to the enemy and the way round it, how far apart they stand,
// the punch's reach, and whether the fighter is low on energy and should fight
// with its fists. The shares of a maximum read 0 when the maximum is 0.
#pragma once

#include "core/Vec2.h"

class AiCombatBrain;
class DuelV2Match;

struct ArenaAiGeometry {
    // The punch reaches this far beyond both bodies.
    static constexpr double PUNCH_MARGIN = 150.0;
    // Closer than the punch plus this, or below this share of energy, the fighter fights close in.
    static constexpr double MELEE_MARGIN = 180.0;
    static constexpr double MELEE_ENERGY_RATIO = 0.15;

    Vec2 toward{1.0, 0.0};    // unit direction to the enemy, never zero
    Vec2 tangent{0.0, -1.0};  // a perpendicular of it, on the side the brain circles to
    double distance = 0.0;    // between centres
    double punch_range = 0.0;
    // The fist itself (a black flash's longer one included) lands from here:
    // the punch range above can lie beyond it, and a punch thrown from there whiffs.
    bool fist_reaches = false;
    bool low_energy = false;
    // Low on energy with a black flash offered, ready or a punch chain running.
    bool pursue_flash = false;
    bool melee = false;

    // The measures for `side` now. When both fighters stand on one point the
    // enemy is taken to lie toward the arena's middle, or along +x at its middle.
    static ArenaAiGeometry measure(const DuelV2Match& match, int side, const AiCombatBrain& brain);
    // `value` as a share of `maximum`; 0 when there is no maximum.
    static double share(double value, double maximum) { return maximum > 0.0 ? value / maximum : 0.0; }
};
