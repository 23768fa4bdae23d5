// Movement of the base match: knockback decay, the arena clamp, wall
// bounces, the wall slam and the separation of overlapping fighters.
#include <gtest/gtest.h>

#include "support/DuelMatchProbe.h"

namespace {

// tick(STEP) runs exactly one sub-step, which lets a test look at a value before later sub-steps
// change it.
constexpr double STEP = DuelMatchProbe::STEP;
constexpr double EPS = 1e-9;

class DuelMatchMotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        match.start();
        // Far apart, so contacts stay out of the way unless a test wants them.
        veyl().pos = Vec2{300.0, 1100.0};
        morrak().pos = Vec2{700.0, 300.0};
    }
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }
    DuelMatchProbe match;
};

TEST_F(DuelMatchMotionTest, KnockbackFadesBy850PerSecondAndNeverReverses) {
    veyl().velocity = Vec2{0.0, -400.0};
    match.tick(0.2);
    // The fade is linear: 850 × 0.2 takes 170 off, leaving -230.
    EXPECT_NEAR(veyl().velocity.y, -400.0 + 850.0 * 0.2, 1e-6);
    EXPECT_DOUBLE_EQ(veyl().velocity.x, 0.0);
    // The remaining 230 is gone after about 0.27 s. A fade that did not stop at zero would give
    // +620 by the end of this second.
    match.tick(1.0);
    EXPECT_TRUE(veyl().velocity.is_zero());
}

TEST_F(DuelMatchMotionTest, FightersStayInsideTheArenaByTheirRadius) {
    // From the middle the fighter has 500 minus its radius to walk to the left wall, and then 700
    // minus its radius down to the lower one. The ticks must be long enough for both walks.
    veyl().pos = Vec2{500.0, 700.0};
    match.set_move(0, Vec2{-1.0, 0.0});
    match.tick(3.0);
    EXPECT_DOUBLE_EQ(veyl().pos.x, veyl().definition.radius);
    match.set_move(0, Vec2{0.0, 1.0});
    match.tick(4.0);
    EXPECT_DOUBLE_EQ(veyl().pos.y, 1400.0 - veyl().definition.radius);
}

TEST_F(DuelMatchMotionTest, ABodyWiderThanTheArenaStaysAtItsMiddle) {
    // With radius 800 the limits for x cross: at least 800 and at most 1000 - 800 = 200. A plain
    // clamp has no valid answer, so the middle is taken on both axes.
    DuelMatchProbe wide(FighterFixture("wide").radius(800.0).build(), FighterFixture::morrak());
    wide.start();
    // The fighter is stepped alone, because a full tick would also separate it from the other one,
    // which this huge body overlaps.
    wide._tick_fighter(0, STEP);
    EXPECT_EQ(wide.fighters[0].pos, (Vec2{500.0, 700.0}));
}

TEST_F(DuelMatchMotionTest, AWallKeepsFortyFivePercentOfThePerpendicularSpeedReversed) {
    struct Case {
        Vec2 start;
        Vec2 velocity;
    };
    // Each start lies 62 from one wall. At about 1000 per second a sub-step covers roughly 8
    // units, so the body reaches the wall in the single tick below.
    for (const Case c : {Case{{62.0, 700.0}, {-1000.0, 0.0}}, Case{{938.0, 700.0}, {1000.0, 0.0}},
                         Case{{500.0, 62.0}, {0.0, -1000.0}}, Case{{500.0, 1338.0}, {0.0, 1000.0}}}) {
        DuelMatchProbe probe;
        probe.start();
        // The other fighter waits in the middle, hundreds of units away, so that no contact
        // changes the result.
        probe.fighters[1].pos = Vec2{500.0, 700.0};
        DuelFighter& f = probe.fighters[0];
        f.pos = c.start;
        f.velocity = c.velocity;
        probe.tick(STEP);
        // The fade comes before the bounce: 1000 loses about 7.08 in the sub-step, and 45 % of the
        // remaining 992.92 comes back as about 446.8. Taking 45 % of the full speed would miss the
        // tolerance.
        const Vec2 faded = c.velocity * ((1000.0 - 850.0 * STEP) / 1000.0);
        EXPECT_NEAR(f.velocity.x, -0.45 * faded.x, 1e-6);
        EXPECT_NEAR(f.velocity.y, -0.45 * faded.y, 1e-6);
    }
}

