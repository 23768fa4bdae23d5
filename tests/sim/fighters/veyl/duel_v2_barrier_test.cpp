// The first fixed fighter's barrier: how it slows and stops what approaches,
// who walks through it, its keep-out, and its upkeep with the re-arm.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/DuelV2MatchProbe.h"

namespace {

// Measures the barrier as distances and energy over fixed steps, with its owner on side 0 and the
// approaching fighter on side 1 unless a test swaps them. Some tests walk the enemy in through
// whole ticks, while others call the factor, the motion rule or the contact step alone, so that a
// failure points at one rule. Three distances recur: slowing begins at 600, the keep-out holds at
// 150, and the bodies touch at 120. Positions are written after start(), and the owner's energy
// decides whether the barrier is up.
constexpr double STEP = DuelV2MatchProbe::STEP;
constexpr double EPS = 1e-9;
const Vec2 CENTER{1200.0, 1600.0};

class DuelV2BarrierTest : public ::testing::Test {
  protected:
    // Places just the owner; each test puts the enemy where it needs it.
    void SetUp() override {
        match.start();
        veyl().pos = CENTER;
    }
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }
    double distance() const { return match.fighters[0].pos.distance_to(match.fighters[1].pos); }

    // The walker's distance from the barrier after each step of walking straight at it.
    std::vector<double> walk_in(double from, double seconds) {
        morrak().pos = CENTER + Vec2{from, 0.0};
        match.set_move(1, Vec2{-1.0, 0.0});
        // The starting distance comes first, so d[i - 1] - d[i] is the stride of step i.
        std::vector<double> distances{distance()};
        for (double t = 0.0; t < seconds; t += STEP) {
            match.tick(STEP);
            distances.push_back(distance());
        }
        return distances;
    }

    DuelV2MatchProbe match{DuelV2MatchProbe::veyl_with_barrier()};
};

TEST_F(DuelV2BarrierTest, AnEnemyWalkingInKeepsFullSpeedToTheOuterRadiusThenSlowsAndNeverPassesTheInner) {
    const double speed = morrak().definition.speed;
    const std::vector<double> d = walk_in(700.0, 20.0);
    // Starts at a full stride, so the first slowed step has something to be compared with.
    double last_stride = speed * STEP;
    for (size_t i = 1; i < d.size(); ++i) {
        const double stride = d[i - 1] - d[i];
        // The distance at the start of a step decides its speed: a step that begins at 600 or
        // beyond is a full one even if it ends inside.
        if (d[i - 1] >= 600.0) {
            EXPECT_NEAR(stride, speed * STEP, 1e-6) << "at " << d[i - 1];
        } else {
            EXPECT_LT(stride, speed * STEP) << "at " << d[i - 1];
            EXPECT_LE(stride, last_stride + 1e-9) << "at " << d[i - 1];  // slows smoothly, never speeds up
        }
        // Checked after every step, since a single overshoot that the keep-out later corrected
        // would not show in the last distance.
        EXPECT_GE(d[i], 150.0 - EPS);
        last_stride = stride;
    }
    EXPECT_LT(d.back(), 155.0);  // it does creep right up to the inner radius
}

TEST_F(DuelV2BarrierTest, AnAmplifiedSecondFixedFighterWalksStraightIn) {
    morrak().amplification = true;
    const std::vector<double> d = walk_in(700.0, 3.0);
    const double speed = morrak().definition.speed;
    EXPECT_NEAR(d[0] - d[1], speed * STEP, 1e-6);
    const auto inside = std::find_if(d.begin(), d.end(), [](double x) { return x < 300.0; });
    // Without this check a walk that never got below 300 would dereference the end. The stop at
    // 120 lies 180 units further on, so the following sample exists and is still a free stride.
    ASSERT_NE(inside, d.end());
    EXPECT_NEAR(*inside - *(inside + 1), speed * STEP, 1e-6);  // full speed well inside the band
    EXPECT_NEAR(d.back(), 120.0, 1e-6);                        // stopped only by the bodies touching
}

TEST_F(DuelV2BarrierTest, TheSlowingFactorFallsThroughItsKnots) {
    struct Case {
        double distance;
        double factor;
    };
    // The knots are given as fractions of the 450 units between the two radii. For 140/210 that is
    // 300 units in, so at distance 300 the factor is 0.35. Inside 150 it stays at 0.02 and does
    // not reach zero.
    const double band = 600.0 - 150.0;
    for (const Case c : {Case{700.0, 1.0}, Case{600.0, 1.0}, Case{600.0 - band * 50.0 / 210.0, 0.775},
                         Case{600.0 - band * 100.0 / 210.0, 0.55}, Case{600.0 - band * 140.0 / 210.0, 0.35},
                         Case{600.0 - band * 180.0 / 210.0, 0.15}, Case{150.0, 0.02}, Case{40.0, 0.02}}) {
        EXPECT_NEAR(match.infinity_factor(c.distance), c.factor, 1e-9) << c.distance;
    }
}

