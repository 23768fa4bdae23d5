// The slot-machine fighter's domain round and its draws: what opens and ends a
// round, which hits may draw, how a tier and a chance are drawn, how the
// phases run and hand their leftover time on, and what a win and a loss
// leave behind.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/fighters/slot_machine/JaxtelFixture.h"

namespace {

// Phase changes show up only after a whole tick, so measured times are compared within one STEP of
// the expected length instead of exactly.
constexpr double STEP = ArenaMatchProbe::STEP;

// The fixture's default definition gives a chance of 1, so the win is certain while the tier and
// the digit stay random. That is why the digit is read back from the pending draw and the checks
// are built on it.
TEST(JaxtelDrawTest, ASureDrawGoesPreviewReachJackpotAfterTheSetTimes) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    JaxtelFixture::open_round(match);
    // Energy starts empty so that finding it at the maximum later can only come from the jackpot
    // filling it.
    match.fighters[0].energy = 0.0;
    const Vec2 hit_at{1234.0, 1111.0};
    ASSERT_TRUE(slot.begin_preview(match, 0, "cast:0:5", "jaxtel_doors", hit_at));

    EXPECT_EQ(slot.phase[0], JaxtelPhase::preview);
    EXPECT_EQ(slot.reels[0], (std::array<int, 3>{0, 0, 0}));
    EXPECT_DOUBLE_EQ(slot.chance[0], 1.0);
    ASSERT_TRUE(slot.pending[0] && slot.pending[0]->won);
    // The outcome is settled when the preview starts, before the reels show anything. The digit is
    // copied out here because pending is empty again once the jackpot begins.
    const int digit = slot.pending[0]->digit;
    EXPECT_GE(digit, 1);
    EXPECT_LE(digit, 7);
    const std::vector<DuelEffect> shown = match.effects_of("jaxtel_preview");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].source_key, "jaxtel_doors");
    EXPECT_EQ(shown[0].source_pos, hit_at);
    EXPECT_EQ(shown[0].tier, slot.preview_tier[0]);
    EXPECT_DOUBLE_EQ(shown[0].life, JaxtelFixture::PREVIEW);

    const double previewed =
        JaxtelFixture::run_until(match, [&] { return slot.phase[0] != JaxtelPhase::preview; });
    EXPECT_NEAR(previewed, JaxtelFixture::PREVIEW, STEP);
    EXPECT_EQ(slot.phase[0], JaxtelPhase::reach);
    // The reach shows the digit on two reels and leaves the third at 0, so a coming win and a
    // coming loss look alike. A digit of 4 goes 0-0-0, then 4-4-0, then 4-4-4.
    EXPECT_EQ(slot.reels[0], (std::array<int, 3>{digit, digit, 0}));

    const double reached = JaxtelFixture::run_until(match, [&] { return slot.in_jackpot(0); });
    EXPECT_NEAR(reached, JaxtelFixture::REACH, STEP);
    EXPECT_EQ(slot.reels[0], (std::array<int, 3>{digit, digit, digit}));
    EXPECT_EQ(slot.winning_digit[0], digit);
    EXPECT_DOUBLE_EQ(slot.jackpot[0], JaxtelFixture::JACKPOT);
    // A jackpot is not a phase: the draw goes back to idle while the jackpot seconds count on
    // their own. An idle phase alone therefore does not mean that a new draw may start.
    EXPECT_EQ(slot.phase[0], JaxtelPhase::idle);
    EXPECT_FALSE(slot.pending[0]);
    EXPECT_FALSE(slot.round_active[0]);
    // The domain gave way to the jackpot, without the burnout of an ending.
    const DuelFighter& f = match.fighters[0];
    EXPECT_DOUBLE_EQ(f.domain, 0.0);
    EXPECT_EQ(f.domain_kind, "");
    EXPECT_DOUBLE_EQ(f.burnout, 0.0);
    EXPECT_DOUBLE_EQ(f.energy, f.max_energy);
    EXPECT_TRUE(match.record.jaxtel_active()[0]);
    ASSERT_TRUE(match.record.side(0).jaxtel);
    EXPECT_EQ(match.record.side(0).jaxtel->jackpots, 1);
    EXPECT_EQ(match.effects_of("jaxtel_jackpot").size(), 1u);
}

