// The step of a companion unit on the field, whichever companion fighter put
// it there: its life, its drift and the fading of any push, the claw it winds
// up and lands in front of it, and its pursuit of the enemy while its owner
// is close enough to the fight, else of its owner.
#pragma once

class ArenaAdepts;
class DuelV2Match;

class CompanionUnitRules {
  public:
    // A push on the unit fades this fast, units per second per second.
    static constexpr double DRAG = 1200.0;
    // The claw: its wind-up, reach beyond the enemy's body, the cone in front, push and effect.
    static constexpr double CLAW_WINDUP = 0.22;
    static constexpr double CLAW_REACH = 220.0;
    static constexpr double CLAW_FRONT = 0.2;
    static constexpr double CLAW_PUSH = 140.0;
    static constexpr double CLAW_RADIUS = 150.0;
    // The unit closes in until it is this near what it pursues.
    static constexpr double PURSUIT_DISTANCE = 180.0;
    static constexpr double END_RADIUS = 130.0;
    static constexpr double UNIT_RADIUS = 65.0;

    static void tick(ArenaAdepts& h, DuelV2Match& match, int side, double dt);
};
