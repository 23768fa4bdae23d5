// Each expansion fighter fights every roster fighter headless on the shipped
// data, on either side, to an end (at half of everyone's health, so a slow
// grind still ends within the self-play's cap), both sides played by their
// AIs, with every value sound throughout by the self-play's own check, which
// also asks the module about its state.
#include <string_view>

#include <gtest/gtest.h>

#include "arena/ArenaSelfPlay.h"
#include "fighters/FighterRoster.h"
#include "support/ArenaHeadless.h"

namespace {

constexpr double HEALTH = 0.5;

TEST(ExpansionHeadlessTest, EachExpansionFighterFightsEveryRosterFighterToAnEndWithEveryValueSound) {
    for (const std::string_view id : {FighterRoster::KESTRIN_ID, FighterRoster::HOLVARD_ID,
                                      FighterRoster::BRENNIK_ID, FighterRoster::GARVO_ID}) {
        SCOPED_TRACE(id);
        expect_fights_everyone_to_an_end(FighterRoster::find(id)->index, HEALTH, ArenaSelfPlay::CAP_SECONDS);
    }
}

}  // namespace
