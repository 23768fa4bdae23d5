// The damage kinds the rules make themselves, written once. Every other kind
// is the skill key of the attack (from the fighters' data); kinds stay text
// because they go into the battle record and the effects as they are.
#pragma once

#include <string_view>

struct DamageKind {
    static constexpr std::string_view BODY = "body";  // a punch
    static constexpr std::string_view BLACK_FLASH = "black_flash";
    static constexpr std::string_view WALL = "wall";          // a wall slam after a red blast
    static constexpr std::string_view BURN = "burn";          // burning ground
    static constexpr std::string_view SHRINE = "shrine";      // a sure-hit tick of the shrine domain
    static constexpr std::string_view QUORVATH = "quorvath";  // a strike of the summon
    static constexpr std::string_view QUORVATH_MODEL = "quorvath_model";  // its adaptive slash
};
