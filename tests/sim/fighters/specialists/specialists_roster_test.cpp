// The weapon, weapon-switch, speech and three-core fighters, on their shipped
// data, each fight every roster fighter on either side until one falls, both
// sides played by the arena's AI (the technique-duel AI for the fixed
// fighters). Every value stays finite and every list bounded, the
// specialists' own state included, and what they place stays inside the
// ruins.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "duel/DuelMatch.h"
#include "duel/DuelMath.h"
#include "fighters/FighterRoster.h"
#include "fighters/specialists/ArenaSpecialists.h"
#include "fighters/specialists/CompanionUnitRules.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Whether the point stands `radius` inside the ruins, within rounding.
bool in_ruins(ArenaMatch& match, Vec2 point, double radius) {
    return match.constrain_to_ruins(point, radius - ArenaSelfPlay::RUINS_SLACK).distance_to(point) <= 0.0;
}

std::string specialists_fault(ArenaMatch& match) {
    const ArenaSpecialists& h = *match.specialists();
    for (size_t s = 0; s < 2; ++s) {
        const double clocks[] = {h.counter[s], h.focus[s],  h.martial[s],         h.cloud[s],
                                 h.wounds[s],  h.throat[s], h.speech_immunity[s], h.suppressed[s]};
        for (const double clock : clocks) {
            if (!std::isfinite(clock) || clock < 0.0) {
                return "a specialists' clock is broken";
            }
        }
        if (h.martial[s] > ArenaSpecialists::MARTIAL_MAX || h.form[s] < 0 ||
            h.form[s] >= ArenaSpecialists::CORES) {
            return "martial points or the form out of range";
        }
        if (h.moves[s] && (!duel_math::finite(h.moves[s]->destination) || !std::isfinite(h.moves[s]->left))) {
            return "a guided move is not finite";
        }
        if (h.sevras[s] && (!duel_math::finite(h.sevras[s]->pos) || !std::isfinite(h.sevras[s]->hp))) {
            return "a companion unit is not finite";
        }
        // Where a move leads and where a unit stands are kept inside the ruins by the arena's own rule.
        const double body = match.fighters[s].definition.radius;
        if (h.moves[s] && !in_ruins(match, h.moves[s]->destination, body)) {
            return "a guided move leads out of the ruins";
        }
        if (h.sevras[s] && !in_ruins(match, h.sevras[s]->pos, CompanionUnitRules::UNIT_RADIUS)) {
            return "a companion unit stands outside the ruins";
        }
    }
    return "";
}

TEST(SpecialistsRosterTest, EachFightsEveryRosterFighterOnEitherSideToAnEnd) {
    const std::string_view fighters[] = {FighterRoster::RENNOA_ID, FighterRoster::KADREL_ID,
                                         FighterRoster::WENDRIK_ID, FighterRoster::BRUML_ID};
    uint64_t seed = 1;
    for (const std::string_view id : fighters) {
        const int own = FighterRoster::find(id)->index;
        for (int other = 0; other < FighterRoster::COUNT; ++other) {
            for (int side = 0; side < 2; ++side) {
                ArenaMatch match;
                ArenaSelfPlay::begin(match, side == 0 ? ArenaChoices{own, other} : ArenaChoices{other, own},
                                     seed++, ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
                std::string fault;
                while (!match.ended && match.active_elapsed < ArenaSelfPlay::CAP_SECONDS && fault.empty()) {
                    ArenaSelfPlay::frame(match, FRAME);
                    fault = ArenaSelfPlay::fault(match);
                    if (fault.empty()) {
                        fault = specialists_fault(match);
                    }
                }
                SCOPED_TRACE(testing::Message()
                             << id << " on side " << side << " against " << FighterRoster::at(other)->id);
                EXPECT_EQ(fault, "");
                EXPECT_TRUE(match.ended);
            }
        }
    }
}

}  // namespace