TEST_F(DuelMatchMotionTest, ACornerBouncesBothComponents) {
    // One unit from both limits, so both walls are met in the same sub-step; handling only the
    // first would leave one component negative.
    veyl().pos = Vec2{61.0, 61.0};
    veyl().velocity = Vec2{-600.0, -800.0};
    match.tick(STEP);
    EXPECT_GT(veyl().velocity.x, 0.0);
    EXPECT_GT(veyl().velocity.y, 0.0);
}

TEST_F(DuelMatchMotionTest, APendingWallSlamFiresOnceOnTheFirstWallContact) {
    DuelFighter& f = morrak();
    f.wall_pending = true;
    f.wall_owner = 0;
    f.wall_time = 1.3;
    f.pos = Vec2{500.0, 300.0};
    // At this speed the right wall is reached after about a quarter of a second, well within both
    // the tick and the 1.3 s for which the slam stays armed.
    f.velocity = Vec2{2000.0, 0.0};
    match.tick(0.5);
    ASSERT_EQ(match.damage_calls.size(), 1u);
    EXPECT_EQ(match.damage_calls[0].index, 0);
    EXPECT_EQ(match.damage_calls[0].kind, "wall");
    // The damage is booked for the side in wall_owner and scales with that side's attack, not with
    // that of the fighter who hits the wall.
    EXPECT_DOUBLE_EQ(match.damage_calls[0].amount, 0.45 * veyl().definition.attack);
    EXPECT_FALSE(f.wall_pending);

    f.velocity = Vec2{2000.0, 0.0};  // the next contact does not hurt
    match.tick(0.5);
    EXPECT_EQ(match.damage_calls.size(), 1u);
}

TEST_F(DuelMatchMotionTest, AWallSlamDisarmsWhenItsTimeRunsOut) {
    DuelFighter& f = morrak();
    f.wall_pending = true;
    f.wall_owner = 0;
    f.wall_time = 0.2;
    // The fighter has no velocity here, so the flag can only go because its time has run out.
    match.tick(0.2 + STEP);
    EXPECT_FALSE(f.wall_pending);
    f.pos = Vec2{900.0, 300.0};
    // The wall is now some 40 units away and is reached within the tick, but the contact finds
    // nothing armed.
    f.velocity = Vec2{2000.0, 0.0};
    match.tick(0.2);
    EXPECT_TRUE(match.damage_calls.empty());
}

TEST_F(DuelMatchMotionTest, OnlyTheOpponentCanSlamAFighterIntoTheWall) {
    DuelFighter& f = morrak();
    f.wall_pending = true;
    f.wall_owner = 1;  // stale: a fighter cannot arm its own slam
    f.wall_time = 1.3;
    f.pos = Vec2{900.0, 300.0};
    f.velocity = Vec2{2000.0, 0.0};
    match.tick(0.2);
    EXPECT_TRUE(match.damage_calls.empty());
    // Only 0.2 s of the 1.3 s have passed, so the flag was not dropped by its timer; it is cleared
    // without any damage.
    EXPECT_FALSE(f.wall_pending);
}

TEST_F(DuelMatchMotionTest, AFighterStandingStillAgainstTheWallIsNotHitAgain) {
    DuelFighter& f = morrak();
    // The position equals the clamp limit exactly, so a check that only compared positions would
    // fire the slam here.
    f.pos = Vec2{f.definition.radius, 300.0};
    f.wall_pending = true;
    f.wall_owner = 0;
    f.wall_time = 1.3;
    match.tick(0.5);  // it never moves, so it never meets the wall
    EXPECT_TRUE(match.damage_calls.empty());
}

TEST_F(DuelMatchMotionTest, OverlappingFightersArePushedApartEqually) {
    veyl().pos = Vec2{400.0, 700.0};
    morrak().pos = Vec2{450.0, 700.0};
    match._contacts();  // gap 50 - 120: 35 each
    EXPECT_NEAR(veyl().pos.x, 365.0, EPS);
    EXPECT_NEAR(morrak().pos.x, 485.0, EPS);
    EXPECT_NEAR(match.gap(0), 0.0, EPS);
    EXPECT_DOUBLE_EQ(match.gap(0), match.gap(1));
}

