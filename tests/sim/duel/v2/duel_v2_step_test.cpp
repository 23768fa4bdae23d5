// The technique duel's step: the simple domain, the time scale and its
// clocks, the void lock, the chant and super tracking in the fighter step,
// and the buffered casts the tick starts.
#include <gtest/gtest.h>

#include <string>

#include "support/DuelV2MatchProbe.h"

namespace {

// Puts a two-fighter match into a chosen state by writing its fields directly, ticks it, and reads
// back fighters, clocks and notices. Two clocks matter throughout: real time, which is what tick()
// is given, and scaled time, which chants and cinematics slow and hitstop halts. Expected values
// depend on which of the two a timer follows. Side 0 is the fighter whose void domain and chants
// are tested, and side 1 mostly suffers them or answers with a simple domain.
constexpr double STEP = DuelV2MatchProbe::STEP;
constexpr double EPS = 1e-9;

// Gives every test a fresh, started match. The accessors return references into it, so writing
// through them changes the live fighter. A probe that a test builds for itself is not covered by
// SetUp and must be started there if the test needs a running match.
class DuelV2StepTest : public ::testing::Test {
  protected:
    void SetUp() override { match.start(); }
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }
    // Opens the domain by setting its remaining seconds and kind, so no cast, cost or wind-up
    // disturbs the numbers of a test.
    void open_void_domain(double seconds) {
        veyl().domain = seconds;
        veyl().domain_kind = "void";
    }

    DuelV2MatchProbe match;
};

// Raising the domain costs 10 of the 20 energy at once. The remaining 10 lasts 2 seconds, a net
// drain of 5 per second, and the domain falls with its own notice when energy reaches 0.
TEST_F(DuelV2StepTest, ASimpleDomainDrainsItsHolderAndFallsWhenEnergyIsGone) {
    open_void_domain(20.0);
    morrak().energy = 20.0;
    ASSERT_TRUE(match.can_activate_simple_domain(1));
    ASSERT_TRUE(match.activate_simple_domain(1));
    EXPECT_TRUE(match.simple_domains[1]);
    EXPECT_DOUBLE_EQ(morrak().energy, 10.0);
    const auto raised = match.effects_of("notice");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].text, "简易领域展开");
    EXPECT_DOUBLE_EQ(raised[0].life, 1.2);
    EXPECT_FALSE(match.can_activate_simple_domain(1));  // one at a time

    // The void locks the holder on the way, and the lock's freeze (whole sub-steps) is real time too.
    const double held = match.tick_until([&] { return !match.simple_domains[1]; });
    EXPECT_NEAR(held, 2.0 + DuelRules::impact_stop(3), 2 * STEP);
    EXPECT_DOUBLE_EQ(morrak().energy, 0.0);
    const auto notices = match.effects_of("notice");  // the raise has faded by now
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "咒力耗尽 · 简易领域解除");
    EXPECT_DOUBLE_EQ(notices[0].life, 0.9);
    EXPECT_EQ(notices[0].owner, 1);
}

// The enemy domain ends after about a second, when roughly 5 of the 10 energy left after raising
// is still there. The fall can therefore not come from exhaustion, and the exhaustion notice must
// not appear.
TEST_F(DuelV2StepTest, ASimpleDomainFallsSilentlyWhenTheEnemyDomainEnds) {
    open_void_domain(1.0);
    morrak().energy = 20.0;
    ASSERT_TRUE(match.activate_simple_domain(1));
    match.tick(1.0 + DuelRules::impact_stop(3) + 2.0 * STEP);  // the void's lock freezes for a moment
    EXPECT_FALSE(match.simple_domains[1]);
    EXPECT_GT(morrak().energy, 0.0);
    // The notice from raising the domain lives 1.2 seconds and may still be showing, so the texts
    // are compared instead of expecting an empty list.
    for (const DuelEffect& notice : match.effects_of("notice")) {
        EXPECT_NE(notice.text, "咒力耗尽 · 简易领域解除");
    }
}

