// A punch that reached its target and lands a moment later, unless a rival
// punch cancels it or its owner is stunned by then.
#pragma once

#include <optional>
#include <string>

struct MeleeEvent {
    int id = 0;  // from the match's event serial
    int owner = 0;
    double started = 0.0;  // game clock at the release
    std::string evade_id;  // the attacker's cast token, which lets an evasion cancel it
    double amount = 0.0;   // the attacker's base attack
    bool guarded = false;  // the target's guard at the release
    bool blocked = false;  // a rival punch cancelled it
    bool flash = false;
    bool amplified = false;
    std::optional<std::string> punch_style;  // the first fixed fighter's punches in the technique duel
};