// One large advance must end in the same state as many small ones. The case values imply a preview
// of 0.5 and a reach of 1.0: advancing 0.7 leaves 0.2 spent in the reach, and 1.6 leaves 0.1 spent
// in the result.
TEST(JaxtelDrawTest, APhaseThatRunsOutHandsItsLeftoverTimeToTheNextInTheSameCall) {
    struct Case {
        const char* name;
        bool won;
        double advance;
        JaxtelPhase phase;
        double left;  // of the phase reached
        bool jackpot;
    };
    using P = JaxtelPhase;
    const double preview = JaxtelFixture::PREVIEW;
    const double reach = JaxtelFixture::REACH;
    const Case cases[] = {
        {"within the preview", false, 0.2, P::preview, preview - 0.2, false},
        {"into the reach", false, 0.7, P::reach, reach - 0.2, false},
        {"through the reach into the result", false, 1.6, P::result, JaxtelFixture::RESULT - 0.1, false},
        {"through everything to idle", false, 3.0, P::idle, 0.0, false},
        {"a win stops at the jackpot", true, 3.0, P::idle, 0.0, true},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match();
        Jaxtel& slot = *match.jaxtel();
        JaxtelFixture::open_round(match);
        ASSERT_TRUE(slot.begin_preview(match, 0, "t")) << c.name;
        // The random draw is replaced by a fixed one, given as won, digit and last reel. A loss
        // then shows 3-3-5 and a win 3-3-3, whatever was rolled.
        slot.pending[0] = JaxtelDraw{c.won, 3, c.won ? 3 : 5};
        slot._advance_sequence(match, 0, c.advance);
        EXPECT_EQ(slot.phase[0], c.phase) << c.name;
        EXPECT_NEAR(slot.phase_left[0], c.left, 1e-9) << c.name;
        // A finished loss and a win both report idle with no time left, so the jackpot is what
        // tells the last two cases apart.
        EXPECT_EQ(slot.in_jackpot(0), c.jackpot) << c.name;
        if (c.phase == P::result) {
            EXPECT_EQ(slot.reels[0], (std::array<int, 3>{3, 3, 5})) << c.name;
        }
        // Only a finished loss clears the reels and the tier. After a win the reels keep showing
        // the winning digits, so that case is left out here.
        if (c.phase == P::idle && !c.jackpot) {
            EXPECT_EQ(slot.reels[0], (std::array<int, 3>{0, 0, 0})) << c.name;
            EXPECT_EQ(slot.preview_tier[0], Jaxtel::NO_TIER) << c.name;
        }
    }
}

// Starting a preview does not advance it, even when it has no length. An advance of 0 seconds must
// then pass both empty phases, so the test for a phase being over has to accept exactly 0 seconds
// left.
TEST(JaxtelDrawTest, APhaseOfNoLengthPassesAsSoonAsTheDrawAdvances) {
    CombatantDefinition quick = JaxtelFixture::definition();
    quick.passive_parameters.set_number("preview_seconds", 0.0);
    quick.passive_parameters.set_number("reach_seconds", 0.0);
    ArenaMatchProbe match = JaxtelFixture::match(quick);
    Jaxtel& slot = *match.jaxtel();
    JaxtelFixture::open_round(match);
    ASSERT_TRUE(slot.begin_preview(match, 0, "t"));
    EXPECT_EQ(slot.phase[0], JaxtelPhase::preview);
    slot._advance_sequence(match, 0, 0.0);
    EXPECT_TRUE(slot.in_jackpot(0));
}