// A refusal must leave no trace: no domain, no energy spent and no notice. The query and the
// activation are both checked, so that they cannot drift apart.
TEST_F(DuelV2StepTest, ASimpleDomainNeedsAFreeFighterFacingAnOpenDomain) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and have to work
        // through the probe they are given.
        void (*arrange)(DuelV2MatchProbe&);
    };
    const Case cases[] = {
        {"no enemy domain", [](DuelV2MatchProbe& m) { m.fighters[0].domain = 0.0; }},
        {"stunned", [](DuelV2MatchProbe& m) { m.fighters[1].stun = 0.2; }},
        {"busy", [](DuelV2MatchProbe& m) { m.fighters[1].busy = 0.2; }},
        {"naming a domain", [](DuelV2MatchProbe& m) { m.fighters[1].chant_left = 1.0; }},
        {"winding up", [](DuelV2MatchProbe& m) { m.fighters[1].cast_kind = "cleave"; }},
        {"dashing", [](DuelV2MatchProbe& m) { m.dashes[1].remaining = 0.1; }},
        {"energy short", [](DuelV2MatchProbe& m) { m.fighters[1].energy = 9.99; }},
        {"void-locked", [](DuelV2MatchProbe& m) { m.fighters[1].void_exposure = 0.5; }},
        {"paused", [](DuelV2MatchProbe& m) { m.set_paused(true); }},
    };
    for (const Case& c : cases) {
        DuelV2MatchProbe probe;
        probe.start();
        probe.fighters[0].domain = 5.0;
        c.arrange(probe);
        // Read after the case is arranged, because the short-energy case sets it to 9.99, just
        // under the price of 10.
        const double energy = probe.fighters[1].energy;
        EXPECT_FALSE(probe.can_activate_simple_domain(1)) << c.name;
        EXPECT_FALSE(probe.activate_simple_domain(1)) << c.name;
        EXPECT_FALSE(probe.simple_domains[1]) << c.name;
        EXPECT_DOUBLE_EQ(probe.fighters[1].energy, energy) << c.name;
        EXPECT_TRUE(probe.effects_of("notice").empty()) << c.name;
    }
}

TEST_F(DuelV2StepTest, TheTimeScaleTakesTheSlowestOfChantsAndCinematics) {
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0);
    veyl().cast_kind = "blue";
    veyl().cast_left = 1.0;
    // The last value ties the chant to the cast in progress by its id, and the kind has to match
    // as well.
    veyl().spell_chant = SpellChant{"blue", 1.0, true, veyl().cast_id};
    EXPECT_DOUBLE_EQ(match.time_scale(), 0.5);
    match.cinematic_left = 0.6;
    match.cinematic_scale = 0.25;
    EXPECT_DOUBLE_EQ(match.time_scale(), 0.25);
    match.cinematic_scale = 1.0 / 3.0;
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0 / 3.0);
    veyl().spell_chant.reset();
    morrak().chant_left = 1.0;  // naming a domain
    // Clearing the time left is what ends the cinematic; its scale stays at 1/3 and no longer
    // counts.
    match.cinematic_left = 0.0;
    EXPECT_DOUBLE_EQ(match.time_scale(), DuelRules::CHANT_TIME_SCALE);

    DuelV2MatchProbe other;  // a chant state on a fighter that is not the first fixed one does nothing
    other.fighters[1].cast_kind = "cleave";
    other.fighters[1].cast_left = 1.0;
    other.fighters[1].spell_chant = SpellChant{"cleave", 1.0, true, 0};
    EXPECT_DOUBLE_EQ(other.time_scale(), 1.0);
}

// The chant outlasts the tick, so the scale is 0.5 for the whole real second. The skill cooldown
// drops from 1.0 to 0.5 along with elapsed, while the dash cooldown uses up its full second.
TEST_F(DuelV2StepTest, CooldownsRunOnTheScaledClockAndTheDashCooldownInRealTime) {
    veyl().cast_kind = "blue";
    veyl().cast_left = 5.0;
    veyl().spell_chant = SpellChant{"blue", 5.0, true, veyl().cast_id};
    match.cooldowns[0]["red"] = 1.0;
    match.dashes[0].cooldown = 1.0;
    match.tick(1.0);
    EXPECT_NEAR(match.cooldown_left(0, "red"), 0.5, EPS);
    EXPECT_DOUBLE_EQ(match.dashes[0].cooldown, 0.0);
    EXPECT_NEAR(match.elapsed, 0.5, EPS);
}

