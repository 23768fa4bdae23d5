// Each expansion fighter fights every roster fighter headless on the shipped
// data to an end, both sides played by their AIs (the arena's on side 0 too),
// with every value sound throughout by the self-play's own check, which also
// asks the module about its state.
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "fighters/FighterRoster.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// A fight still going after the arena's self-play cap counts as unfinished.
constexpr double LIMIT = ArenaSelfPlay::CAP_SECONDS;
constexpr int EXPANSION[] = {5, 6, 7, 8};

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
                ASSERT_EQ(ArenaSelfPlay::run(match, FRAME, LIMIT), "")
                    << pair << " at " << match.elapsed << " s";
                EXPECT_TRUE(match.ended) << pair << " still standing after " << LIMIT << " s";
            }
        }
    }
}

}  // namespace
