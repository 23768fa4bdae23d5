// The blood fighter's rules, on the expansion module's state: the blood gauge
// that pays its techniques and only conversion of energy refills, the
// compressed shot charged by holding (idle, holding, released but short,
// fired or lost), blood balls that roll out and wait as mines until they
// touch the enemy or are burst on command, poison that pulses on the enemy
// and slows it, and the flow that drains blood for heavier, quicker fists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"

class AiCombatBrain;
class ArenaMatch;
class ArenaRosterExpansion;
struct ExpansionAttack;

class BloodFighter {
  public:
    // Rates below this read as this, so conversion never divides by zero.
    static constexpr double LEAST_RATE = 0.001;
    // Conversion stops this close to a full gauge.
    static constexpr double FULL_MARGIN = 0.001;
    static constexpr double POISON_PULSE_SECONDS = 1.0;
    // The AI charges a shot from this far, and its blood thresholds for conversion and flow.
    static constexpr double AI_CHARGE_DISTANCE = 350.0;
    static constexpr double AI_CONVERT_BELOW = 35.0;
    static constexpr double AI_FLOW_DISTANCE = 350.0;
    static constexpr double AI_FLOW_ABOVE = 40.0;

    static bool permitted(const ArenaRosterExpansion& module, const ArenaMatch& match, int side,
                          std::string_view key);
    static void release(ArenaRosterExpansion& module, ArenaMatch& match, int side, std::string_view key);
    // Conversion, flow and the hold, one step.
    static void tick(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt);
    static void tick_poison(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt);
    // One step of a blood ball; answers whether it is gone.
    static bool roll(ArenaRosterExpansion& module, ArenaMatch& match, ExpansionAttack& ball, double dt);
    static void explode(ArenaRosterExpansion& module, ArenaMatch& match, const ExpansionAttack& ball);
    static void detonate(ArenaRosterExpansion& module, ArenaMatch& match, int side);
    static bool begin_compression(ArenaRosterExpansion& module, ArenaMatch& match, int side, Vec2 target);
    static void release_compression(ArenaRosterExpansion& module, ArenaMatch& match, int side, Vec2 target);
    static void try_fire(ArenaRosterExpansion& module, ArenaMatch& match, int side);
    // The share of its speed the poisoner's enemy keeps under the poisoner's stacks.
    static double poison_slow(const ArenaRosterExpansion& module, const ArenaMatch& match, int poisoner);
    // The AI's hold: a shot charged from afar takes the whole decision.
    static bool ai_charge(ArenaRosterExpansion& module, ArenaMatch& match, int side);
    static std::vector<std::string_view> ai_candidates(const ArenaRosterExpansion& module,
                                                       const ArenaMatch& match, int side);

  private:
    static void _convert(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt);
    static void _fire_shot(ArenaRosterExpansion& module, ArenaMatch& match, int side);
    static void _lay_ball(ArenaRosterExpansion& module, ArenaMatch& match, int side);
};
