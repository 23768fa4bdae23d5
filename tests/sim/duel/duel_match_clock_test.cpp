// The match's clocks: sub-steps, hitstop, time scale, domain naming, the end
// and the finish slow motion.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/DuelMatchProbe.h"

namespace {

constexpr double STEP = DuelMatchProbe::STEP;
// Slack for the rounding that builds up when a clock is summed from many sub-steps.
constexpr double EPS = 1e-9;

// GoogleTest builds a new fixture object for each test, so every test begins with a newly started
// match and no clock carries over. Tests that loop over cases create their own probe for the same
// reason.
class DuelMatchClockTest : public ::testing::Test {
  protected:
    void SetUp() override { match.start(); }
    DuelMatchProbe match;
};

TEST_F(DuelMatchClockTest, FramesAreCutIntoSubStepsOfAtMostOneHundredTwentiethOfASecond) {
    struct Case {
        double frame;
        int sub_steps;
    };
    // Whole sub-steps are cut first and the rest runs as a shorter one: 0.0125 s is one and a half
    // sub-steps and so runs two, while 0.001 s runs a single short one. The clocks must still add
    // up to the frame.
    for (const Case c : {Case{0.05, 6}, Case{0.1, 12}, Case{0.0125, 2}, Case{STEP, 1}, Case{0.001, 1}}) {
        DuelMatchProbe fresh;
        fresh.start();
        fresh.tick(c.frame);
        EXPECT_EQ(fresh.steps, c.sub_steps) << c.frame;
        EXPECT_NEAR(fresh.active_elapsed, c.frame, EPS) << c.frame;
        EXPECT_NEAR(fresh.elapsed, c.frame, EPS) << c.frame;
    }
}

TEST_F(DuelMatchClockTest, ATinyRemainderIsDroppedNotRun) {
    match.tick(STEP + 0.0000005);
    EXPECT_EQ(match.steps, 1);
    EXPECT_NEAR(match.active_elapsed, STEP, 1e-12);
}

TEST_F(DuelMatchClockTest, UnusableFramesDoNothing) {
    // NaN fails every ordered comparison, so a plain check for frame <= 0 would let it through,
    // and an infinite frame could never be cut up completely.
    for (const double frame : {0.0, -0.1, std::nan(""), std::numeric_limits<double>::infinity()}) {
        match.tick(frame);
    }
    EXPECT_EQ(match.steps, 0);
    EXPECT_DOUBLE_EQ(match.active_elapsed, 0.0);
    EXPECT_DOUBLE_EQ(match.elapsed, 0.0);
}

TEST_F(DuelMatchClockTest, HitstopEatsWholeSubStepsWhileTheActiveClockRuns) {
    // 0.07 s of freeze swallows nine sub-steps of a 0.1 s frame; three are left to run.
    match.hitstop = 0.07;
    match.tick(0.1);
    EXPECT_EQ(match.steps, 3);
    // The game clock gets only the three sub-steps that ran, 0.025 s, while the active clock gets
    // the whole frame. The ninth frozen sub-step is longer than the freeze left to it, and hitstop
    // ends at 0, not below.
    EXPECT_NEAR(match.elapsed, 3 * STEP, EPS);
    EXPECT_NEAR(match.active_elapsed, 0.1, EPS);
    EXPECT_DOUBLE_EQ(match.hitstop, 0.0);
}

TEST_F(DuelMatchClockTest, AHitstopOfExactlySixSubStepsEatsSix) {
    // 0.05 s is six sub-steps exactly, so a rounding remainder after the sixth subtraction must
    // not swallow a seventh.
    match.hitstop = 0.05;
    match.tick(0.1);
    EXPECT_EQ(match.steps, 6);
}

TEST_F(DuelMatchClockTest, NothingButTheActiveClockMovesDuringHitstop) {
    DuelFighter& f = match.fighters[0];
    f.busy = 0.5;
    f.velocity = Vec2{300.0, 0.0};
    const Vec2 before = f.pos;
    match.fx("spark", f.pos, 0, 1.0);
    // The freeze is longer than the frame, so every sub-step of the tick is frozen and 0.1 s of it
    // remains afterwards.
    match.hitstop = 0.2;
    match.tick(0.1);
    EXPECT_DOUBLE_EQ(f.busy, 0.5);
    EXPECT_EQ(f.pos, before);
    EXPECT_DOUBLE_EQ(match.effects.back().ttl, 1.0);
    EXPECT_DOUBLE_EQ(match.elapsed, 0.0);
    EXPECT_NEAR(match.hitstop, 0.1, EPS);
}

TEST_F(DuelMatchClockTest, NamingADomainSlowsTheGameClockToAThird) {
    ASSERT_TRUE(match.cast(0, "domain"));
    EXPECT_DOUBLE_EQ(match.time_scale(), DuelRules::CHANT_TIME_SCALE);
    match.tick(0.6);
    EXPECT_NEAR(match.active_elapsed, 0.6, EPS);
    EXPECT_NEAR(match.elapsed, 0.2, EPS);
}

TEST_F(DuelMatchClockTest, ADomainWindUpAlsoSlowsTime) {
    // The wind-up is set directly on side 1, without a cast, to show that it slows the shared
    // clock by itself and whichever side it belongs to.
    match.fighters[1].cast_kind = "domain";
    EXPECT_DOUBLE_EQ(match.time_scale(), DuelRules::CHANT_TIME_SCALE);
    match.fighters[1].cast_kind.clear();
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0);
}

