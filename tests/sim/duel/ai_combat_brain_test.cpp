// The AI's shared brain: its bookkeeping frame (circling, the enemy's
// measured velocity, backing off after a whiff), the lead of its aim, and
// the black-flash and domain moves it makes on a technique-duel match.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "duel/AiCombatBrain.h"
#include "support/DuelV2MatchProbe.h"

namespace {

// The slack for comparing sums of frames. FRAME has no exact binary form, so repeated adding or
// subtracting drifts by a tiny amount that an exact comparison would report.
constexpr double FRAME = 1.0 / 60.0;
constexpr double EPS = 1e-9;

// Gives each test its own started match and its own brain for side 0. The helpers step the brain
// but do not tick the match, so a test that needs another game time writes match.elapsed by hand.
class AiCombatBrainTest : public ::testing::Test {
  protected:
    void SetUp() override { match.start(); }
    DuelFighter& self() { return match.fighters[0]; }
    DuelFighter& enemy() { return match.fighters[1]; }
    // Puts side 0 in the wind-up of a punch, as a press would.
    void wind_up_punch(int cast_id, double left) {
        // Writes the cast fields straight in, so no press rule can refuse the punch. The caller
        // passes a new cast_id for each punch, because the brain remembers the last one in
        // punch_id.
        self().cast_kind = "punch";
        self().cast_id = cast_id;
        self().cast_left = left;
    }
    // Runs frames of brain updates for `seconds`; answers the time run.
    double update_for(double seconds, double frame = FRAME) {
        double ran = 0.0;
        // EPS stops a sum that falls just short of the target through rounding from buying an
        // extra frame: 1.0 s is meant to be 60 updates, not 61.
        while (ran + EPS < seconds) {
            brain.update(match, 0, frame);
            ran += frame;
        }
        return ran;
    }

