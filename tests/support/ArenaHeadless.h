// A script that plays an arena side headless by walking in and pressing each
// of its buttons in turn, for runs that judge a fight's health with
// `ArenaSelfPlay::fault`.
#pragma once

#include <cstddef>
#include <vector>

#include "arena/ArenaMatch.h"

// Walks the side toward its opponent and presses its next button; every
// seventh press also dashes.
inline void press_next_button(ArenaMatch& match, int side, size_t& next) {
    const Vec2 self = match.fighters[side].pos;
    const Vec2 enemy = match.fighters[1 - side].pos;
    match.set_move(side, self.direction_to(enemy));
    const std::vector<ArenaButton> buttons = match.buttons(side);
    if (buttons.empty()) {
        return;
    }
    const ArenaButton& button = buttons[next++ % buttons.size()];
    match.cast(side, button.key, enemy);
    if (next % 7 == 0) {
        match.dash(side, self.direction_to(enemy));
    }
}