// The 0.6 seconds are counted in real time, so they yield 0.6 * 0.25 = 0.15 of match time. Were
// they counted on the scaled clock, the slow-down would last four times as long.
TEST_F(DuelV2StepTest, TheCinematicSlowDownRunsOutInRealTime) {
    match.cinematic_left = 0.6;
    match.cinematic_scale = 0.25;
    match.cooldowns[1]["dismantle"] = 2.0;
    match.tick(0.6);
    EXPECT_DOUBLE_EQ(match.cinematic_left, 0.0);
    // Its timer runs down before each sub-step, so the last one already runs at full speed.
    EXPECT_NEAR(match.elapsed, 0.15, STEP);
    EXPECT_NEAR(match.cooldown_left(1, "dismantle"), 2.0 - match.elapsed, EPS);
    // Later progress is measured from this reading and not from 0.15, which keeps the rounding of
    // the last slowed sub-step out of the second check.
    const double slowed = match.elapsed;
    match.tick(0.5);
    EXPECT_NEAR(match.elapsed, slowed + 0.5, EPS);
}

// The first tick is used up entirely by the hitstop, so the cooldown stays at 1.0, and the second
// takes it to 0.75. A skill with no entry and a side that does not exist both read as 0.
TEST_F(DuelV2StepTest, CooldownsStandStillInHitstop) {
    match.cooldowns[0]["blue"] = 1.0;
    match.hitstop = 0.25;
    match.tick(0.25);
    EXPECT_DOUBLE_EQ(match.cooldown_left(0, "blue"), 1.0);
    match.tick(0.25);
    EXPECT_NEAR(match.cooldown_left(0, "blue"), 0.75, EPS);
    EXPECT_DOUBLE_EQ(match.cooldown_left(0, "red"), 0.0);
    EXPECT_DOUBLE_EQ(match.cooldown_left(3, "blue"), 0.0);
}

// A slow of 0 means full speed. The domain slows the enemy by 0.65 unless a clash is running, and
// winding up blue or the chanted purple slows the caster itself by 0.9. The two are independent,
// as the purple case shows both at once.
TEST_F(DuelV2StepTest, AnEnemyInsideTheFirstFixedFightersDomainIsSlowed) {
    struct Case {
        const char* name;
        double veyl_domain;
        bool clash;
        std::string veyl_cast;
        double morrak_slow;
        double veyl_slow;
    };
    for (const Case& c :
         {Case{"nothing", 0.0, false, "", 0.0, 0.0}, Case{"void domain", 4.0, false, "", 0.65, 0.0},
          Case{"clash", 4.0, true, "", 0.0, 0.0}, Case{"winding up blue", 0.0, false, "blue", 0.0, 0.9},
          Case{"winding up purple", 4.0, false, "purple_chant", 0.65, 0.9},
          Case{"punching", 0.0, false, "punch", 0.0, 0.0}}) {
        DuelV2MatchProbe probe;
        probe.fighters[0].domain = c.veyl_domain;
        if (c.clash) {
            probe.clash = DomainClash{};
        }
        probe.fighters[0].cast_kind = c.veyl_cast;
        EXPECT_DOUBLE_EQ(probe.movement_slow(1), c.morrak_slow) << c.name;
        EXPECT_DOUBLE_EQ(probe.movement_slow(0), c.veyl_slow) << c.name;
    }
    DuelV2MatchProbe near;  // the base match's slow near the first fixed fighter is gone
    near.fighters[1].pos = near.fighters[0].pos + Vec2{130.0, 0.0};
    EXPECT_DOUBLE_EQ(near.movement_slow(1), 0.0);
}

// The lock has to clear everything before movement runs in the same step; otherwise the velocity
// of 300 or the dash would still shift the fighter once.
TEST_F(DuelV2StepTest, AVoidLockedFighterLosesItsInputCastAndDashEveryStep) {
    open_void_domain(5.0);
    morrak().void_exposure = 0.5;
    ASSERT_TRUE(match.void_locked(1));
    ASSERT_FALSE(match.begin_dash(1, Vec2{1.0, 0.0}));
    // Written directly, since the lock has just refused a dash asked for in the normal way.
    match.dashes[1].remaining = 0.2;
    morrak().cast_kind = "cleave";
    morrak().cast_left = 0.1;
    morrak().busy = 0.4;
    morrak().move = Vec2{1.0, 0.0};
    morrak().velocity = Vec2{300.0, 0.0};
    const Vec2 held = morrak().pos;
    match.tick(STEP);
    EXPECT_TRUE(morrak().cast_kind.empty());
    EXPECT_DOUBLE_EQ(morrak().cast_left, 0.0);
    EXPECT_DOUBLE_EQ(morrak().busy, 0.0);
    EXPECT_TRUE(morrak().move.is_zero());
    EXPECT_TRUE(morrak().velocity.is_zero());
    EXPECT_FALSE(match.dashes[1].running());
    EXPECT_EQ(morrak().pos, held);

    match.clash = DomainClash{};  // a clash undoes the lock
    EXPECT_FALSE(match.void_locked(1));
    EXPECT_FALSE(match.void_locked(0));  // the second fixed fighter's domain never locks
}

