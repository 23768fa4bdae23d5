/*
 * Checks that copying a running duel gives a second, independent fight. One test plays a seeded
 * fight between two AIs to its middle, copies it, then steps both side by side and compares state
 * hashes until the end. The other heals fighters in copied matches and looks at which match's
 * record counted it, once for copy construction and once for assignment.
 */
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterModuleList.h"
#include "support/MatchStateHash.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// A seeded AI duel: the match and the two AIs that play it.
struct Duel {
    DuelV2Match match;
    std::array<DuelV2Ai, 2> ais;

    explicit Duel(uint64_t seed, int difficulty)
        : match(DuelMatch::default_roster(), Rng(seed)), ais{DuelV2Ai(0, seed + 1), DuelV2Ai(1, seed + 2)} {
        match.set_difficulty(difficulty);
        match.start();
    }
    // Both AIs act before the match advances. They are handed the match on each tick, so the AIs
    // of a copied `Duel` steer the copy's match and not the original's.
    void frame() {
        ais[0].tick(match, FRAME);
        ais[1].tick(match, FRAME);
        match.tick(FRAME);
    }
};

TEST(MatchCopyTest, ACopiedDuelMidFightRunsOnExactlyAsTheOriginal) {
    for (const int difficulty : {0, 2}) {
        Duel original(0x5eed + static_cast<uint64_t>(difficulty), difficulty);
        // Well into the fight: the summon has come, or a good while has passed.
        while (!original.match.ended && !original.match.quorvath_used &&
               original.match.active_elapsed < 90.0) {
            original.frame();
        }
        ASSERT_FALSE(original.match.ended) << "the copy should be taken mid-fight";
        for (int frame = 0; frame < 30; ++frame) {
            original.frame();
        }

        // The AIs are copied along with the match: if they started afresh, their choices could
        // differ and the two fights would part.
        Duel copy = original;
        ASSERT_EQ(MatchStateHash::of(copy.match), MatchStateHash::of(original.match));
        // Nothing is shared: every module is the copy's own and so are the fighters' links to them.
        for (const FighterFamily family : {FighterFamily::veyl, FighterFamily::morrak}) {
            ASSERT_NE(copy.match.modules.of(family), nullptr);
            EXPECT_NE(copy.match.modules.of(family), original.match.modules.of(family));
        }
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(copy.match.fighters[side].character, copy.match.module_for(side));
        }

        int frames = 0;
        // The cap is 36000 frames, ten minutes of fight. Hashing every 30th frame pins a
        // divergence down to half a second, and the hash after the loop covers the frames past the
        // last multiple of 30.
        while (!original.match.ended && frames < 60 * 600) {
            original.frame();
            copy.frame();
            ++frames;
            if (frames % 30 == 0) {
                ASSERT_EQ(MatchStateHash::of(copy.match), MatchStateHash::of(original.match))
                    << "diverged after " << frames << " frames at difficulty " << difficulty;
            }
        }
        EXPECT_TRUE(original.match.ended);
        EXPECT_EQ(copy.match.ended, original.match.ended);
        EXPECT_EQ(copy.match.winner, original.match.winner);
        EXPECT_EQ(MatchStateHash::of(copy.match), MatchStateHash::of(original.match));
    }
}

TEST(MatchCopyTest, ACopysHealingCountsInItsOwnRecordAndAssignmentCopiesToo) {
    DuelV2Match original;
    original.start();
    // The damage leaves room for the 200 and the 100 healed below.
    original.fighters[0].health.apply_damage(500.0);
    DuelV2Match copy = original;
    copy.fighters[0].health.heal(200.0);
    EXPECT_DOUBLE_EQ(copy.record.side(0).healing, 200.0);
    EXPECT_DOUBLE_EQ(original.record.side(0).healing, 0.0) << "the copy's health events are its own";

    DuelV2Match assigned;
    assigned = copy;
    // The record came across with its 200, so 100 more makes 300 here while `copy` stays at 200.
    assigned.fighters[0].health.heal(100.0);
    EXPECT_DOUBLE_EQ(assigned.record.side(0).healing, 300.0);
    EXPECT_DOUBLE_EQ(copy.record.side(0).healing, 200.0);
    EXPECT_EQ(assigned.fighters[0].character, assigned.module_for(0));
    EXPECT_NE(assigned.module_for(0), copy.module_for(0));
}

}  // namespace
