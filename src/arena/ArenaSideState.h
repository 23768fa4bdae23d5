// What the screens, views, the shared effects layer and the evasion model read
// of one arena side, refreshed by the match at the end of every tick, cast and
// dash: the cast being wound up, the pose of the last module or built-in move,
// the dash or rush moving the fighter, the adaptive fighter's adaptation
// clock and counters, and copies of a few fighter timers. The side's cooldown
// table is not copied here: read it from the match (`cooldowns`), which also
// holds the dash cooldown under "dash".
#pragma once

#include <string>

#include "core/Vec2.h"
#include "fighters/quorvath/QuorvathAdaptation.h"

struct ArenaSideState {
    Vec2 aim;           // the fighter's cast target
    std::string cast;   // "domain" while naming a domain, else the cast kind
    double left = 0.0;  // seconds of naming or wind-up left
    std::string pose;   // the last module or built-in move, until the fighter is free
    double dash = 0.0;  // seconds of dash or rush left
    Vec2 direction{1.0, 0.0};
    bool rush = false;      // a built-in rush moves the fighter
    bool rush_hit = false;  // and has struck
    std::string rush_key = "rush";
    double adaptation = 0.0;  // the adaptive fighter's clock toward its modelled slash
    bool adapt_started = false;
    QuorvathAdaptation adaptation_state;    // damage the adaptive fighter has adapted to
    QuorvathAdaptation control_adaptation;  // pulls it has adapted to
    bool recharging = false;                // the barrier re-arms
    double simple = 0.0;                    // 1 while the side's simple domain is up
    double void_exposure = 0.0;
    double flash_boost = 1.0;
    double flash_boost_left = 0.0;
    double ai_wait = 0.0;  // seconds to the next arena AI decision
    double heal = 0.0;     // reverse-technique seconds left
};
