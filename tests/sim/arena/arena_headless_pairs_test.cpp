// Every ordered pair of roster fighters fights a few seconds headless on the
// shipped data: side 1 is played by the technique-duel AI where it is a fixed
// fighter, and otherwise, like side 0, by a script that walks in and presses
// each of its buttons in turn. Every number stays finite and in range, every
// list stays bounded and both fighters stay inside the ruins.
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "duel/DuelMatch.h"
#include "support/ArenaHeadless.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double SECONDS = 4.0;
// A button is pressed this often.
constexpr double PRESS_EVERY = 0.2;

TEST(ArenaHeadlessPairsTest, EveryOrderedPairFightsAFewSecondsWithEveryValueFiniteAndEveryListBounded) {
    for (int a = 0; a < FighterRoster::COUNT; ++a) {
        for (int b = 0; b < FighterRoster::COUNT; ++b) {
            ArenaMatch match;
            match.fix_seed(static_cast<uint64_t>(a * 31 + b));
            match.configure({a, b}, {});
            match.start();
            std::array<size_t, 2> next{0, 0};
            double since_press = PRESS_EVERY;
            for (double t = 0.0; t < SECONDS && !match.ended; t += FRAME) {
                since_press += FRAME;
                if (since_press >= PRESS_EVERY) {
                    since_press = 0.0;
                    press_next_button(match, 0, next[0]);
                    if (!match.is_fixed(1)) {
                        press_next_button(match, 1, next[1]);
                    }
                }
                match.tick(FRAME);
                const std::string fault = ArenaSelfPlay::fault(match);
                ASSERT_EQ(fault, "") << FighterRoster::at(a)->id << " against " << FighterRoster::at(b)->id
                                     << " at " << match.active_elapsed << " s";
            }
            EXPECT_GT(match.active_elapsed, 0.0);
        }
    }
}

}  // namespace