TEST_F(DuelV2BarrierTest, TheMotionRuleBendsOnlyTheApproach) {
    const Vec2 point = CENTER + Vec2{300.0, 0.0};
    const Vec2 sideways{0.0, 200.0};
    // Exact equality: a motion with no inward part must come back untouched, not merely close.
    EXPECT_EQ(match.infinity_motion(0, point, sideways, STEP), sideways);
    const Vec2 away{150.0, 50.0};
    EXPECT_EQ(match.infinity_motion(0, point, away, STEP), away);
    const Vec2 outside = CENTER + Vec2{600.0, 0.0};
    // Exactly 600 still counts as outside, so even a fast approach passes unchanged here.
    EXPECT_EQ(match.infinity_motion(0, outside, Vec2{-500.0, 0.0}, STEP), (Vec2{-500.0, 0.0}));

    const Vec2 bent = match.infinity_motion(0, point, Vec2{-200.0, 200.0}, STEP);
    // The motion is split along the line to the owner: the inward 200 becomes 200 * 0.35 = 70,
    // while the part across that line keeps its 200.
    EXPECT_NEAR(bent.x, -200.0 * match.infinity_factor(300.0), 1e-9);
    EXPECT_DOUBLE_EQ(bent.y, 200.0);

    // However fast, one step never carries a point across the inner radius.
    const Vec2 near = CENTER + Vec2{160.0, 0.0};
    // From 160 there are 10 units left to the inner radius, so over half a second the inward speed
    // may be at most 20, whatever was asked for.
    const Vec2 capped = match.infinity_motion(0, near, Vec2{-1e6, 0.0}, 0.5);
    EXPECT_GE(near.x + capped.x * 0.5, CENTER.x + 150.0 - EPS);
}