TEST_F(DuelMatchClockTest, DomainNamingRunsInRealTimeThroughSlowMotionAndHitstop) {
    struct Case {
        int side;
        double naming;
        double hitstop;
    };
    // The two sides need different naming times. The third case repeats the first with a freeze of
    // 0.5 s: naming still takes 1.8 s of active time, but the game clock reaches only (1.8 - 0.5)
    // / 3 = 0.433 s, not 0.6 s.
    for (const Case c : {Case{0, 1.8, 0.0}, Case{1, 2.3, 0.0}, Case{0, 1.8, 0.5}}) {
        DuelMatchProbe probe;
        probe.start();
        ASSERT_TRUE(probe.cast(c.side, "domain"));
        probe.hitstop = c.hitstop;
        const DuelFighter& f = probe.fighters[c.side];
        probe.tick_until([&] { return f.domain > 0.0; });
        EXPECT_NEAR(probe.active_elapsed, c.naming, STEP) << c.side;
        EXPECT_DOUBLE_EQ(f.chant_left, 0.0);
        // Slow motion until the domain opens, except while frozen.
        EXPECT_NEAR(probe.elapsed, (c.naming - c.hitstop) / 3.0, STEP) << c.side;
    }
}

TEST_F(DuelMatchClockTest, ABareMatchClosesItsDomainAfterItsTimeWithItsBurnout) {
    // The fixture's veyl domain burns out for 5 s; the base match keeps it 6 s.
    ASSERT_TRUE(match.cast(0, "domain"));
    const DuelFighter& f = match.fighters[0];
    match.tick_until([&] { return f.domain > 0.0; });
    ASSERT_FALSE(match.effects_of("domain").empty());
    EXPECT_EQ(match.effects_of("domain").back().text, "寂穹域");
    EXPECT_EQ(match.record.side(0).skills.at("domain").casts, 1);

    // Measured from the opening, because the game clock already moved, at a third of its speed,
    // during the naming.
    const double opened_at = match.elapsed;
    match.tick_until([&] { return f.domain <= 0.0; });
    EXPECT_NEAR(match.elapsed - opened_at, 6.0, STEP);
    EXPECT_NEAR(f.burnout, 5.0, STEP);
    EXPECT_TRUE(f.domain_kind.empty());
}

TEST_F(DuelMatchClockTest, TwoOpenDomainsClashAndSetTheFreezeOutright) {
    ASSERT_TRUE(match.cast(0, "domain"));
    ASSERT_TRUE(match.cast(1, "domain"));
    // The game clock moves only about 0.77 s before side 1's domain opens, less than this 2 s
    // stun, so the 0 checked below is not the stun simply running out on that clock.
    match.fighters[0].stun = 2.0;
    match.tick_until([&] { return match.fighters[1].domain > 0.0; });
    ASSERT_TRUE(match.clash.has_value());
    EXPECT_DOUBLE_EQ(match.hitstop, 0.3);
    EXPECT_DOUBLE_EQ(match.fighters[0].stun, 0.0);
    ASSERT_EQ(match.effects_of("clash").size(), 1u);
    EXPECT_EQ(match.effects_of("clash")[0].text, "领域对轰");
    // Side 1 takes longer to name its domain, so its opening is the second one and starts the
    // clash, which is recorded under that side.
    EXPECT_EQ(match.effects_of("clash")[0].owner, 1);
    EXPECT_EQ(match.effects_of("clash")[0].pos, (Vec2{500.0, 700.0}));
}

