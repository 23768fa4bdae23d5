// Headless arena fights for tests: a script that plays a side by walking in
// and pressing each of its buttons in turn, and a fighter's fights against
// the whole roster to an end, both sides played by the AI and judged by
// `ArenaSelfPlay::fault`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "fighters/FighterRoster.h"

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

// Fights the roster fighter `index` against every roster fighter, on either
// side, at `health` of everyone's health, until one falls: every fight must
// end within `limit` seconds with every value sound (and sound by `also`).
inline void expect_fights_everyone_to_an_end(int index, double health, double limit = 240.0,
                                             const std::function<std::string(ArenaMatch&)>& also = {}) {
    constexpr double FRAME = 1.0 / 60.0;
    for (int other = 0; other < FighterRoster::COUNT; ++other) {
        for (int side = 0; side < 2; ++side) {
            const ArenaChoices picks = side == 0 ? ArenaChoices{index, other} : ArenaChoices{other, index};
            const std::string name = std::string(FighterRoster::at(picks[0])->id) + " against " +
                                     std::string(FighterRoster::at(picks[1])->id);
            ArenaScales scale;
            scale.health = health;
            ArenaMatch match;
            match.fix_seed(static_cast<uint64_t>(other * 2 + side));
            match.configure(picks, {scale, scale});
            match.start();
            std::string fault;
            while (!match.ended && match.elapsed < limit && fault.empty()) {
                ArenaSelfPlay::frame(match, FRAME);  // both sides by the AI
                fault = ArenaSelfPlay::fault(match) + (also ? also(match) : std::string());
            }
            EXPECT_EQ(fault, "") << name << " at " << match.elapsed << " s";
            EXPECT_TRUE(match.ended) << name;
        }
    }
}