TEST_F(DuelMatchMotionTest, AFighterWindingUpItsSuperStandsFirm) {
    struct Case {
        bool veyl_super;
        bool morrak_super;
        double veyl_x;
        double morrak_x;
    };
    // The overlap is 120 - 50 = 70. If one side stands firm, the other takes all of it: 400 - 70 =
    // 330, or 450 + 70 = 520. If both do, the overlap stays.
    for (const Case c :
         {Case{false, true, 330.0, 450.0}, Case{true, false, 400.0, 520.0}, Case{true, true, 400.0, 450.0}}) {
        DuelMatchProbe probe;
        probe.fighters[0].pos = Vec2{400.0, 700.0};
        probe.fighters[1].pos = Vec2{450.0, 700.0};
        probe.fighters[0].cast_kind = c.veyl_super ? "super" : "";
        probe.fighters[1].cast_kind = c.morrak_super ? "super" : "";
        probe._contacts();
        EXPECT_NEAR(probe.fighters[0].pos.x, c.veyl_x, EPS);
        EXPECT_NEAR(probe.fighters[1].pos.x, c.morrak_x, EPS);
    }
}

// The centres coincide, so there is no direction to push along and normalising their difference
// would fail. The x axis stands in, and each fighter moves 60, half of the 120 they need.
TEST_F(DuelMatchMotionTest, FightersOnTheSamePointAreSeparatedAlongX) {
    veyl().pos = Vec2{500.0, 700.0};
    morrak().pos = Vec2{500.0, 700.0};
    match._contacts();
    EXPECT_NEAR(veyl().pos.x, 440.0, EPS);
    EXPECT_NEAR(morrak().pos.x, 560.0, EPS);
    EXPECT_DOUBLE_EQ(veyl().pos.y, 700.0);
}

TEST_F(DuelMatchMotionTest, TheStepSeparatesFightersThatWalkIntoEachOther) {
    veyl().pos = Vec2{400.0, 700.0};
    morrak().pos = Vec2{600.0, 700.0};
    match.set_move(0, Vec2{1.0, 0.0});
    match.set_move(1, Vec2{-1.0, 0.0});
    match.tick(1.0);
    // The gap starts at 200 - 120 = 80 and closes as they walk. They keep pressing together
    // afterwards, so separation has to follow movement in the sub-step for the tick to end at
    // zero.
    EXPECT_NEAR(match.gap(), 0.0, 1e-6);
}

TEST_F(DuelMatchMotionTest, TheSecondFighterSlowsNearTheFirstAndInsideItsDomain) {
    struct Case {
        double distance;
        bool amplified;
        double veyl_domain;
        double slow;
    };
    // Touching (120 apart) slows by 0.4, a gap of 90 by 0.2 and a far one not at all.
    // Amplification cancels this nearness slow but not the domain's 0.65, which applies at any
    // distance.
    for (const Case c :
         {Case{500.0, false, 0.0, 0.0}, Case{210.0, false, 0.0, 0.2}, Case{120.0, false, 0.0, 0.4},
          Case{120.0, true, 0.0, 0.0}, Case{500.0, false, 3.0, 0.65}, Case{120.0, true, 3.0, 0.65}}) {
        DuelMatchProbe probe;
        probe.fighters[0].pos = Vec2{300.0, 700.0};
        probe.fighters[1].pos = Vec2{300.0 + c.distance, 700.0};
        probe.fighters[1].amplification = c.amplified;
        probe.fighters[0].domain = c.veyl_domain;
        EXPECT_NEAR(probe.movement_slow(1), c.slow, EPS) << c.distance;
        // The rule works one way: the first fighter is not slowed in any of these cases.
        EXPECT_DOUBLE_EQ(probe.movement_slow(0), 0.0);
    }
    DuelMatchProbe clashing;
    clashing.fighters[0].domain = 3.0;
    // During a clash the domain does not slow. The fighters stand at their base points, about 447
    // apart, so nearness adds nothing either.
    clashing.clash = DomainClash{};
    EXPECT_DOUBLE_EQ(clashing.movement_slow(1), 0.0);
}

TEST_F(DuelMatchMotionTest, StunnedFightersDoNotWalkButStillFly) {
    veyl().stun = 1.0;
    match.set_move(0, Vec2{1.0, 0.0});
    // The walk is along x and the knockback along y, so each can be checked on its own axis.
    veyl().velocity = Vec2{0.0, -300.0};
    const Vec2 start = veyl().pos;
    match.tick(0.1);
    EXPECT_DOUBLE_EQ(veyl().pos.x, start.x);
    EXPECT_LT(veyl().pos.y, start.y);
}

}  // namespace