    DuelV2MatchProbe match;
    // A fixed seed makes the random draws the same on each run, so a failing range or spread check
    // can be repeated.
    AiCombatBrain brain{11};
};

// --- update ---

TEST_F(AiCombatBrainTest, TheCirclingDirectionIsRedrawnWithinItsRange) {
    std::set<double> signs;
    int redraws = 0;
    double previous_left = brain.strafe_left;
    for (int frame = 0; frame < 3000; ++frame) {
        EXPECT_FALSE(brain.update(match, 0, FRAME));
        // The timer otherwise runs down, and a new draw is at least STRAFE_MIN_SECONDS, far above
        // what is left when a turn ends. A rise therefore marks a redraw.
        if (brain.strafe_left > previous_left) {  // a fresh draw
            ++redraws;
            signs.insert(brain.strafe_sign);
            EXPECT_GE(brain.strafe_left, AiCombatBrain::STRAFE_MIN_SECONDS);
            EXPECT_LT(brain.strafe_left, AiCombatBrain::STRAFE_MAX_SECONDS);
        } else {
            EXPECT_NEAR(brain.strafe_left, previous_left - FRAME, EPS);
        }
        previous_left = brain.strafe_left;
    }
    // 50 s of circling at 0.8..1.6 s a turn.
    EXPECT_GE(redraws, 50000 / 1600);
    // Integer division turns the bounds into 31 and 62 turns. The one added here leaves room for
    // the draw that starts the first turn.
    EXPECT_LE(redraws, 50000 / 800 + 1);
    EXPECT_EQ(signs, (std::set<double>{-1.0, 1.0}));
}

TEST_F(AiCombatBrainTest, TheEnemysVelocityIsMeasuredOverWindowsOfTwelveHundredths) {
    const Vec2 velocity{300.0, -120.0};
    enemy().pos = Vec2{1000.0, 1000.0};
    // The first update has nothing to compare with, so it can only store the enemy's position. The
    // velocity stays zero until a second sample exists.
    brain.update(match, 0, FRAME);
    EXPECT_TRUE(brain.sampled);
    EXPECT_EQ(brain.sample_pos, enemy().pos);
    EXPECT_TRUE(brain.observed_velocity.is_zero());

    double since_sample = 0.0;
    double first_measure = -1.0;
    for (int frame = 1; frame <= 60; ++frame) {
        // Moves the enemy by hand, 5 units right and 2 up the negative y axis per frame, so the
        // true velocity is known exactly.
        enemy().pos += velocity * FRAME;
        brain.update(match, 0, FRAME);
        since_sample += FRAME;
        // A sample_left of exactly zero marks the frame on which a window closed. A window of 0.12
        // s is 7.2 frames long, so it cannot end exactly on a frame, hence the tolerance of one
        // FRAME on its length.
        if (brain.sample_left == 0.0) {
            if (first_measure < 0.0) {
                first_measure = since_sample;
            }
            EXPECT_NEAR(since_sample, AiCombatBrain::SAMPLE_SECONDS, FRAME);
            // The tight tolerance requires dividing by the time that really passed. If a window
            // closed after 8 frames, the enemy moved 40 units; over 0.1333 s that is 300, but over
            // the nominal 0.12 s it would read 333.
            EXPECT_NEAR(brain.observed_velocity.x, velocity.x, 1e-6);
            EXPECT_NEAR(brain.observed_velocity.y, velocity.y, 1e-6);
            EXPECT_EQ(brain.sample_pos, enemy().pos);
            since_sample = 0.0;
        } else if (first_measure < 0.0) {
            EXPECT_TRUE(brain.observed_velocity.is_zero()) << "measured before a whole window";
        }
    }
    EXPECT_GT(first_measure, 0.0);

    // Once the enemy stands still, the first whole window without motion reads zero.
    update_for(2.0 * AiCombatBrain::SAMPLE_SECONDS + 2.0 * FRAME);
    // The window that was open when the enemy stopped can still contain motion. Running two
    // windows and two spare frames makes sure that a later one, entirely at rest, has been
    // measured.
    EXPECT_TRUE(brain.observed_velocity.is_zero());
}

TEST_F(AiCombatBrainTest, NothingMovesWhilePausedEndedOrInHitstop) {
    struct Case {
        const char* name;
        void (*apply)(DuelV2MatchProbe&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. Each one
    // freezes the match in a different way.
    const Case cases[] = {
        {"paused", [](DuelV2MatchProbe& m) { m.set_paused(true); }},
        {"ended", [](DuelV2MatchProbe& m) { m.knock_out(1); }},
        {"hitstop", [](DuelV2MatchProbe& m) { m.hitstop = 0.05; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelV2MatchProbe still;
        still.start();
        // The brain and the fighter are loaded so that a running update would show: two timers to
        // run down, a landed hit newer than hit_seen and a punch id not yet noted.
        AiCombatBrain watcher(5);
        watcher.retreat_left = 0.3;
        watcher.punch_wait = 0.2;
        still.fighters[0].last_offensive_hit = 4.0;
        still.fighters[0].cast_kind = "punch";
        still.fighters[0].cast_id = 77;
        c.apply(still);
        const AiCombatBrain before = watcher;

        // Half a second would empty both timers, 0.3 and 0.2, so even one update slipping through
        // the freeze changes the fields compared below.
        EXPECT_FALSE(watcher.update(still, 0, 0.5));
        EXPECT_DOUBLE_EQ(watcher.retreat_left, before.retreat_left);
        EXPECT_DOUBLE_EQ(watcher.strafe_left, before.strafe_left);
        EXPECT_DOUBLE_EQ(watcher.punch_wait, before.punch_wait);
        EXPECT_DOUBLE_EQ(watcher.hit_seen, before.hit_seen);
        EXPECT_EQ(watcher.punch_id, before.punch_id);
        EXPECT_EQ(watcher.sampled, before.sampled);
        // Drawing advances the generator, so the draw is made on a copy that can be changed. Equal
        // next numbers prove that the frozen update took nothing from the random stream.
        AiCombatBrain untouched = before;
        EXPECT_EQ(watcher.rng.next_u64(), untouched.rng.next_u64()) << "drew while frozen";
    }
}

TEST_F(AiCombatBrainTest, ASideOutsideThePairChangesNothing) {
    const AiCombatBrain before = brain;
    EXPECT_FALSE(brain.update(match, 2, FRAME));
    EXPECT_FALSE(brain.update(match, -1, FRAME));
    EXPECT_FALSE(brain.sampled);
    EXPECT_DOUBLE_EQ(brain.strafe_left, before.strafe_left);
}

TEST_F(AiCombatBrainTest, ALandedHitEndsTheRetreatOnce) {
    brain.update(match, 0, FRAME);
    brain.retreat_left = AiCombatBrain::WHIFF_RETREAT_SECONDS;
    // A hit time later than hit_seen is news to the brain: it ends the retreat and is stored, so
    // the same value cannot end another one.
    self().last_offensive_hit = 2.5;
    brain.update(match, 0, FRAME);
    EXPECT_DOUBLE_EQ(brain.retreat_left, 0.0);
    EXPECT_DOUBLE_EQ(brain.hit_seen, 2.5);

    // The same hit seen again is old news: the retreat only runs down.
    brain.retreat_left = AiCombatBrain::WHIFF_RETREAT_SECONDS;
    brain.update(match, 0, FRAME);
    EXPECT_NEAR(brain.retreat_left, AiCombatBrain::WHIFF_RETREAT_SECONDS - FRAME, EPS);
    // One second is meant to outlast the rest of the retreat. If WHIFF_RETREAT_SECONDS is ever
    // raised beyond that, this run must grow too.
    update_for(1.0);
    EXPECT_DOUBLE_EQ(brain.retreat_left, 0.0);  // floored, never negative
}

TEST_F(AiCombatBrainTest, APunchThatLandsNothingStartsARetreat) {
    struct Case {
        double windup_left;
        double expected_wait;
    };
    // The wait is not in proportion to the wind-up: 0.06 s left gives 0.35 s and 0.5 s left gives
    // 0.7 s. In both cases it outlasts the wind-up, so the punch has time to land before it is
    // judged.
    const Case cases[] = {{0.06, 0.35}, {0.5, 0.7}};
    int cast_id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windup_left);
        wind_up_punch(++cast_id, c.windup_left);
        // A step of zero length lets the brain notice the punch without running its timer, so
        // punch_wait can be compared with the full wait.
        brain.update(match, 0, 0.0);
        EXPECT_EQ(brain.punch_id, cast_id);
        EXPECT_DOUBLE_EQ(brain.punch_started, match.elapsed);
        EXPECT_DOUBLE_EQ(brain.punch_wait, c.expected_wait);

        // Stops one frame short of the wait: 20 frames for 0.35 s and 41 for 0.7 s. The retreat
        // must not have begun yet.
        const double waited = update_for(c.expected_wait - FRAME);
        EXPECT_DOUBLE_EQ(brain.retreat_left, 0.0) << "retreated after " << waited << " s";
        brain.update(match, 0, FRAME);
        brain.update(match, 0, FRAME);  // one frame of slack for the sum of frames
        EXPECT_DOUBLE_EQ(brain.punch_wait, 0.0);
        // If the wait ended on the first of the two frames, the second has already run the retreat
        // down by one, which the tolerance allows.
        EXPECT_NEAR(brain.retreat_left, AiCombatBrain::WHIFF_RETREAT_SECONDS, FRAME + EPS);
        // Clears the retreat so that the next case can again check that none starts early.
        brain.retreat_left = 0.0;
    }
}

TEST_F(AiCombatBrainTest, APunchThatLandsStartsNoRetreat) {
    match.elapsed = 3.0;  // the game clock of the punch's start
    wind_up_punch(9, 0.06);
    brain.update(match, 0, FRAME);
    // The hit is 0.1 s after the punch's start at 3.0, so it belongs to this punch and the wait
    // runs out without a retreat.
    self().last_offensive_hit = 3.1;
    update_for(1.0);
    EXPECT_DOUBLE_EQ(brain.punch_wait, 0.0);
    EXPECT_DOUBLE_EQ(brain.retreat_left, 0.0);

    // An older hit does not count for a later punch.
    match.elapsed = 5.0;
    // The last hit is still 3.1, before this punch's start at 5.0, so it must count as a whiff.
    wind_up_punch(10, 0.06);
    update_for(0.5);
    EXPECT_GT(brain.retreat_left, 0.0);
}

// --- aim ---

TEST_F(AiCombatBrainTest, AimLeadsAMovingTargetByItsFlightTime) {
    struct Case {
        const char* name;
        Vec2 target;
        double speed;
        double lead_seconds;
    };
    // The lead is distance over speed, up to the cap. 1000 units at 5000 take 0.2 s, 3000 at 1000
    // would take 3 s and are capped, and a target at the origin has no flight at all.
    const Case cases[] = {
        {"short flight", {1000.0, 0.0}, 5000.0, 0.2},
        {"long flight, capped", {3000.0, 0.0}, 1000.0, AiCombatBrain::MAX_LEAD_SECONDS},
        {"on the target", {0.0, 0.0}, 5000.0, 0.0},
    };
    brain.observed_velocity = Vec2{400.0, -100.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the short flight the lead is 0.2 s of (400, -100), which puts the centre of the
        // spread at (1080, -20).
        const Vec2 expected = c.target + brain.observed_velocity * c.lead_seconds;
        double farthest = 0.0;
        for (int shot = 0; shot < 200; ++shot) {
            const double miss = brain.aim(Vec2{}, c.target, c.speed).distance_to(expected);
            EXPECT_LE(miss, AiCombatBrain::AIM_ERROR + EPS);
            farthest = std::max(farthest, miss);
        }
        // Without this check an aim with no error would pass. It asks for one shot in 200 to miss
        // by more than half of AIM_ERROR.
        EXPECT_GT(farthest, AiCombatBrain::AIM_ERROR * 0.5) << "the miss should spread over its range";
    }
}

TEST_F(AiCombatBrainTest, AimAtAStillOrBrokenSpeedStaysFinite) {
    brain.observed_velocity = Vec2{200.0, 0.0};
    const Vec2 target{600.0, 800.0};
    // Any speed below one flies at one: the flight time then tops out at the cap.
    const Vec2 expected = target + brain.observed_velocity * AiCombatBrain::MAX_LEAD_SECONDS;
    // The target is about 860 units away, so at a speed of one the flight would take about 860 s
    // and the cap applies. NaN must end up there too instead of spreading into the aim point.
    for (const double speed : {0.0, -300.0, 0.5, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(speed);
        const Vec2 point = brain.aim(Vec2{100.0, 100.0}, target, speed);
        ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        EXPECT_LE(point.distance_to(expected), AiCombatBrain::AIM_ERROR + EPS);
    }
}

TEST_F(AiCombatBrainTest, AimIsTheSameForTheSameSeed) {
    AiCombatBrain first(99);
    AiCombatBrain second(99);
    AiCombatBrain other(100);
    bool differs = false;
    for (int shot = 0; shot < 20; ++shot) {
        const Vec2 a = first.aim(Vec2{}, Vec2{500.0, 500.0}, 2000.0);
        EXPECT_EQ(a, second.aim(Vec2{}, Vec2{500.0, 500.0}, 2000.0));
        // One differing shot is enough. Once one is found, the short circuit stops drawing from
        // the third brain, which does not disturb the other two.
        differs = differs || a != other.aim(Vec2{}, Vec2{500.0, 500.0}, 2000.0);
    }
    EXPECT_TRUE(differs);
}

// --- confirm_flash ---

TEST_F(AiCombatBrainTest, AnOfferedFlashIsTakenWithAShortTap) {
    // The call has to press and release within itself: the flash is readied, yet no held defence
    // or raised guard is left behind.
    self().flash_offer = true;
    EXPECT_TRUE(brain.confirm_flash(match, 0));
    EXPECT_DOUBLE_EQ(self().flash_ready, DuelMatch::Rules::BLACK_FLASH_READY_SECONDS);
    EXPECT_FALSE(self().defense_held);
    EXPECT_FALSE(self().guard);
    const auto notices = match.effects_of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "黑闪已准备 · 下一拳");
}

TEST_F(AiCombatBrainTest, NoFlashIsTakenWithoutAnOfferOrWhenTheSideCannotAct) {
    struct Case {
        const char* name;
        bool offer;
        void (*apply)(DuelV2MatchProbe&);
    };
    const Case cases[] = {
        {"no offer", false, [](DuelV2MatchProbe&) {}},
        {"busy", true, [](DuelV2MatchProbe& m) { m.fighters[0].busy = 0.2; }},
        {"stunned", true, [](DuelV2MatchProbe& m) { m.fighters[0].stun = 0.5; }},
        {"naming a domain", true, [](DuelV2MatchProbe& m) { m.fighters[0].chant_left = 1.0; }},
        {"paused", true, [](DuelV2MatchProbe& m) { m.set_paused(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelV2MatchProbe m;
        m.start();
        m.fighters[0].flash_offer = c.offer;
        c.apply(m);
        // Counted after the case is applied, so effects from starting or pausing the match are not
        // blamed on the brain.
        const size_t effects_before = m.effects.size();
        EXPECT_FALSE(brain.confirm_flash(m, 0));
        EXPECT_EQ(m.fighters[0].flash_offer, c.offer);
        EXPECT_DOUBLE_EQ(m.fighters[0].flash_ready, 0.0);
        EXPECT_FALSE(m.fighters[0].defense_held);
        EXPECT_EQ(m.effects.size(), effects_before);
    }
    EXPECT_FALSE(brain.confirm_flash(match, 3));
}

// --- try_domain ---

TEST_F(AiCombatBrainTest, TheDomainIsCastAtTheEnemyWhenItCan) {
    const double energy = self().energy;
    const double cost = match.skill_cost(0, "domain");
    // With a free domain the energy check below would pass even if nothing were paid.
    ASSERT_GT(cost, 0.0);
    EXPECT_TRUE(brain.try_domain(match, 0));
    EXPECT_NEAR(self().energy, energy - cost, EPS);
    // Either outcome counts as a cast: the domain is still being named, or it is already open.
    EXPECT_TRUE(self().chant_left > 0.0 || self().domain > 0.0);
    // Once it is being named, the brain does not ask again.
    EXPECT_FALSE(brain.try_domain(match, 0));
}

TEST_F(AiCombatBrainTest, TheDomainIsNotTriedWhenItCannotBeOpened) {
    struct Case {
        const char* name;
        void (*apply)(DuelV2MatchProbe&);
    };
    // The first three cases can be read from the fighter's own state; the last two are named as
    // refusals by the match. All of them must leave energy and chant as they were.
    const Case cases[] = {
        {"open already",
         [](DuelV2MatchProbe& m) {
             m.fighters[0].domain = 3.0;
             m.fighters[0].domain_kind = "void";
         }},
        {"being named", [](DuelV2MatchProbe& m) { m.fighters[0].chant_left = 1.0; }},
        {"short of energy",
         [](DuelV2MatchProbe& m) { m.fighters[0].energy = m.skill_cost(0, "domain") - 0.01; }},
        {"refused by the match: burnt out", [](DuelV2MatchProbe& m) { m.fighters[0].burnout = 2.0; }},
        {"refused by the match: ended", [](DuelV2MatchProbe& m) { m.knock_out(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelV2MatchProbe m;
        m.start();
        c.apply(m);
        // Read after the case is applied, since some cases set the energy or the chant themselves.
        const double energy = m.fighters[0].energy;
        const double chant = m.fighters[0].chant_left;
        EXPECT_FALSE(brain.try_domain(m, 0));
        EXPECT_DOUBLE_EQ(m.fighters[0].energy, energy);
        EXPECT_DOUBLE_EQ(m.fighters[0].chant_left, chant);
    }
}

TEST_F(AiCombatBrainTest, AFighterWithoutADomainNeverTriesOne) {
    // This fixture is built with a punch and no domain. Its full 200 energy shows that the refusal
    // does not come from a lack of energy.
    DuelV2MatchProbe m(FighterFixture("duel_veyl").attributes(4000.0, 60.0, 200.0).punch().build());
    m.start();
    EXPECT_FALSE(brain.try_domain(m, 0));
    EXPECT_DOUBLE_EQ(m.fighters[0].energy, 200.0);
    EXPECT_DOUBLE_EQ(m.fighters[0].chant_left, 0.0);
    EXPECT_FALSE(brain.try_domain(m, 5));
}

}  // namespace
