// The slot-machine fighter fights every roster fighter on the shipped data,
// on either side, until one of them falls, every value finite and every list
// bounded, the module's own included.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "duel/DuelMath.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "support/ArenaHeadless.h"

namespace {

constexpr double LIMIT = 240.0;
// Both sides fight at this share of their health, so that every fight ends soon.
constexpr double HEALTH = 0.5;

std::string slot_fault(const Jaxtel& slot) {
    if (slot.doors.size() > ArenaSelfPlay::LIST_BOUND || slot.balls.size() > ArenaSelfPlay::LIST_BOUND) {
        return "the doors or balls grew without bound";
    }
    for (int side = 0; side < 2; ++side) {
        if (!std::isfinite(slot.jackpot[side]) || !std::isfinite(slot.phase_left[side]) ||
            !std::isfinite(slot.damage_taken[side]) || slot.phase_left[side] < 0.0) {
            return "a jackpot or draw clock is broken";
        }
        for (const int digit : slot.reels[side]) {
            if (digit < 0 || digit > Jaxtel::DIGITS) {
                return "a reel shows no digit";
            }
        }
    }
    for (const JaxtelBall& ball : slot.balls) {
        if (!duel_math::finite(ball.pos) || !duel_math::finite(ball.dir) || !std::isfinite(ball.left)) {
            return "a ball is not finite";
        }
    }
    return "";
}

TEST(JaxtelHeadlessTest, ItFightsEveryRosterFighterOnEitherSideToAnEnd) {
    expect_fights_everyone_to_an_end(FighterRoster::find(FighterRoster::JAXTEL_ID)->index, HEALTH, LIMIT,
                                     [](ArenaMatch& match) { return slot_fault(*match.jaxtel()); });
}

}  // namespace