TEST_F(DuelV2BarrierTest, TheKeepOutPutsAnEnemyBackOnTheInnerRadius) {
    struct Case {
        const char* name;
        bool amplified;
        bool recharging;
        double expected;
    };
    for (const Case c : {Case{"plain", false, false, 150.0}, Case{"amplified", true, false, 120.0},
                         Case{"barrier down", false, true, 120.0}}) {
        // A new probe for each case, so that no push or recharge carries over to the next.
        DuelV2MatchProbe probe(DuelV2MatchProbe::veyl_with_barrier());
        probe.fighters[0].pos = CENTER;
        // At 100 the enemy is inside both the inner radius and the touching distance, so it is
        // pushed in each case; how far tells which rule did it.
        probe.fighters[1].pos = CENTER + Vec2{0.0, 100.0};
        probe.fighters[1].amplification = c.amplified;
        probe.infinity_recharging() = c.recharging;
        // The contact step runs alone, without walking or upkeep that could move the result.
        probe._contacts();
        EXPECT_NEAR(probe.fighters[0].pos.distance_to(probe.fighters[1].pos), c.expected, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(probe.fighters[1].pos.x, CENTER.x) << c.name;  // along the line between them
    }
}

TEST_F(DuelV2BarrierTest, AFighterThatBypassesTheBarrierIsNeitherSlowedNorKeptOut) {
    class Bypass : public DuelV2MatchProbe {
      public:
        // Virtual calls made while the base constructor runs do not reach the override below;
        // reset() in this body runs with it in place.
        Bypass() : DuelV2MatchProbe(DuelV2MatchProbe::veyl_with_barrier()) { reset(); }
        bool bypass_infinity_motion(int index) const override { return index == 1; }
    };
    Bypass probe;
    probe.fighters[0].pos = CENTER;
    // Between 120 and 150: the bodies do not touch, so any shift could come from the barrier
    // alone.
    probe.fighters[1].pos = CENTER + Vec2{140.0, 0.0};
    probe._contacts();
    EXPECT_NEAR(probe.fighters[1].pos.x, CENTER.x + 140.0, EPS);
    probe.start();
    probe.fighters[1].pos = CENTER + Vec2{400.0, 0.0};
    probe.set_move(1, Vec2{-1.0, 0.0});
    probe.tick(STEP);
    // At 400 the slowing factor would lie between 0.55 and 0.775, so a full stride shows that it
    // was not applied.
    EXPECT_NEAR(probe.fighters[1].pos.x, CENTER.x + 400.0 - probe.fighters[1].definition.speed * STEP, 1e-6);
}

TEST_F(DuelV2BarrierTest, TheBarrierBelongsToTheFighterNotToASide) {
    // The same two fighters with their sides exchanged; both the query and the keep-out have to
    // follow the owner to side 1.
    DuelV2MatchProbe swapped(FighterFixture::morrak(), DuelV2MatchProbe::veyl_with_barrier());
    EXPECT_FALSE(swapped.infinity_active(0));
    EXPECT_TRUE(swapped.infinity_active(1));
    swapped.fighters[1].pos = CENTER;
    swapped.fighters[0].pos = CENTER + Vec2{-100.0, 0.0};
    swapped._contacts();
    EXPECT_NEAR(swapped.fighters[0].pos.distance_to(swapped.fighters[1].pos), 150.0, 1e-9);

    CombatantDefinition impostor = DuelV2MatchProbe::veyl_with_barrier();
    impostor.id = "dovren";  // an infinity technique alone makes no barrier
    DuelV2MatchProbe other(impostor);
    EXPECT_FALSE(other.infinity_active(0));
}

TEST_F(DuelV2BarrierTest, TheBarrierDrainsItsOwnerGoesDownAtZeroAndReturnsWithFiveSecondsOfUpkeep) {
    veyl().energy = 10.0;
    match.tick(1.0);
    EXPECT_NEAR(veyl().energy, 9.0, 1e-9);  // upkeep 1 per second, and no regeneration

    veyl().energy = 0.4;
    const double up = match.tick_until([&] { return !match.infinity_active(0); });
    // 0.4 energy at 1 per second lasts 0.4 s, give or take the step in which it runs out.
    EXPECT_NEAR(up, 0.4, STEP);
    EXPECT_TRUE(match.infinity_recharging());
    // Exactly zero: the last step's upkeep does not take the energy below it.
    EXPECT_DOUBLE_EQ(veyl().energy, 0.0);

    // Regeneration (4 per second) brings it back at 5 energy.
    const double down = match.tick_until([&] { return match.infinity_active(0); });
    // 5 energy at 4 per second takes 1.25 s. The threshold is five seconds of upkeep at 1 per
    // second, not a fixed amount of energy.
    EXPECT_NEAR(down, 5.0 / veyl().definition.energy_regen, 2.0 * STEP);
    // Allows for two steps of regeneration beyond the threshold.
    EXPECT_NEAR(veyl().energy, 5.0, 4.0 * STEP * 2.0);
}

TEST_F(DuelV2BarrierTest, TheDiscountLowersTheBarriersUpkeep) {
    DuelV2MatchProbe discounted(DuelV2MatchProbe::veyl_with_barrier(2.0, 0.5));
    discounted.start();
    // An upkeep of 2 with a discount of 0.5 comes to 1 per second, so the drain below is again
    // from 10 to 9.
    EXPECT_DOUBLE_EQ(discounted.skill_upkeep(0, "infinity"), 1.0);
    discounted.fighters[0].energy = 10.0;
    discounted.tick(1.0);
    EXPECT_NEAR(discounted.fighters[0].energy, 9.0, 1e-9);
}

TEST(DuelV2BarrierFreeTest, AtNoUpkeepTheBarrierNeverDrainsAndNeverRecharges) {
    DuelV2MatchProbe match(DuelV2MatchProbe::veyl_with_barrier(0.0));
    match.start();
    DuelFighter& veyl = match.fighters[0];
    veyl.energy = 50.0;
    match.tick(2.0);
    EXPECT_DOUBLE_EQ(veyl.energy, 50.0);
    EXPECT_TRUE(match.infinity_active(0));

    veyl.energy = 0.0;  // spent elsewhere: down while empty, back as soon as energy returns
    match.tick(STEP);
    // Five seconds of an upkeep of zero is zero energy, so there is no threshold to wait for.
    EXPECT_FALSE(match.infinity_recharging());
    EXPECT_TRUE(match.infinity_active(0));
}

TEST(DuelV2BarrierFreeTest, BurnoutTakesTheBarrierDownAndStopsItsUpkeep) {
    DuelV2MatchProbe match(DuelV2MatchProbe::veyl_with_barrier());
    match.start();
    DuelFighter& veyl = match.fighters[0];
    veyl.burnout = 1.0;
    veyl.energy = 10.0;
    EXPECT_FALSE(match.infinity_active(0));
    // Half of the burnout's length, so the barrier is down for the whole tick. At 4 per second the
    // energy goes from 10 to 12.
    match.tick(0.5);
    EXPECT_NEAR(veyl.energy, 10.0 + 0.5 * veyl.definition.energy_regen, 1e-9);  // regenerates instead
}

}  // namespace
