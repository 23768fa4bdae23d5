// The slot-machine fighter's skill keys and the passive numbers the match
// reads of it, written once.
#pragma once

#include <array>
#include <string_view>

struct JaxtelKeys {
    static constexpr std::string_view DOORS = "jaxtel_doors";
    static constexpr std::string_view BALL = "jaxtel_ball";
    static constexpr std::string_view RUSH = "jaxtel_rush";
    // Its rush while in jackpot: its own technique, caption and cooldown.
    static constexpr std::string_view JACKPOT_STRIKE = "jaxtel_jackpot_strike";
    static constexpr std::array<std::string_view, 3> KEYS{DOORS, BALL, RUSH};
};