TEST(JaxtelDrawTest, TheTierFallsByTheWeightsAndTheChanceByTheTierTheModeAndTheCap) {
    struct Case {
        const char* name;
        std::vector<double> weights;
        std::vector<double> chances;
        double cap;
        JaxtelMode mode;
        int tier;
        double chance;
    };
    using M = JaxtelMode;
    // Giving weight to a single tier forces that tier, so its chance can be checked exactly. The
    // chance is the tier's entry, plus the bonus in probability-up, held between 0 and the cap:
    // 0.9 plus the bonus comes down to 0.6, and -0.5 comes up to 0.
    const Case cases[] = {
        {"only green", {1.0, 0.0, 0.0}, {0.1, 0.5, 0.9}, 1.0, M::normal, 0, 0.1},
        {"only red", {0.0, 2.0, 0.0}, {0.1, 0.5, 0.9}, 1.0, M::normal, 1, 0.5},
        {"only gold", {0.0, 0.0, 5.0}, {0.1, 0.5, 0.9}, 1.0, M::normal, 2, 0.9},
        {"the bonus in probability-up",
         {1.0, 0.0, 0.0},
         {0.1, 0.5, 0.9},
         1.0,
         M::probability_up,
         0,
         0.1 + JaxtelFixture::BONUS},
        {"no bonus in time-short", {1.0, 0.0, 0.0}, {0.1, 0.5, 0.9}, 1.0, M::time_short, 0, 0.1},
        {"held under the cap", {0.0, 0.0, 1.0}, {0.1, 0.5, 0.9}, 0.6, M::probability_up, 2, 0.6},
        {"never below 0", {1.0, 0.0, 0.0}, {-0.5, 0.5, 0.9}, 1.0, M::normal, 0, 0.0},
        {"a cap below 0 reads as 0", {1.0, 0.0, 0.0}, {0.5, 0.5, 0.9}, -1.0, M::normal, 0, 0.0},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match(JaxtelFixture::definition(c.weights, c.chances, c.cap));
        Jaxtel& slot = *match.jaxtel();
        // The mode has to be chosen before the round opens, because opening is what copies
        // next_mode into mode. Set afterwards, it would count only for the round after this one.
        slot.next_mode[0] = c.mode;
        JaxtelFixture::open_round(match);
        for (int draw = 0; draw < 20; ++draw) {
            // A running draw would make begin_preview refuse, so the reels are freed first. Each
            // pass also needs its own token, since a token already tried in this round is refused
            // too.
            slot._clear_sequence(0);
            ASSERT_TRUE(slot.begin_preview(match, 0, "t" + std::to_string(draw))) << c.name;
            EXPECT_EQ(slot.preview_tier[0], c.tier) << c.name;
            EXPECT_NEAR(slot.chance[0], c.chance, 1e-12) << c.name;
        }
    }
}

// Weights need not add up to 1: 6, 3 and 1 are shares of their sum 10, which gives 0.6, 0.3 and
// 0.1.
TEST(JaxtelDrawTest, EachTierIsDrawnAsOftenAsItsShareOfTheWeights) {
    ArenaMatchProbe match = JaxtelFixture::match(JaxtelFixture::definition({6.0, 3.0, 1.0}));
    Jaxtel& slot = *match.jaxtel();
    JaxtelFixture::open_round(match);
    std::array<int, 3> counts{};
    constexpr int DRAWS = 3000;
    for (int draw = 0; draw < DRAWS; ++draw) {
        slot._clear_sequence(0);
        ASSERT_TRUE(slot.begin_preview(match, 0, "t" + std::to_string(draw)));
        ++counts[static_cast<size_t>(slot.preview_tier[0])];
    }
    // With 3000 independent draws a share of 0.6 has a standard deviation of about 0.009, so a
    // margin of 0.04 is more than four of them. Fewer draws or tighter margins would make chance
    // failures likely.
    EXPECT_NEAR(counts[0] / double(DRAWS), 0.6, 0.04);
    EXPECT_NEAR(counts[1] / double(DRAWS), 0.3, 0.04);
    EXPECT_NEAR(counts[2] / double(DRAWS), 0.1, 0.03);
}

