// The training enemies' ids, written once: the five curses in catalogue order
// and the hidden final opponent, who is the second fixed fighter.
#pragma once

#include <array>
#include <string_view>

struct TrainingEnemyIds {
    static constexpr std::string_view GORLITH = "gorlith";
    static constexpr std::string_view VERDIS = "verdis";
    static constexpr std::string_view MULROW = "mulrow";
    static constexpr std::string_view VESK = "vesk";
    static constexpr std::string_view TORMAC = "tormac";
    // The hidden opponent's id on the route; its definition is the duel's own.
    static constexpr std::string_view MORRAK = "morrak";

    static constexpr std::array<std::string_view, 5> CURSES{GORLITH, VERDIS, MULROW, VESK, TORMAC};
};
