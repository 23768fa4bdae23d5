// The skill keys every fighter shares, written once: the punch, the guard,
// the dash, the super, the domain, the reverse technique and the repair. A
// fighter's own keys are written in its folder (`VeylKeys`, `MorrakKeys`).
#pragma once

#include <string_view>

struct SkillKeys {
    static constexpr std::string_view PUNCH = "punch";
    static constexpr std::string_view GUARD = "guard";
    static constexpr std::string_view DEFENSE = "defense";
    static constexpr std::string_view MOVE = "move";
    static constexpr std::string_view DASH = "dash";
    static constexpr std::string_view SUPER = "super";
    static constexpr std::string_view DOMAIN = "domain";
    static constexpr std::string_view HEAL = "heal";
    static constexpr std::string_view REPAIR = "repair";
};
