// Dashes: the distance they cover, their real-time cooldown, what refuses
// them, and what ends them early.
#include <gtest/gtest.h>

#include <string>

#include "support/DuelV2MatchProbe.h"

namespace {

// Drives dashes through begin_dash() and watches the DashState of the side that dashes. A
// successful start pays energy, sets direction, speed, remaining time and cooldown, and adds an
// effect; ticks then move the fighter until the remaining time is gone. Remaining time stands
// still during hitstop while the cooldown goes on, so the two clocks are checked separately. The
// other tests cover refusal, stun, cancelling and the end of the match.
constexpr double STEP = DuelV2MatchProbe::STEP;
// Allows for the rounding that builds up when a distance is summed over many steps.
constexpr double EPS = 1e-6;
// Already of length one, so it can be compared directly with the stored direction. Up is negative
// y.
const Vec2 UP{0.0, -1.0};

// Gives each test a started match with short access to the first fighter and its dash.
class DuelV2DashTest : public ::testing::Test {
  protected:
    void SetUp() override { match.start(); }
    DuelFighter& veyl() { return match.fighters[0]; }
    DashState& dash() { return match.dashes[0]; }

    DuelV2MatchProbe match;
};

TEST_F(DuelV2DashTest, ADashCoversItsDistanceInDistanceOverSpeed) {
    const Vec2 start = veyl().pos;
    veyl().energy = 10.0;
    ASSERT_TRUE(match.begin_dash(0, Vec2{0.0, -3.0}));  // any length: only the direction counts
    EXPECT_EQ(dash().direction, UP);
    EXPECT_DOUBLE_EQ(dash().remaining, 1000.0 / 3250.0);
    EXPECT_DOUBLE_EQ(dash().speed, 3250.0);
    EXPECT_DOUBLE_EQ(dash().cooldown, 1.0);
    EXPECT_DOUBLE_EQ(veyl().energy, 10.0 - 0.35);  // 0.5 less its discount of 0.3

    // The dash lasts about 0.308 s, which need not be a whole number of steps. The distance still
    // has to come out at 1000, so the last step must not overshoot.
    const double lasted = match.tick_until([&] { return !dash().running(); });
    EXPECT_NEAR(lasted, 1000.0 / 3250.0, STEP);
    match.tick(0.3);  // no drift once it is over
    EXPECT_NEAR(veyl().pos.x, start.x, EPS);
    EXPECT_NEAR(veyl().pos.y, start.y - 1000.0, EPS);
}

TEST_F(DuelV2DashTest, TheDashEffectPointsAtWhereTheDashEnds) {
    const Vec2 start = veyl().pos;
    ASSERT_TRUE(match.begin_dash(0, Vec2{1.0, 0.0}));
    const auto dashes = match.effects_of("dash");
    ASSERT_EQ(dashes.size(), 1u);
    // The effect is created as the dash begins, so it holds the starting point and the planned end
    // before the fighter has moved.
    EXPECT_EQ(dashes[0].pos, start);
    EXPECT_EQ(dashes[0].to, (start + Vec2{1000.0, 0.0}));
    EXPECT_DOUBLE_EQ(dashes[0].life, 1000.0 / 3250.0);
    EXPECT_DOUBLE_EQ(dashes[0].radius, 80.0);
    EXPECT_EQ(dashes[0].owner, 0);
}

TEST_F(DuelV2DashTest, TheCooldownRunsInRealTimeThroughHitstop) {
    const Vec2 start = veyl().pos;
    ASSERT_TRUE(match.begin_dash(0, UP));
    match.hitstop = 0.5;
    // The whole tick is spent in hitstop: no movement and no dash time, but half of the cooldown.
    match.tick(0.5);
    EXPECT_EQ(veyl().pos, start);  // frozen in place
    EXPECT_DOUBLE_EQ(dash().remaining, 1000.0 / 3250.0);
    EXPECT_NEAR(dash().cooldown, 0.5, EPS);

    // Stops two steps before the cooldown ends. The dash itself is over by then, so the cooldown
    // is what refuses the new one.
    match.tick(0.5 - 2.0 * STEP);
    EXPECT_FALSE(match.begin_dash(0, UP));
    match.tick(2.0 * STEP);
    EXPECT_DOUBLE_EQ(dash().cooldown, 0.0);
    EXPECT_TRUE(match.begin_dash(0, UP));  // 1.0 s after the start, half of it frozen
}

TEST_F(DuelV2DashTest, AboutTwoThirdsOfTheCooldownRemainAtLanding) {
    ASSERT_TRUE(match.begin_dash(0, UP));
    match.tick_until([&] { return !dash().running(); });
    // 1.0 - 0.308 leaves about 0.69 s, because the cooldown starts together with the dash and not
    // at landing.
    EXPECT_NEAR(dash().cooldown, 1.0 - 1000.0 / 3250.0, STEP);
    EXPECT_FALSE(match.begin_dash(0, UP));
}

TEST_F(DuelV2DashTest, EveryRefusedDashChangesNothing) {
    // Each arrangement adds a single obstacle to a fighter that could otherwise dash. The energy
    // case uses 0.34, just under the price of 0.35.
    struct Case {
        const char* name;
        void (*arrange)(DuelV2MatchProbe&);
        Vec2 direction;
    };
    const Case cases[] = {
        {"zero direction", [](DuelV2MatchProbe&) {}, Vec2{}},
        {"paused", [](DuelV2MatchProbe& m) { m.set_paused(true); }, UP},
        {"busy", [](DuelV2MatchProbe& m) { m.fighters[0].busy = 0.1; }, UP},
        {"stunned", [](DuelV2MatchProbe& m) { m.fighters[0].stun = 0.1; }, UP},
        {"naming a domain", [](DuelV2MatchProbe& m) { m.fighters[0].chant_left = 1.0; }, UP},
        {"energy short", [](DuelV2MatchProbe& m) { m.fighters[0].energy = 0.34; }, UP},
        {"cooling down", [](DuelV2MatchProbe& m) { m.dashes[0].cooldown = 0.01; }, UP},
        {"winding up", [](DuelV2MatchProbe& m) { m.dashes[0].charging = true; }, UP},
        {"down", [](DuelV2MatchProbe& m) { m.fighters[0].health.apply_damage(1e9); }, UP},
    };
    for (const Case& c : cases) {
        DuelV2MatchProbe probe;
        probe.start();
        c.arrange(probe);
        // Copies taken after the arrangement, so the comparisons below show only what the refused
        // call itself changed.
        const DuelFighter before = probe.fighters[0];
        const DashState dash_before = probe.dashes[0];
        EXPECT_FALSE(probe.begin_dash(0, c.direction)) << c.name;
        EXPECT_DOUBLE_EQ(probe.fighters[0].energy, before.energy) << c.name;
        EXPECT_DOUBLE_EQ(probe.dashes[0].remaining, dash_before.remaining) << c.name;
        EXPECT_DOUBLE_EQ(probe.dashes[0].cooldown, dash_before.cooldown) << c.name;
        EXPECT_TRUE(probe.effects_of("dash").empty()) << c.name;
    }
}

TEST_F(DuelV2DashTest, AVoidLockedFighterCannotDash) {
    DuelFighter& morrak = match.fighters[1];
    // The lock needs an open enemy domain and enough exposure. The domain stays open throughout;
    // lowering the exposure from 0.5 to 0.4 is what frees the fighter.
    veyl().domain = 5.0;
    morrak.void_exposure = 0.5;  // the fixture domain's lock time
    ASSERT_TRUE(match.void_locked(1));
    EXPECT_FALSE(match.begin_dash(1, UP));
    morrak.void_exposure = 0.4;
    EXPECT_TRUE(match.begin_dash(1, UP));
}

TEST_F(DuelV2DashTest, ADashDropsTheWalkAndTheGuardAndIgnoresNewWalkingInput) {
    // Walk, speed and guard are planted so that the dash has something to drop.
    veyl().move = Vec2{1.0, 0.0};
    veyl().velocity = Vec2{300.0, 0.0};
    veyl().guard = true;
    ASSERT_TRUE(match.begin_dash(0, UP));
    EXPECT_TRUE(veyl().move.is_zero());
    EXPECT_TRUE(veyl().velocity.is_zero());
    EXPECT_FALSE(veyl().guard);

    // Input given during the dash is discarded, not stored for later, so it has to be sent again
    // after landing.
    match.set_move(0, Vec2{1.0, 0.0});
    EXPECT_TRUE(veyl().move.is_zero());
    const double x = veyl().pos.x;
    match.tick(0.1);
    EXPECT_NEAR(veyl().pos.x, x, EPS);  // straight up, nothing sideways

    // Together with the 0.1 s above this makes 0.4 s, more than the 0.308 s a dash takes.
    match.tick(0.3);  // landed: walking is back
    match.set_move(0, Vec2{1.0, 0.0});
    EXPECT_EQ(veyl().move, (Vec2{1.0, 0.0}));
}

TEST_F(DuelV2DashTest, AStunMidDashEndsItOnTheNextMovementAndTheCooldownRunsOn) {
    ASSERT_TRUE(match.begin_dash(0, UP));
    match.tick(0.1);
    // Setting the stun does not touch the dash; the next movement step sees it, clears the
    // remaining time and moves the fighter no further.
    veyl().stun = 0.5;
    const Vec2 stopped = veyl().pos;
    match.tick(STEP);
    EXPECT_DOUBLE_EQ(dash().remaining, 0.0);
    EXPECT_EQ(veyl().pos, stopped);
    EXPECT_NEAR(dash().cooldown, 1.0 - 0.1 - STEP, EPS);
}

TEST_F(DuelV2DashTest, CancellingKeepsTheCooldownAndACutWindupStartsIt) {
    ASSERT_TRUE(match.begin_dash(0, UP));
    match.tick(0.1);
    match.cancel_dash(0);
    EXPECT_FALSE(dash().running());
    // The cooldown has been running since the start, so cancelling after 0.1 s leaves 0.9 s.
    EXPECT_NEAR(dash().cooldown, 0.9, EPS);

    DashState& other = match.dashes[1];
    // A dash that is still winding up has no cooldown yet. Cutting it short starts the full 1.0 s,
    // so a broken wind-up is not free.
    other.charging = true;
    other.charge = 0.2;
    match.cancel_dash(1);
    EXPECT_FALSE(other.charging);
    EXPECT_DOUBLE_EQ(other.charge, 0.0);
    EXPECT_DOUBLE_EQ(other.cooldown, 1.0);
    match.cancel_dash(5);  // no such side: nothing happens
}

TEST_F(DuelV2DashTest, TheEndOfTheMatchCancelsBothDashes) {
    ASSERT_TRUE(match.begin_dash(0, UP));
    ASSERT_TRUE(match.begin_dash(1, UP));
    // The aim preview belongs to the match and not to a dash, but the end of the match has to
    // clear it too.
    match.aim_preview = AimPreview{"blue", Vec2{}, 0};
    match.knock_out(1);
    ASSERT_TRUE(match.ended);
    EXPECT_FALSE(match.dashes[0].running());
    EXPECT_FALSE(match.dashes[1].running());
    EXPECT_FALSE(match.aim_preview);
}

TEST_F(DuelV2DashTest, TheDashCooldownHookAndTheDiscountSetTheDash) {
    class SlowDash : public DuelV2MatchProbe {
      public:
        // Resets again because the override below is not reachable while the base constructor
        // runs.
        SlowDash() : DuelV2MatchProbe(FighterFixture::veyl(), FighterFixture::morrak()) { reset(); }
        double dash_cooldown(int /*index*/) const override { return 2.5; }
    };
    SlowDash slow;
    slow.start();
    ASSERT_TRUE(slow.begin_dash(1, UP));
    EXPECT_DOUBLE_EQ(slow.dashes[1].cooldown, 2.5);
    EXPECT_DOUBLE_EQ(slow.fighters[1].energy, slow.fighters[1].max_energy - 0.5);  // no discount
}

}  // namespace