// Everything else favours a win here: each tier's chance is 1 and the mode adds its bonus. Only
// the cap of 0 stands against it, so it must be applied after the bonus.
TEST(JaxtelDrawTest, WithTheMostChanceAtZeroNothingIsEverWonAndTheThirdReelMisses) {
    ArenaMatchProbe match =
        JaxtelFixture::match(JaxtelFixture::definition({1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, 0.0));
    Jaxtel& slot = *match.jaxtel();
    slot.next_mode[0] = JaxtelMode::probability_up;
    JaxtelFixture::open_round(match);
    std::set<int> lasts;
    for (int draw = 0; draw < 500; ++draw) {
        slot._clear_sequence(0);
        ASSERT_TRUE(slot.begin_preview(match, 0, "t" + std::to_string(draw)));
        ASSERT_TRUE(slot.pending[0]);
        EXPECT_FALSE(slot.pending[0]->won);
        // On a loss the last reel has to differ from the digit on the first two, or the reels
        // would show three of a kind without a jackpot.
        EXPECT_NE(slot.pending[0]->last, slot.pending[0]->digit);
        lasts.insert(slot.pending[0]->last);
        // Ten seconds outlast all three phases together, so the loss is played to its end inside
        // this one call.
        slot._advance_sequence(match, 0, 10.0);
        EXPECT_FALSE(slot.in_jackpot(0));
    }
    // The missing reel may be any digit from 1 to 7. Over 500 draws with changing digits each of
    // them must turn up, so a miss that favoured a few fixed digits would fail.
    EXPECT_EQ(lasts, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(JaxtelDrawTest, ListsThatCannotBeDrawnFromGiveNoDraw) {
    struct Case {
        const char* name;
        std::vector<double> weights;
        std::vector<double> chances;
    };
    // Both lists need one entry per tier, and the weights need a sum above 0. Single negative
    // weights are not what is tested: 1, -3 and 0 fail because they add up to -2.
    const Case cases[] = {
        {"no weights", {}, {0.5, 0.5, 0.5}},
        {"two weights", {1.0, 1.0}, {0.5, 0.5, 0.5}},
        {"weights summing to 0", {0.0, 0.0, 0.0}, {0.5, 0.5, 0.5}},
        {"weights summing below 0", {1.0, -3.0, 0.0}, {0.5, 0.5, 0.5}},
        {"no chances", {1.0, 1.0, 1.0}, {}},
        {"two chances", {1.0, 1.0, 1.0}, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match(JaxtelFixture::definition(c.weights, c.chances));
        Jaxtel& slot = *match.jaxtel();
        JaxtelFixture::open_round(match);
        // A refused draw must leave nothing behind. A preview phase without a pending outcome
        // would have nothing to settle on when it ran out.
        EXPECT_FALSE(slot.begin_preview(match, 0, "t")) << c.name;
        EXPECT_EQ(slot.phase[0], JaxtelPhase::idle) << c.name;
        EXPECT_FALSE(slot.pending[0]) << c.name;
        EXPECT_TRUE(match.effects_of("jaxtel_preview").empty()) << c.name;
    }
}

TEST(JaxtelDrawTest, ADrawIsTriedOncePerTokenAndRoundAndOnlyWhileTheRoundCanDraw) {
    struct Case {
        const char* name;
        std::function<void(ArenaMatchProbe&)> setup;
        bool started;
        bool token_used;  // a later draw with the same token in the same round is refused
    };
    // The last column shows the order of the checks. Without a live round, without domain seconds
    // or after the match, the draw is refused before the token is noted. A running draw or a
    // jackpot refuses it afterwards, so that hit is spent.
    const Case cases[] = {
        {"a running round", [](ArenaMatchProbe&) {}, true, true},
        {"the token was tried", [](ArenaMatchProbe& m) { m.jaxtel()->seen[0].insert("t"); }, false, true},
        {"no round", [](ArenaMatchProbe& m) { m.jaxtel()->round_active[0] = false; }, false, false},
        {"no domain seconds", [](ArenaMatchProbe& m) { m.fighters[0].domain = 0.0; }, false, false},
        {"a draw runs", [](ArenaMatchProbe& m) { m.jaxtel()->phase[0] = JaxtelPhase::reach; }, false, true},
        {"in jackpot", [](ArenaMatchProbe& m) { m.jaxtel()->jackpot[0] = 2.0; }, false, true},
        {"the match ended", [](ArenaMatchProbe& m) { m.knock_out(1); }, false, false},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match();
        Jaxtel& slot = *match.jaxtel();
        JaxtelFixture::open_round(match);
        // The setup runs after the round has opened, because opening empties the seen tokens and
        // would wipe out the one that the second case puts in.
        c.setup(match);
        EXPECT_EQ(slot.begin_preview(match, 0, "t"), c.started) << c.name;
        EXPECT_EQ(slot.seen[0].contains("t"), c.token_used) << c.name;
    }
}

TEST(JaxtelDrawTest, AHitDuringARunningDrawIsUsedUpAndNothingIsQueued) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    JaxtelFixture::open_round(match);
    ASSERT_TRUE(slot.begin_preview(match, 0, "first"));
    // A loss is forced because a win would end the round. The round has to go on so that the later
    // tokens are tested in the same one.
    slot.pending[0] = JaxtelDraw{false, 2, 6};
    EXPECT_FALSE(slot.begin_preview(match, 0, "second"));
    JaxtelFixture::run_until(match, [&] { return slot.phase[0] == JaxtelPhase::idle; });
    EXPECT_EQ(slot.phase[0], JaxtelPhase::idle);
    EXPECT_FALSE(slot.begin_preview(match, 0, "second"));  // used up, not waiting its turn
    // A fresh token is accepted at once, which shows that "second" was refused for being spent and
    // not because the reels or the round were still blocked.
    EXPECT_TRUE(slot.begin_preview(match, 0, "third"));
}

TEST(JaxtelDrawTest, TheWinningDigitPicksTheNextRoundsModeAndTimeShortScalesEveryPhase) {
    struct Case {
        int digit;
        JaxtelMode next;
    };
    // The odd digits tried here lead to probability-up and the even ones to time-short.
    const Case cases[] = {{7, JaxtelMode::probability_up},
                          {1, JaxtelMode::probability_up},
                          {4, JaxtelMode::time_short},
                          {2, JaxtelMode::time_short}};
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match();
        Jaxtel& slot = *match.jaxtel();
        JaxtelFixture::open_round(match);
        ASSERT_TRUE(slot.begin_preview(match, 0, "t"));
        slot.pending[0] = JaxtelDraw{true, c.digit, c.digit};
        // The call stops at the jackpot and does not take the spare seconds out of it, so the
        // jackpot is still running when it is checked.
        slot._advance_sequence(match, 0, 10.0);
        ASSERT_TRUE(slot.in_jackpot(0)) << c.digit;
        EXPECT_EQ(slot.next_mode[0], c.next) << c.digit;
        // The next round takes the mode; its phases are as long as that mode says.
        slot.end_jackpot(match, 0);
        // Winning took the domain down to 0, and a draw is refused without domain seconds, so the
        // test puts some back for the second round.
        match.fighters[0].domain = 30.0;
        JaxtelFixture::open_round(match);
        EXPECT_EQ(slot.mode[0], c.next) << c.digit;
        ASSERT_TRUE(slot.begin_preview(match, 0, "u"));
        const double scale = c.next == JaxtelMode::time_short ? JaxtelFixture::FAST : 1.0;
        EXPECT_DOUBLE_EQ(slot.phase_duration[0], JaxtelFixture::PREVIEW * scale) << c.digit;
        slot.pending[0] = JaxtelDraw{false, 1, 2};
        // Advancing by exactly the scaled preview lands at the very start of the reach. Had the
        // preview kept its full length in time-short, the phase would still be preview here.
        slot._advance_sequence(match, 0, JaxtelFixture::PREVIEW * scale);
        EXPECT_EQ(slot.phase[0], JaxtelPhase::reach) << c.digit;
        EXPECT_DOUBLE_EQ(slot.phase_duration[0], JaxtelFixture::REACH * scale) << c.digit;
    }
}

TEST(JaxtelDrawTest, OpeningStartsAFreshRoundInTheChosenModeAndEndingOneBreaksTheChain) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    slot.next_mode[0] = JaxtelMode::time_short;
    // A leftover token and leftover damage are planted so that the checks below show opening
    // clears them. Damage carried over would break the new domain too early.
    slot.seen[0].insert("old");
    slot.damage_taken[0] = 99.0;
    JaxtelFixture::open_round(match);
    EXPECT_TRUE(slot.round_active[0]);
    EXPECT_EQ(slot.mode[0], JaxtelMode::time_short);
    EXPECT_TRUE(slot.seen[0].empty());
    EXPECT_DOUBLE_EQ(slot.damage_taken[0], 0.0);
    EXPECT_EQ(match.fighters[0].domain_kind, "jaxtel");
    // The fighter shows its own domain effect in place of the general one, so exactly one of the
    // two may appear.
    EXPECT_TRUE(match.effects_of("domain").empty());
    const std::vector<DuelEffect> shown = match.effects_of("jaxtel_domain");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_DOUBLE_EQ(shown[0].life, Jaxtel::DOMAIN_FX_LIFE);
    EXPECT_DOUBLE_EQ(shown[0].radius, Jaxtel::DOMAIN_FX_RADIUS);

    // A won round keeps the chain; a round that ends any other way breaks it.
    ASSERT_TRUE(slot.begin_preview(match, 0, "t"));
    slot._advance_sequence(match, 0, 10.0);
    slot.end_jackpot(match, 0);
    match.fighters[0].domain = 30.0;
    JaxtelFixture::open_round(match);
    // The token "t" is used a second time on purpose. It is accepted because tokens are remembered
    // per round and a new round has opened.
    ASSERT_TRUE(slot.begin_preview(match, 0, "t"));
    slot._advance_sequence(match, 0, 10.0);
    ASSERT_TRUE(match.record.side(0).jaxtel);
    // Two wins in a row make a chain of 2, so neither ending the jackpot nor opening the next
    // round may reset it.
    EXPECT_EQ(match.record.side(0).jaxtel->chain, 2);
    slot.end_jackpot(match, 0);
    match.fighters[0].domain = 30.0;
    JaxtelFixture::open_round(match);
    ASSERT_TRUE(slot.begin_preview(match, 0, "t"));
    // The domain ends in the middle of a draw. The draw is dropped, the chain falls to 0, and the
    // longest chain keeps its 2 because it records the best run so far.
    match._end_domain(0, 0.0);
    EXPECT_FALSE(slot.round_active[0]);
    EXPECT_EQ(slot.phase[0], JaxtelPhase::idle);
    EXPECT_EQ(match.record.side(0).jaxtel->chain, 0);
    EXPECT_EQ(match.record.side(0).jaxtel->longest_chain, 2);
}

TEST(JaxtelDrawTest, TheDrawWaitsOutADomainClash) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    JaxtelFixture::open_round(match);
    ASSERT_TRUE(slot.begin_preview(match, 0, "t"));
    match.clash = DomainClash{};
    for (int i = 0; i < 60; ++i) {
        // Only the fighter's own tick is called, so nothing else in the match moves on and the
        // clash stays in place for all 60 steps.
        match.jaxtel()->tick(match, STEP);
    }
    EXPECT_DOUBLE_EQ(slot.phase_left[0], JaxtelFixture::PREVIEW);
    match.clash.reset();
    match.jaxtel()->tick(match, STEP);
    // After the clash a single tick takes off a single step: the time spent waiting is not caught
    // up.
    EXPECT_NEAR(slot.phase_left[0], JaxtelFixture::PREVIEW - STEP, 1e-12);
}

