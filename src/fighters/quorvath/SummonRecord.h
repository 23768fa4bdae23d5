// The summoned adaptive combatant on the second fixed fighter's side: where it
// stands, its health, its attack cycle (sweep, rush, stomp), the adaptive
// slash it models, and its two adaptation counters. The match holds none until
// it enters, and keeps it at 0 hit points once it is defeated.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"
#include "fighters/quorvath/QuorvathAdaptation.h"

struct SummonRecord {
    static constexpr int SWEEP = 0;
    static constexpr int RUSH = 1;
    static constexpr int STOMP = 2;

    Vec2 pos;
    double hp = 0.0;
    double cooldown = 0.0;      // before the next attack may start
    int kind = SWEEP;           // the current or next attack
    double windup = 0.0;        // of the current attack; 0 when none
    Vec2 target;                // where the current attack was aimed
    Vec2 direction{-1.0, 0.0};  // facing of the current attack, fixed when its wind-up starts
    double rush_left = 0.0;
    bool rush_hit = false;
    int pose = SWEEP;  // attack pose shown, same codes as `kind`
    double pose_left = 0.0;
    double hit_flash = 0.0;
    double model_windup = 0.0;  // of the adaptive slash
    Vec2 model_origin;
    Vec2 model_direction{1.0, 0.0};
    std::optional<QuorvathAdaptation> adaptation_state;    // damage; made on first use
    std::optional<QuorvathAdaptation> control_adaptation;  // being pulled; made with the other
    std::optional<std::string> evade_id;  // token of the current attack; dropped when a new one starts

    bool alive() const { return hp > 0.0; }
};
