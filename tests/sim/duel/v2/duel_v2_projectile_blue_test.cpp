// Blue flights: the orb flies at the blue's speed to its target, or stops
// where it first touches the enemy or the summon, and opens its blue field
// there with a hit on whoever stands close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DuelV2ProjectileProbe.h"

namespace {

constexpr double STEP = DuelMatch::SUB_STEP;

// The enemy starts at (2000, 400), 1200 away from a field opened at (2000, 1600). A test that
// wants it touched has to move it before the flight.
struct BlueMatch : DuelV2ProjectileProbe {
    BlueMatch() { place(Vec2{1000.0, 1600.0}, Vec2{2000.0, 400.0}); }

    // The aim is taken from where side 0 stands at the time of the call. The guided flag comes
    // last here but before the two chant factors in the launch itself.
    void fly(Vec2 target, double chant_power = 1.0, double chant_range = 1.0, bool guided = false) {
        aim(0, fighters[0].pos, target - fighters[0].pos);
        launch_blue_flight(0, target, guided, chant_power, chant_range);
    }
    // The longest flight here takes well under a second at speed 2200, so the cap of 3.0 only ends
    // a flight that never lands.
    void land() {
        tick_until([&] { return blue_flights.empty(); }, STEP, 3.0);
    }
};

TEST(DuelV2BlueFlightTest, AFlightCrossesAtTheBluesSpeedAndOpensItsFieldAtItsTarget) {
    BlueMatch match;
    match.fly(Vec2{2000.0, 1600.0});
    // The whole way of 1000 takes about 0.45 at speed 2200. At 0.25 the orb has covered 550 and
    // stands at x 1550, with no field open yet.
    match.tick(0.25);
    ASSERT_EQ(match.blue_flights.size(), 1u);
    EXPECT_NEAR(match.blue_flights[0].pos.x, 1000.0 + 2200.0 * 0.25, 0.01);
    EXPECT_TRUE(match.fields.empty());

    match.land();
    ASSERT_EQ(match.fields.size(), 1u);
    const DuelField& field = match.fields[0];
    EXPECT_EQ(field.kind, "blue");
    EXPECT_EQ(field.owner, 0);
    EXPECT_NEAR(field.pos.x, 2000.0, 0.1);
    EXPECT_DOUBLE_EQ(field.radius, 150.0);
    EXPECT_EQ(field.chant_power, 1.0);
    // The tight tolerance holds because landing stops the ticking in the step that opens the
    // field, before its life has begun to run down.
    EXPECT_NEAR(field.life, 1.6, 1e-9);
    const std::vector<DuelEffect> shown = match.effects_of("blue");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_DOUBLE_EQ(shown[0].life, 1.6);
    EXPECT_DOUBLE_EQ(shown[0].radius, 150.0);
    EXPECT_TRUE(match.damage_calls.empty()) << "the enemy stands far from the field";
}

TEST(DuelV2BlueFlightTest, AFieldThatOpensBesideTheEnemyHitsItAndTheChantWidensAndStrengthensIt) {
    // The hit reaches a little past the radius: with 150 an enemy at 160 is struck and one at 171
    // is not. A chant range of 1.7 makes the radius 255, and 260 is then within reach.
    struct Case {
        const char* name;
        double chant_power, chant_range;
        double enemy_offset;  // from the target, across the flight
        bool hit;
    };
    const Case cases[] = {
        {"within the field and its margin", 1.0, 1.0, 160.0, true},
        {"just beyond the margin", 1.0, 1.0, 171.0, false},
        {"a chanted field reaches further", 2.2, 1.7, 260.0, true},
    };
    for (const Case& c : cases) {
        BlueMatch match;
        const Vec2 target{2000.0, 1600.0};
        // Offset across the flight, the enemy is too far away to stop the orb early: the plain
        // touch is 64 + 45 = 109 and the chanted one 140.5. The orb therefore reaches its target
        // in each case.
        match.fighters[1].pos = target + Vec2{0.0, c.enemy_offset};
        match.fly(target, c.chant_power, c.chant_range);
        // The id must be read while the flight still exists; after landing it is gone, and the
        // field's hit has to carry the same id.
        const std::string token = match.evasion.token(match.blue_flights[0]);
        match.land();
        ASSERT_EQ(match.fields.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(match.fields[0].radius, 150.0 * c.chant_range) << c.name;
        EXPECT_EQ(match.fields[0].chant_power, c.chant_power) << c.name;
        const std::vector<DamageCall> hits = match.damage_of("blue");
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u) << c.name;
        if (c.hit) {
            // Only the chant's power enters the damage: 60 * 1.2 = 72 plain and 158.4 with power
            // 2.2. The chant's range widens the field alone.
            EXPECT_DOUBLE_EQ(hits[0].amount, 60.0 * 1.2 * c.chant_power) << c.name;
            EXPECT_DOUBLE_EQ(hits[0].knockback, 0.0) << c.name;
            EXPECT_EQ(hits[0].extra.evade_id, token) << c.name;
        }
    }
}

TEST(DuelV2BlueFlightTest, AFlightStopsWhereItFirstTouchesTheEnemy) {
    BlueMatch match;
    match.fighters[1].pos = Vec2{1600.0, 1600.0};
    match.fly(Vec2{2200.0, 1600.0});
    match.land();
    ASSERT_EQ(match.fields.size(), 1u);
    // The enemy's body of 64 and the orb's 45 touch when the centres are 109 apart, so the orb
    // stops at x 1491, well short of its target at 2200. The enemy is then inside the field of 150
    // and is hit.
    EXPECT_NEAR(match.fields[0].pos.x, 1600.0 - (64.0 + 45.0), 1e-6);
    EXPECT_EQ(match.damage_of("blue").size(), 1u);

    BlueMatch chanted;  // the chant widens its touch too
    chanted.fighters[1].pos = Vec2{1600.0, 1600.0};
    chanted.fly(Vec2{2200.0, 1600.0}, 2.2, 1.7);
    chanted.land();
    ASSERT_EQ(chanted.fields.size(), 1u);
    // Only the orb's share grows: 45 * 1.7 = 76.5, which with the body's 64 stops it at x 1459.5.
    EXPECT_NEAR(chanted.fields[0].pos.x, 1600.0 - (64.0 + 45.0 * 1.7), 1e-6);
}

TEST(DuelV2BlueFlightTest, AGuidedFlightChasesTheEnemyWhileTheSureHitLasts) {
    BlueMatch match;
    match.fighters[0].domain = 5.0;
    match.fighters[1].pos = Vec2{1000.0, 600.0};
    match.fly(Vec2{1000.0, 600.0}, 1.0, 1.0, true);
    // In 0.1 the orb covers 220 of the 1000, so it is still flying when the enemy moves.
    match.tick(0.1);
    match.fighters[1].pos = Vec2{1500.0, 900.0};
    match.tick(STEP);
    ASSERT_EQ(match.blue_flights.size(), 1u);
    EXPECT_EQ(match.blue_flights[0].target, (Vec2{1500.0, 900.0}));
    match.land();
    EXPECT_EQ(match.damage_of("blue").size(), 1u);

    // Without the sure hit its target stays put.
    BlueMatch unguided;
    // The guided flag is set here as well but no domain stands, which shows that the flag alone
    // does not make a flight chase.
    unguided.fly(Vec2{1000.0, 600.0}, 1.0, 1.0, true);
    unguided.fighters[1].pos = Vec2{1500.0, 900.0};
    unguided.tick(STEP);
    EXPECT_EQ(unguided.blue_flights[0].target, (Vec2{1000.0, 600.0}));
}

TEST(DuelV2BlueFlightTest, TheSummonStopsAFlightAndIsHurtByItsField) {
    BlueMatch match;
    match.summon_at(Vec2{1500.0, 1600.0});
    match.fly(Vec2{2200.0, 1600.0});
    match.land();
    ASSERT_EQ(match.fields.size(), 1u);
    // The summon's body is 85, so the orb stops 85 + 45 = 130 short of it at x 1370. At that
    // distance the summon is inside the field of 150 and takes the plain 72.
    EXPECT_NEAR(match.fields[0].pos.x, 1500.0 - (85.0 + 45.0), 1e-6);
    ASSERT_EQ(match.summon_hits.size(), 1u);
    EXPECT_DOUBLE_EQ(match.summon_hits[0].amount, 60.0 * 1.2);
    EXPECT_EQ(match.summon_hits[0].kind, "blue");
    EXPECT_TRUE(match.damage_calls.empty());
}

TEST(DuelV2BlueFlightTest, TheBarrierNeitherSlowsNorDissolvesABlueFlight) {
    // Both sides the first fixed fighter, so the enemy has a barrier.
    DuelV2ProjectileProbe match(DuelV2ProjectileProbe::veyl_with_barrier(),
                                DuelV2ProjectileProbe::veyl_with_barrier());
    ASSERT_TRUE(match.infinity_active(1));
    match.place(Vec2{1000.0, 1600.0}, Vec2{1600.0, 1600.0});
    match.aim(0, Vec2{1000.0, 1600.0}, Vec2{1.0, 0.0});
    match.launch_blue_flight(0, Vec2{2200.0, 1600.0}, false, 1.0, 1.0);
    const double flown = match.tick_until([&] { return match.blue_flights.empty(); }, STEP, 3.0);
    // The orb has 600 - (60 + 45) = 495 to fly before it touches the body. One extra step is
    // allowed because time is counted in whole steps; any slowing by the barrier would take
    // longer.
    EXPECT_LE(flown, 495.0 / 2200.0 + STEP + 1e-9) << "at full speed all the way";
    EXPECT_TRUE(match.effects_of("infinity_dissolve").empty());
    ASSERT_EQ(match.fields.size(), 1u);
    EXPECT_NEAR(match.fields[0].pos.x, 1600.0 - (60.0 + 45.0), 1e-6) << "stopped only by the body";
}

}  // namespace