// Chant and cast share id 41, so they belong together and it is the stun that ends them. The
// cooldown was 1.1 and has lost just one sub-step, which shows that cancelling gives nothing back.
TEST_F(DuelV2StepTest, AStunCancelsAChantAndItsCastWithoutARefund) {
    veyl().cast_kind = "blue";
    veyl().cast_id = 41;
    veyl().cast_left = 0.8;
    veyl().busy = 1.0;
    veyl().spell_chant = SpellChant{"blue", 1.0, true, 41};
    match.cooldowns[0]["blue"] = 1.1;
    veyl().stun = 0.3;
    match.tick(STEP);
    EXPECT_FALSE(veyl().spell_chant);
    EXPECT_TRUE(veyl().cast_kind.empty());
    EXPECT_DOUBLE_EQ(veyl().busy, 0.0);
    EXPECT_GT(match.cooldown_left(0, "blue"), 1.0);  // still spent
}

// The chant carries the current cast id but names another skill, so a differing kind alone is
// enough to drop it. In contrast to the stun, the cast itself goes on.
TEST_F(DuelV2StepTest, AChantWhoseCastChangedIsDroppedAndTheNewCastKept) {
    veyl().cast_kind = "red";
    veyl().cast_left = 0.5;
    veyl().spell_chant = SpellChant{"blue", 1.0, true, veyl().cast_id};
    match.tick(STEP);
    EXPECT_FALSE(veyl().spell_chant);
    EXPECT_EQ(veyl().cast_kind, "red");
}

// The enemy is moved after the cast has been set up, so target, origin and direction match only if
// the step refreshes them from the current positions.
TEST_F(DuelV2StepTest, TheSecondFixedFightersSuperFollowsItsEnemy) {
    morrak().cast_kind = "super";
    morrak().cast_left = 1.0;
    veyl().pos = Vec2{600.0, 600.0};
    match.tick(STEP);
    EXPECT_EQ(morrak().cast_target, veyl().pos);
    EXPECT_EQ(morrak().cast_origin, morrak().pos);
    const Vec2 toward = morrak().pos.direction_to(veyl().pos);
    EXPECT_NEAR(morrak().cast_direction.x, toward.x, EPS);
    EXPECT_NEAR(morrak().cast_direction.y, toward.y, EPS);
}

// The request waits out the 0.05 seconds of busy time and starts within the same 0.06 tick,
// without being pressed again.
TEST_F(DuelV2StepTest, BufferedRequestsStartOnTheFirstStepTheFighterIsFree) {
    morrak().busy = 0.05;
    morrak().buffer_cast("punch", std::nullopt);
    match.tick(0.06);
    EXPECT_EQ(morrak().cast_kind, "punch");
    EXPECT_FALSE(morrak().punch_held);  // pressed and released at once

    // A second match is used because the first fighter is now in the middle of its punch.
    DuelV2MatchProbe other;
    other.start();
    DuelFighter& f = other.fighters[1];
    f.busy = 0.05;
    f.buffer_cast("dismantle", Vec2{500.0, 500.0});
    // Taken after buffering, so the 7 energy missing afterwards was paid when the cast started.
    const double energy = f.energy;
    other.tick(0.06);
    EXPECT_EQ(f.cast_kind, "dismantle");
    EXPECT_DOUBLE_EQ(f.energy, energy - 7.0);
}

}  // namespace

namespace {

// The first argument is the side that is struck. The return value is the health really lost, so it
// is compared with the fighter's health and not with the 100 passed in. A side out of range gives
// 0.
TEST(DuelV2SummonStrikeTest, AStrikeIsAHitOfTheSummonsSideOnTheTarget) {
    DuelV2MatchProbe match;
    match.start();
    DuelFighter& veyl = match.fighters[0];
    const double before = veyl.health.current_hp;
    const double taken = match.quorvath_strike(0, 100.0, 0.0, veyl.pos + Vec2{-50.0, 0.0});
    EXPECT_GT(taken, 0.0);
    EXPECT_DOUBLE_EQ(veyl.health.current_hp, before - taken);
    EXPECT_DOUBLE_EQ(match.quorvath_strike(4, 100.0, 0.0, Vec2{}), 0.0);  // no such side
}

}  // namespace