TEST_F(DuelMatchClockTest, PausedTimeIsNotFightingTime) {
    match.tick(0.5);
    match.set_paused(true);
    match.tick(1.0);
    match.set_paused(false);
    match.tick(0.25);
    EXPECT_NEAR(match.active_elapsed, 0.75, EPS);
    EXPECT_NEAR(match.elapsed, 0.75, EPS);
}

TEST_F(DuelMatchClockTest, TheEndStopsTheActiveClockAndFreezesTheRecordWithIt) {
    match.tick(0.4);
    match.knock_out(1);
    ASSERT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
    match.tick(1.0);
    // Lifting a pause after the end must not set the active clock running again.
    match.set_paused(false);
    match.tick(1.0);
    EXPECT_NEAR(match.active_elapsed, 0.4, EPS);
    ASSERT_TRUE(match.record.snapshot().has_value());
    EXPECT_NEAR(match.record.snapshot()->duration, 0.4, EPS);
}

TEST_F(DuelMatchClockTest, TheFinishHoldsStillThenRunsTheGameClockAtAFifth) {
    match.tick(0.2);
    match.fx("spark", Vec2{}, 0, 1.0);
    match.fighters[0].hit_flash = 0.12;
    match.knock_out(1);
    // Read after the knock-out, so the checks below measure only what advance_finish adds.
    const double clock_at_end = match.elapsed;
    const double spark_ttl = match.effects_of("spark")[0].ttl;

    match.advance_finish(0.05);  // 0.05 s: still inside the freeze
    EXPECT_DOUBLE_EQ(match.elapsed, clock_at_end);
    EXPECT_DOUBLE_EQ(match.effects_of("spark")[0].ttl, spark_ttl);

    match.advance_finish(0.05);  // 0.1 s: past the 0.08 s freeze
    EXPECT_NEAR(match.finish_time, 0.1, EPS);
    // The frame that passes the end of the freeze counts in full: 0.05 / 5 = 0.01, not just the
    // 0.02 s that lie beyond 0.08 s. Effects and the hit flash age by the same 0.01.
    EXPECT_NEAR(match.elapsed, clock_at_end + 0.01, EPS);
    EXPECT_NEAR(match.effects_of("spark")[0].ttl, spark_ttl - 0.01, EPS);
    EXPECT_NEAR(match.fighters[0].hit_flash, 0.11, EPS);

    // A negative frame is ignored and does not wind the finish back.
    match.advance_finish(-1.0);
    EXPECT_NEAR(match.finish_time, 0.1, EPS);
    EXPECT_NEAR(match.active_elapsed, 0.2, EPS);
}

TEST_F(DuelMatchClockTest, TheFinishDoesNothingBeforeTheEnd) {
    match.advance_finish(1.0);
    EXPECT_DOUBLE_EQ(match.finish_time, 0.0);
    EXPECT_DOUBLE_EQ(match.elapsed, 0.0);
}

TEST_F(DuelMatchClockTest, TheFinishAgesEffectsAwayAndNothingElse) {
    match.knock_out(0);
    DuelFighter& f = match.fighters[1];
    // Were movement still running, this velocity would carry the winner far from at_end during the
    // finish.
    f.velocity = Vec2{500.0, 0.0};
    const Vec2 at_end = f.pos;
    for (int frame = 0; frame < 320; ++frame) {
        match.advance_finish(0.05);
    }
    EXPECT_TRUE(match.effects_of("result").empty());  // its 3 s ran out at a fifth of 16 s
    EXPECT_EQ(f.pos, at_end);
    EXPECT_EQ(match.winner, 1);
}

}  // namespace
