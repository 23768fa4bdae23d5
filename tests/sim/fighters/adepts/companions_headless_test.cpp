// The two companion fighters fight every roster fighter on the shipped data,
// on either side, until one of them falls, every value finite and every list
// bounded, their companions and swords included.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "fighters/adepts/ArenaAdepts.h"
#include "support/ArenaHeadless.h"

namespace {

constexpr double HEALTH = 0.5;

std::string companion_fault(ArenaMatch& match) {
    const ArenaAdepts& h = *match.specialists();
    for (int side = 0; side < 2; ++side) {
        if (h.lioren.swords[side].size() > static_cast<size_t>(LiorenMechanics::MAX_SWORDS)) {
            return "more swords than the domain scatters";
        }
        if (!std::isfinite(h.prequel.hp[side]) || h.prequel.hp[side] < 0.0 ||
            h.prequel.hp[side] > h.prequel.max_hp[side] + 1e-9) {
            return "the guardian's health is outside 0..max";
        }
        if (h.prequel.attached(side) && h.sevras[side]) {
            return "the guardian both attached and on the field";
        }
    }
    return "";
}

TEST(CompanionsHeadlessTest, EachFightsEveryRosterFighterOnEitherSideToAnEnd) {
    for (const std::string_view id : {FighterRoster::LIOREN_ID, FighterRoster::LIOREN_PREQUEL_ID}) {
        SCOPED_TRACE(id);
        expect_fights_everyone_to_an_end(FighterRoster::find(id)->index, HEALTH, 240.0, companion_fault);
    }
}

}  // namespace
