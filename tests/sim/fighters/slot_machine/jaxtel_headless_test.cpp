// The slot-machine fighter fights every roster fighter on the shipped data,
// on either side, until one of them falls: it plays itself by its own AI
// turn, the arena AI or the technique-duel AI plays side 1, and a script that
// presses each button in turn plays any other fighter on side 0. Every value
// stays finite and every list bounded, the module's own included.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "duel/DuelMath.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "support/ArenaHeadless.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double LIMIT = 240.0;
constexpr double PRESS_EVERY = 0.2;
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
    const int slot_index = FighterRoster::find(FighterRoster::JAXTEL_ID)->index;
    for (int other = 0; other < FighterRoster::COUNT; ++other) {
        for (int slot_side = 0; slot_side < 2; ++slot_side) {
            const ArenaChoices picks =
                slot_side == 0 ? ArenaChoices{slot_index, other} : ArenaChoices{other, slot_index};
            ArenaScales scale;
            scale.health = HEALTH;
            ArenaMatch match;
            match.fix_seed(static_cast<uint64_t>(other * 2 + slot_side));
            match.configure(picks, {scale, scale});
            match.start();
            size_t next = 0;
            double since_turn = PRESS_EVERY;
            for (double t = 0.0; t < LIMIT && !match.ended; t += FRAME) {
                since_turn += FRAME;
                if (since_turn >= PRESS_EVERY) {
                    since_turn = 0.0;
                    if (match.is_jaxtel(0)) {
                        match.jaxtel()->ai(match, 0, match.ai_brain(0));
                    } else {
                        press_next_button(match, 0, next);
                    }
                }
                match.tick(FRAME);
                const std::string fault = ArenaSelfPlay::fault(match) + slot_fault(*match.jaxtel());
                ASSERT_EQ(fault, "") << FighterRoster::at(picks[0])->id << " against "
                                     << FighterRoster::at(picks[1])->id << " at " << match.elapsed << " s";
            }
            EXPECT_TRUE(match.ended) << FighterRoster::at(picks[0])->id << " against "
                                     << FighterRoster::at(picks[1])->id;
        }
    }
}

}  // namespace
