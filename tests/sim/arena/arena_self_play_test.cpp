// Arena matches with both sides played by the AI on the shipped data: a
// seed fixes the whole fight, a copied match fights on exactly as the
// original, and every ordered pair of the roster fights to an end with every
// value finite, every list bounded and both fighters inside the ruins.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "support/MatchStateHash.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
using R = FighterRoster;

std::string named(const ArenaChoices& pair) {
    return std::string(R::at(pair[0])->id) + " against " + std::string(R::at(pair[1])->id);
}

// A pair for each family of rules: the fixed fighters both ways round, the
// built-in moves, each module's fighters, the two forms of the companion, a mirror.
const std::vector<ArenaChoices> SAMPLE_PAIRS = {
    {0, 1}, {1, 0}, {2, 3}, {4, 14}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 15}, {14, 14}, {15, 4}, {3, 0},
};

uint64_t fight(const ArenaChoices& pair, uint64_t seed, double seconds) {
    ArenaMatch match;
    ArenaSelfPlay::begin(match, pair, seed, ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
    EXPECT_EQ(ArenaSelfPlay::run(match, FRAME, seconds), "") << named(pair);
    return MatchStateHash::of(match);
}

TEST(ArenaSelfPlayTest, TheSameSeedFightsTheSameMatch) {
    for (const ArenaChoices& pair : SAMPLE_PAIRS) {
        EXPECT_EQ(fight(pair, 11, 20.0), fight(pair, 11, 20.0)) << named(pair);
    }
    // The dice do decide something: the fixed fighters' AIs draw from them.
    EXPECT_NE(fight({0, 1}, 11, 20.0), fight({0, 1}, 12, 20.0));
}

// Rounds of one pair differ from the first frame: each seed starts the
// fighters on spots of their own near the usual ones, inside the ruins, with
// the two sides deciding out of step.
TEST(ArenaSelfPlayTest, EachSeedStartsThePairOnItsOwnSpotsAndRhythm) {
    ArenaMatch plain;
    plain.configure({4, 14}, {}, ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
    std::vector<Vec2> starts;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        ArenaMatch match;
        ArenaSelfPlay::begin(match, {4, 14}, seed, ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
        for (int side = 0; side < 2; ++side) {
            const DuelFighter& f = match.fighters[side];
            EXPECT_LE(f.pos.distance_to(plain.fighters[side].pos), ArenaSelfPlay::START_SPREAD + 1e-9);
            EXPECT_EQ(match.constrain_to_ruins(f.pos, f.definition.radius).distance_to(f.pos), 0.0);
            EXPECT_GE(match.states[side].ai_wait, 0.0);
            EXPECT_LT(match.states[side].ai_wait, match.ai_decision_interval);
        }
        EXPECT_NE(match.states[0].ai_wait, match.states[1].ai_wait) << "seed " << seed;
        for (const Vec2 earlier : starts) {
            EXPECT_GT(earlier.distance_to(match.fighters[0].pos), 0.0) << "seed " << seed;
        }
        starts.push_back(match.fighters[0].pos);
    }
}

TEST(ArenaSelfPlayTest, ACopiedMatchFightsOnExactlyAsTheOriginal) {
    for (const ArenaChoices& pair : SAMPLE_PAIRS) {
        ArenaMatch original;
        ArenaSelfPlay::begin(original, pair, 5, ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
        ASSERT_EQ(ArenaSelfPlay::run(original, FRAME, 8.0), "") << named(pair);
        ArenaMatch copy(original);
        ArenaMatch assigned;
        assigned = original;
        ASSERT_EQ(MatchStateHash::of(copy), MatchStateHash::of(original)) << named(pair);
        // Each runs on its own: a module or list shared with the original would
        // be stepped twice and the three would part ways.
        for (ArenaMatch* match : {&original, &copy, &assigned}) {
            ASSERT_EQ(ArenaSelfPlay::run(*match, FRAME, 16.0), "") << named(pair);
        }
        EXPECT_EQ(MatchStateHash::of(copy), MatchStateHash::of(original)) << named(pair);
        EXPECT_EQ(MatchStateHash::of(assigned), MatchStateHash::of(original)) << named(pair);
    }
}

// No human holds side 0 in self-play, so a choice the game leaves to the
// player is the AI's there too: the swap fighter's clap picks its target at
// once, as on side 1, instead of holding it in place while the fight crawls.
TEST(ArenaSelfPlayTest, SideZerosSwapFighterPicksAtOnceAsTheAiDoes) {
    const RosterEntry* swapper = R::find(R::GARVO_ID);
    // One who keeps its distance, so the swapper claps to close it.
    const RosterEntry* talker = R::find(R::WENDRIK_ID);
    ASSERT_TRUE(swapper && talker);
    const ArenaChoices pair{swapper->index, talker->index};
    std::vector<int> swaps;
    int pending_frames = 0;
    // A few seeds, since whether a clap pays in a given fight is the data's to say.
    for (uint64_t seed = 1; seed <= 6 && swaps.empty(); ++seed) {
        ArenaMatch match;
        ArenaSelfPlay::begin(match, pair, seed, ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
        while (!match.ended && match.active_elapsed < 90.0) {
            ArenaSelfPlay::frame(match, FRAME);
            pending_frames += match.expansion()->swap_pending[0] ? 1 : 0;
            for (const DuelEffect& e : match.effects) {
                if (e.kind == "roster_swap" && e.owner == 0 &&
                    std::find(swaps.begin(), swaps.end(), e.id) == swaps.end()) {
                    swaps.push_back(e.id);
                }
            }
        }
    }
    EXPECT_EQ(pending_frames, 0);
    EXPECT_GT(swaps.size(), 0u);
}

// Every ordered pair fights to an end within the benchmark's cap, with every
// value finite, every list bounded and both fighters inside the ruins all
// along; one case for each fighter on side 0.
class ArenaSelfPlayPairsTest : public ::testing::TestWithParam<int> {};

TEST_P(ArenaSelfPlayPairsTest, FightsEveryRosterFighterToAnEndWithEveryValueSound) {
    const int a = GetParam();
    for (int b = 0; b < R::COUNT; ++b) {
        ArenaMatch match;
        ArenaSelfPlay::begin(match, {a, b}, static_cast<uint64_t>(a * R::COUNT + b),
                             ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
        ASSERT_EQ(ArenaSelfPlay::run(match, FRAME, ArenaSelfPlay::CAP_SECONDS), "")
            << named({a, b}) << " at " << match.active_elapsed << " s";
        EXPECT_TRUE(match.ended) << named({a, b}) << " still standing after " << ArenaSelfPlay::CAP_SECONDS
                                 << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, ArenaSelfPlayPairsTest, ::testing::Range(0, R::COUNT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(R::at(info.param)->id);
                         });

// The checker itself names what broke.
TEST(ArenaSelfPlayTest, TheCheckerNamesABrokenValue) {
    struct Case {
        const char* what;
        void (*spoil)(ArenaMatch&);
        const char* fault;  // how the answer begins
    };
    const Case cases[] = {
        {"position", [](ArenaMatch& m) { m.fighters[1].pos.x = std::nan(""); },
         "a fighter vector is not finite"},
        {"energy", [](ArenaMatch& m) { m.fighters[0].energy = -1.0; }, "energy outside 0..max"},
        {"ruins",
         [](ArenaMatch& m) {
             m.fighters[0].pos = {-5000.0, -5000.0};
         },
         "side 0 stands"},
        {"projectiles", [](ArenaMatch& m) { m.projectiles.resize(ArenaSelfPlay::LIST_BOUND + 1); },
         "a list grew without bound"},
        // A module's own state counts too, whether or not its fighters fight.
        {"module shot",
         [](ArenaMatch& m) {
             ExpansionAttack shot;
             shot.key = "nail";
             shot.pos.y = std::nan("");
             m.expansion()->attacks.push_back(shot);
         },
         "expansion attack nail"},
        {"module nails",
         [](ArenaMatch& m) {
             for (int n = 1; n <= 9; ++n) {
                 m.expansion()->nails.push_back(ExpansionNail{0, {500.0, 500.0}, 1 + n % 8, n});
             }
         },
         "side 0's nails"},
        {"specialists' clock", [](ArenaMatch& m) { m.specialists()->throat[1] = -1.0; },
         "side 1's specialists' clock"},
        {"guided move",
         [](ArenaMatch& m) {
             GuidedMove move;
             move.destination = {-5000.0, 800.0};
             m.specialists()->moves[0] = move;
         },
         "side 0's guided move leads out"},
        {"companion unit",
         [](ArenaMatch& m) {
             CompanionUnit unit;
             unit.pos = {800.0, -5000.0};
             unit.hp = 100.0;
             m.specialists()->sevras[1] = unit;
         },
         "side 1's companion unit stands outside"},
    };
    for (const Case& c : cases) {
        ArenaMatch match;
        ArenaSelfPlay::begin(match, {0, 1}, 1, ArenaMatch::DEFAULT_AI_DECISION_INTERVAL);
        ASSERT_EQ(ArenaSelfPlay::fault(match), "");
        c.spoil(match);
        EXPECT_EQ(ArenaSelfPlay::fault(match).rfind(c.fault, 0), 0U)
            << c.what << ": " << ArenaSelfPlay::fault(match);
    }
}

}  // namespace