TEST(JaxtelDrawTest, TakingTheBreakDamageInARoundBreaksTheDomain) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    JaxtelFixture::open_round(match);
    // The clash is there only so that the last check can show that a broken domain takes its clash
    // with it.
    match.clash = DomainClash{};
    const double breaking = JaxtelFixture::MAX_HEALTH * JaxtelFixture::BREAK_RATIO;
    // Neither hit reaches the limit alone. The first brings the round's damage to 60 percent of it
    // and the second adds the other 40, so the domain breaks on the sum and not on one heavy blow.
    // The side passed in is the one that deals the damage; side 0 loses its domain.
    slot.on_damage(match, 1, "body", breaking * 0.6);
    EXPECT_TRUE(slot.round_active[0]);
    EXPECT_GT(match.fighters[0].domain, 0.0);
    slot.on_damage(match, 1, "body", breaking * 0.4);
    EXPECT_FALSE(slot.round_active[0]);
    EXPECT_DOUBLE_EQ(match.fighters[0].domain, 0.0);
    // A broken domain leaves burnout behind, unlike one that gives way to a jackpot.
    EXPECT_NEAR(match.fighters[0].burnout, JaxtelFixture::BROKEN_BURNOUT, 1e-9);
    EXPECT_FALSE(match.clash);
}

}  // namespace
