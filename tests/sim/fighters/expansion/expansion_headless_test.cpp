// Each expansion fighter fights every roster fighter headless on the shipped
// data to an end, both sides played by their AIs (the arena's on side 0 too),
// with every number finite and every list bounded throughout, the module's
// own state included.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "duel/DuelMatch.h"
#include "duel/DuelMath.h"
#include "fighters/expansion/ArenaRosterExpansion.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// A fight still going after the arena's self-play cap counts as unfinished.
constexpr double LIMIT = ArenaSelfPlay::CAP_SECONDS;
constexpr int EXPANSION[] = {5, 6, 7, 8};

std::string module_fault(const ArenaMatch& match) {
    using duel_math::finite;
    const ArenaRosterExpansion& x = *match.expansion();
    if (x.attacks.size() > 64 || x.nails.size() > 16 || x.trails.size() > 64) {
        return "a list of the module grew without bound";
    }
    for (const ExpansionAttack& a : x.attacks) {
        if (!finite(a.pos) || !finite(a.dir) || !std::isfinite(a.amount) || !std::isfinite(a.left)) {
            return "attack " + a.key + " is not finite";
        }
    }
    for (int side = 0; side < 2; ++side) {
        const double blood_max = x.parameter(match, side, "blood_max");
        if (match.identity(side) == "brennik" &&
            !(x.blood[side] >= 0.0 && x.blood[side] <= blood_max + 1e-9)) {
            return "blood outside 0..max";
        }
        if (x.poison[side].size() > 64 || x.stones[side].size() > 64 || !std::isfinite(x.compression[side]) ||
            !std::isfinite(x.swap_left[side])) {
            return "a side's state of the module is broken";
        }
    }
    return "";
}

TEST(ExpansionHeadlessTest, EachExpansionFighterFightsEveryRosterFighterToAnEndWithEveryValueSound) {
    for (const int mine : EXPANSION) {
        for (int other = 0; other < FighterRoster::COUNT; ++other) {
            for (const bool first : {true, false}) {
                ArenaMatch match;
                ArenaSelfPlay::begin(match, first ? ArenaChoices{mine, other} : ArenaChoices{other, mine},
                                     static_cast<uint64_t>(mine * 131 + other * 7 + (first ? 0 : 1)),
                                     ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
                match.states[0].ai_wait = match.ai_decision_interval * 0.5;  // the two sides out of step
                const std::string pair = std::string(match.identity(0)) + " against " + match.identity(1);
                while (!match.ended && match.elapsed < LIMIT) {
                    ArenaSelfPlay::frame(match, FRAME);
                    std::string fault = ArenaSelfPlay::fault(match);
                    if (fault.empty()) {
                        fault = module_fault(match);
                    }
                    ASSERT_EQ(fault, "") << pair << " at " << match.elapsed << " s";
                }
                EXPECT_TRUE(match.ended) << pair << " still standing after " << LIMIT << " s";
            }
        }
    }
}

}  // namespace
