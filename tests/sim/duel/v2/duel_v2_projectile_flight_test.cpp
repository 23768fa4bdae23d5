// The technique duel's projectiles in flight: the numbers a shot takes from
// its technique, the velocity rules (travel limits, endpoints, the barrier's
// bend, guided shots), travel-limit bursts and the fire's burning ground, the
// red orb's burst, the barrier's dissolving and hits on the summon.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/DuelV2ProjectileProbe.h"

namespace {

constexpr double STEP = DuelMatch::SUB_STEP;
constexpr double EPS = 1e-9;

void expect_near(Vec2 actual, Vec2 expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// --- making a projectile ---------------------------------------------------------

TEST(DuelV2ProjectileMakingTest, AShotTakesItsTechniquesNumbersAndLivesToFlyItsReach) {
    // The expected life is the time to fly the reach plus 0.5, but at least 4.0. A reach of 13000
    // at 2600 gives 5.5, while 1400 would give only about 1.04 and is raised to 4.0.
    struct Case {
        const char* name;
        int side;
        const char* kind;
        double reach;  // the technique's cast range, set before the shot
        double speed, radius, knockback, life;
        bool travel_limit;
    };
    const Case cases[] = {
        {"dismantle: short reach, the life floor", 1, "dismantle", 1400.0, 2600.0, 40.0, 120.0, 4.0, true},
        {"dismantle: long reach", 1, "dismantle", 13000.0, 2600.0, 40.0, 120.0, 13000.0 / 2600.0 + 0.5, true},
        {"fire reads the super", 1, "fire", 2200.0, 1500.0, 60.0, 700.0, 4.0, true},
        {"red", 0, "red", 1300.0, 2000.0, 55.0, 700.0, 4.0, false},
    };
    for (const Case& c : cases) {
        DuelV2ProjectileProbe match;
        // The fire has its numbers under "super" and the others under their own kind. The string
        // is needed for the comparison, as comparing two char pointers would not compare their
        // text.
        match.technique_of(c.side, std::string(c.kind) == "fire" ? "super" : c.kind).cast_range = c.reach;
        match.aim(c.side, Vec2{1200.0, 1600.0}, Vec2{0.0, 1.0});
        // Speed, radius and knockback are all passed as 5.0 so that the checks can tell the
        // technique's numbers from the caller's. The damage of 99 is the one number that stays as
        // given.
        const DuelProjectile* p = match._projectile(c.side, c.kind, 99.0, 5.0, 5.0, 5.0);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(p->speed, c.speed) << c.name;
        EXPECT_DOUBLE_EQ(p->radius, c.radius) << c.name;
        EXPECT_DOUBLE_EQ(p->knockback, c.knockback) << c.name;
        EXPECT_NEAR(p->life, c.life, EPS) << c.name;
        EXPECT_DOUBLE_EQ(p->damage, 99.0) << c.name;
        EXPECT_EQ(p->damage_scale, 1.0) << c.name;
        EXPECT_EQ(p->domain_guided, false) << c.name;
        EXPECT_EQ(p->clashable, false) << c.name;
        // The red orb has no travel limit because it flies to an endpoint instead; its limit must
        // be unset, not zero.
        EXPECT_EQ(p->max_distance.has_value(), c.travel_limit) << c.name;
        if (c.travel_limit) {
            EXPECT_EQ(p->launch_pos, (Vec2{1200.0, 1600.0})) << c.name;
            EXPECT_EQ(p->max_distance, c.reach) << c.name;
        }
    }
}

TEST(DuelV2ProjectileMakingTest, FireCarriesItsBurningGroundAndClashPowerComesFromTheData) {
    DuelV2ProjectileProbe match;
    DuelTechniqueData& super = match.technique_of(1, "super");
    // The clash values are set before the launch, since the arrow copies them when it is made.
    // Without them in the data a shot is marked as not clashable.
    super.clashable = true;
    super.clash_power = 180.0;
    const DuelProjectile* arrow = match.launch_fire(1);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->burn_radius, 260.0);
    EXPECT_EQ(arrow->burn_duration, 3.5);
    EXPECT_EQ(arrow->clashable, true);
    EXPECT_EQ(arrow->clash_power, 180.0);
}

TEST(DuelV2ProjectileMakingTest, AShotWithoutTechniqueDataKeepsWhatItWasGivenAndNeverClashes) {
    DuelV2ProjectileProbe match;
    // With no technique of this name to read, the given speed, radius and knockback stand. The
    // life is the 4.0 floor, and with no cast range there is no travel limit either.
    const DuelProjectile* p = match._projectile(0, "mystery", 50.0, 700.0, 25.0, 90.0);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->speed, 700.0);
    EXPECT_DOUBLE_EQ(p->radius, 25.0);
    EXPECT_DOUBLE_EQ(p->knockback, 90.0);
    EXPECT_DOUBLE_EQ(p->life, 4.0);
    EXPECT_EQ(p->clashable, false);
    EXPECT_FALSE(p->max_distance);
}

TEST(DuelV2ProjectileMakingTest, AChantedRedOrbIsWidenedAfterItTakesItsHitRadius) {
    DuelV2ProjectileProbe match;
    const DuelProjectile* orb = match.launch_red_orb(0, 300.0, 2.2, 1.7);
    ASSERT_NE(orb, nullptr);
    // Making the shot overwrites its radius with the technique's 55, so the widening has to come
    // afterwards: 55 * 1.7 = 93.5. Widened earlier, it would be lost.
    EXPECT_DOUBLE_EQ(orb->radius, 55.0 * 1.7);
    // The chant's power travels with the orb because it is needed only later, when the burst works
    // out its damage.
    EXPECT_EQ(orb->chant_power, 2.2);
}

// --- velocity -------------------------------------------------------------------

TEST(DuelV2ProjectileVelocityTest, ShotsStopExactlyAtTheirLimitsAndEndpoints) {
    DuelV2ProjectileProbe match;
    // Velocities are cut by dividing the distance left by this step, and no tick runs here to set
    // it.
    match.projectile_step = STEP;
    // 10 short of its travel limit: it may cover only those 10 this step.
    DuelProjectile& slash = match.put_shot(1, Vec2{1000.0, 1000.0}, Vec2{1.0, 0.0}, 2600.0);
    // It has flown 390 of its 400, so 10 are left, less than a full step at 2600 would cover. The
    // velocity drops to 10 / STEP and the step ends exactly on the limit.
    slash.launch_pos = Vec2{610.0, 1000.0};
    slash.max_distance = 400.0;
    expect_near(match.projectile_velocity(slash), Vec2{10.0 / STEP, 0.0}, 1e-6, "travel limit");
    // With 1000 flown out of 5000 the rest is far longer than a step, so the full speed stands.
    slash.launch_pos = Vec2{0.0, 1000.0};
    slash.max_distance = 5000.0;
    expect_near(match.projectile_velocity(slash), Vec2{2600.0, 0.0}, 1e-9, "far from its limit");

    // This is a copy, so the changes below do not reach the shot in the match; the velocity is
    // worked out from the projectile passed in.
    DuelProjectile purple = match.put_shot(0, Vec2{1000.0, 1000.0}, Vec2{0.0, 1.0}, 1600.0);
    purple.purple_cast = true;
    // Only 5 are left to the endpoint, less than a step at 1600 covers, so the speed is cut just
    // as it is at a travel limit.
    purple.endpoint = Vec2{1000.0, 1005.0};
    expect_near(match.projectile_velocity(purple), Vec2{0.0, 5.0 / STEP}, 1e-6, "purple at its endpoint");

    // A red orb flies at its endpoint whatever its direction says.
    DuelProjectile orb = match.put_shot(0, Vec2{1000.0, 1000.0}, Vec2{1.0, 0.0}, 2000.0, 55.0, "red");
    // The direction points along x and the endpoint lies along y, so the expected velocity can
    // only come from the endpoint.
    orb.endpoint = Vec2{1000.0, 2000.0};
    expect_near(match.projectile_velocity(orb), Vec2{0.0, 2000.0}, 1e-9, "red toward its endpoint");
    orb.endpoint = Vec2{1000.0, 1001.0};
    expect_near(match.projectile_velocity(orb), Vec2{0.0, 1.0 / STEP}, 1e-6, "red arriving");
}

TEST(DuelV2ProjectileVelocityTest, TheBarrierBendsTheEnemysShotsButNotTheWorldSlashOrARedOrb) {
    DuelV2ProjectileProbe match(DuelV2ProjectileProbe::veyl_with_barrier());
    ASSERT_TRUE(match.infinity_active(0));
    // The barrier's owner stands at (1000, 1000); the three shots below share one place and one
    // direction, so only their kind and side can make their speeds differ.
    match.place(Vec2{1000.0, 1000.0}, Vec2{2000.0, 2000.0});
    match.projectile_step = STEP;
    // 300 from the barrier's owner, inside its slowing band, heading straight at it.
    const DuelProjectile& slash = match.put_shot(1, Vec2{1300.0, 1000.0}, Vec2{-1.0, 0.0}, 2600.0);
    // Only an upper bound is checked: the slash must be slowed to less than 1560 of its 2600,
    // whatever the exact curve of the barrier.
    EXPECT_LT(match.projectile_velocity(slash).length(), 2600.0 * 0.6);
    const DuelProjectile& world =
        match.put_shot(1, Vec2{1300.0, 1000.0}, Vec2{-1.0, 0.0}, 2600.0, 30.0, "world");
    // The world slash comes from the same enemy and the same spot, yet keeps its full speed.
    EXPECT_DOUBLE_EQ(match.projectile_velocity(world).length(), 2600.0);
    // A shot of the barrier's owner is not its own enemy's.
    const DuelProjectile& own = match.put_shot(0, Vec2{1300.0, 1000.0}, Vec2{-1.0, 0.0}, 2600.0);
    EXPECT_DOUBLE_EQ(match.projectile_velocity(own).length(), 2600.0);
}

TEST(DuelV2ProjectileVelocityTest, AskingForAVelocityChangesNothing) {
    DuelV2ProjectileProbe match;
    // The domain must stand before the launch for the orb to start out guided, which is checked
    // before the velocity is asked for.
    match.fighters[0].domain = 5.0;  // a sure hit: the orb homes
    match.aim(0, Vec2{1000.0, 1600.0}, Vec2{0.0, 1.0});
    DuelProjectile* orb = match.launch_red_orb(0, 144.0, 1.0, 1.0);
    ASSERT_NE(orb, nullptr);
    ASSERT_EQ(orb->domain_guided, true);
    // A full copy is kept, because the pointer shows the live orb and would show any change as
    // well.
    const DuelProjectile before = *orb;
    const Vec2 v = match.projectile_velocity(*orb);
    // Looking for threats is called only for what it might disturb; its result is not needed. A
    // query that steered the orb would change its flight depending on how often it was asked.
    match.evasion.threats(match, 1);
    EXPECT_EQ(orb->dir, before.dir);
    EXPECT_EQ(orb->endpoint, before.endpoint);
    EXPECT_EQ(orb->previous, before.previous);
    // The answer already points at the enemy while the stored direction is unchanged, so the turn
    // is made when the orb moves and not when its velocity is read.
    expect_near(v.normalized(), match.fighters[0].pos.direction_to(match.fighters[1].pos), 1e-9,
                "homes on the enemy");
}

TEST(DuelV2ProjectileVelocityTest, AGuidedRedOrbHomesThenFliesOnToWhereTheEnemyWasWhenTheSureHitEnds) {
    DuelV2ProjectileProbe match;
    match.place(Vec2{1000.0, 1600.0}, Vec2{1000.0, 400.0});
    match.fighters[0].domain = 5.0;
    match.aim(0, Vec2{1000.0, 1600.0}, Vec2{1.0, 0.0});  // aimed away from the enemy
    const DuelProjectile* orb = match.launch_red_orb(0, 144.0, 1.0, 1.0);
    ASSERT_NE(orb, nullptr);
    // The orb is followed by id from here on, since it moves, and is later removed, while the
    // match ticks.
    const int id = orb->id;
    match.tick(0.1);
    const DuelProjectile* flying = match.find(id);
    ASSERT_NE(flying, nullptr);
    // It was aimed along x but its x has not changed, so it turned at once and flew no curve.
    EXPECT_NEAR(flying->pos.x, 1000.0, 1e-6) << "it turned on the enemy";
    // At speed 2000 it covers about 200 in 0.1, so 150 is a loose lower bound.
    EXPECT_LT(flying->pos.y, 1600.0 - 150.0);
    EXPECT_EQ(flying->endpoint, match.fighters[1].pos) << "its endpoint follows the enemy";

    // The domain closes and the enemy walks off: the orb keeps to the last point it followed.
    const Vec2 last = match.fighters[1].pos;
    // Ending the domain ends the sure hit. The endpoint copied from the enemy on the last guided
    // step then stays where it is, so the orb needs no target to finish its flight.
    match.fighters[0].domain = 0.0;
    // The new place is far outside the burst at the old one, which is why no damage may follow.
    match.fighters[1].pos = Vec2{2000.0, 3000.0};
    match.tick_until([&] { return match.find(id) == nullptr; });
    const std::vector<DuelEffect> bursts = match.effects_of("red");
    ASSERT_EQ(bursts.size(), 1u);
    expect_near(bursts[0].pos, last, 1e-6, "burst where the enemy was");
    EXPECT_TRUE(match.damage_of("red").empty());
}

TEST(DuelV2ProjectileVelocityTest, AGuidedRedOrbBurstsOnTheEnemyItChases) {
    DuelV2ProjectileProbe match;
    match.place(Vec2{1000.0, 1600.0}, Vec2{1000.0, 1000.0});
    match.fighters[0].domain = 5.0;
    match.aim(0, Vec2{1000.0, 1600.0}, Vec2{-1.0, 0.0});
    ASSERT_NE(match.launch_red_orb(0, 144.0, 1.0, 1.0), nullptr);
    // The enemy moves after the launch, so an orb that only flew to where it stood at the start
    // would burst in the wrong place.
    match.fighters[1].pos = Vec2{1400.0, 1200.0};  // it moves; the orb follows
    match.tick_until([&] { return match.projectiles.empty(); }, STEP, 2.0);
    const std::vector<DamageCall> hits = match.damage_of("red");
    ASSERT_EQ(hits.size(), 1u);
    // The orb bursts at the latest when its 55 and the body's 64 touch, so the burst lies no
    // further than 119 from the enemy's new place.
    EXPECT_LT(match.effects_of("red")[0].pos.distance_to(Vec2{1400.0, 1200.0}), 55.0 + 64.0 + 1e-6);
}

// --- travel limits and the fire's burst ------------------------------------------------

TEST(DuelV2ProjectileTravelTest, ADismantleStopsAtItsReachWithABurstOfItsKind) {
    DuelV2ProjectileProbe match;
    // The reach must be set before the launch, because the slash copies it as its travel limit
    // when it is made.
    match.technique_of(1, "dismantle").cast_range = 900.0;
    match.aim(1, Vec2{1000.0, 1000.0}, Vec2{1.0, 0.0});
    const DuelProjectile* slash = match.launch_dismantle(1);
    ASSERT_NE(slash, nullptr);
    const int id = slash->id;
    match.tick_until([&] { return match.find(id) == nullptr; }, STEP, 2.0);
    const std::vector<DuelEffect> ends = match.effects_of("dismantle");
    ASSERT_EQ(ends.size(), 1u);
    // A reach of 900 is not a whole number of steps at speed 2600. Without the cut in the last
    // step the slash would overshoot 1900.
    expect_near(ends[0].pos, Vec2{1900.0, 1000.0}, 1e-6, "exactly at its reach");
    EXPECT_DOUBLE_EQ(ends[0].life, 0.45);
    EXPECT_DOUBLE_EQ(ends[0].radius, 80.0);
    // The end effect appears although nothing was hit, so an effect of this kind is no proof of a
    // hit.
    EXPECT_TRUE(match.damage_calls.empty());
}

// The arrow flies 800 along y = 1000 and ends 200 above the enemy: too far for
// its own touch, within its burning ground of 260.
struct FireAtLimit : DuelV2ProjectileProbe {
    // The cast range is set here, ahead of the launch in each test, because the arrow copies it as
    // its limit. A test may still move side 0 afterwards, as the direct hit test does.
    FireAtLimit() {
        technique_of(1, "super").cast_range = 800.0;
        place(Vec2{1800.0, 1200.0}, Vec2{1000.0, 1000.0});
        aim(1, Vec2{1000.0, 1000.0}, Vec2{1.0, 0.0});
    }
};

TEST(DuelV2ProjectileTravelTest, AFireArrowAtItsReachLeavesBurningGroundAndBurstsWithItsFullDamage) {
    // Both scales must give the same burst, so the damage checks below do not depend on the loop's
    // value.
    for (const double scale : {1.0, 0.4}) {
        FireAtLimit match;
        DuelProjectile* arrow = match.launch_fire(1);
        ASSERT_NE(arrow, nullptr);
        arrow->damage_scale = scale;  // as a clash leaves it
        const int id = arrow->id;
        // The id is read while the arrow exists, as it has to be compared with the burst's id
        // after the arrow is gone.
        const std::string token = match.evasion.token(*arrow);
        match.tick_until([&] { return match.find(id) == nullptr; }, STEP, 2.0);

        ASSERT_EQ(match.fields.size(), 1u) << scale;
        const DuelField& burn = match.fields[0];
        EXPECT_EQ(burn.kind, "burn");
        EXPECT_EQ(burn.owner, 1);
        expect_near(burn.pos, Vec2{1800.0, 1000.0}, 1e-6, "at the arrow's reach");
        EXPECT_DOUBLE_EQ(burn.radius, 260.0);
        // The ground may already have burned for a sub-step or two when the loop stops, hence the
        // tolerance of 0.02.
        EXPECT_NEAR(burn.life, 3.5, 0.02);
        const std::vector<DamageCall> hits = match.damage_of("fire");
        ASSERT_EQ(hits.size(), 1u) << scale;
        EXPECT_DOUBLE_EQ(hits[0].amount, DuelRules::spell_damage("fire"));
        EXPECT_DOUBLE_EQ(hits[0].knockback, 700.0);
        // The scale must be unset here and not 1.0. The arrow's own scale goes only with a direct
        // hit.
        EXPECT_FALSE(hits[0].extra.damage_scale) << "a clash does not weaken the burst";
        EXPECT_EQ(hits[0].extra.evade_id, token);
        EXPECT_EQ(match.effects_of("fire").size(), 1u);
    }
}

TEST(DuelV2ProjectileTravelTest, AClashedFireArrowThatHitsTheEnemyDirectlyHitsScaled) {
    FireAtLimit match;
    // The enemy stands 500 along the line, before the limit of 800, so the arrow meets its body
    // instead of ending at its reach.
    match.fighters[0].pos = Vec2{1500.0, 1000.0};  // on its line
    DuelProjectile* arrow = match.launch_fire(1);
    ASSERT_NE(arrow, nullptr);
    arrow->damage_scale = 0.4;
    match.tick_until([&] { return match.projectiles.empty(); }, STEP, 2.0);
    const std::vector<DamageCall> hits = match.damage_of("fire");
    ASSERT_EQ(hits.size(), 1u);
    // The clash's scale is handed over beside the damage in the extras, in contrast to the burst
    // at the reach, which leaves it out.
    EXPECT_EQ(hits[0].extra.damage_scale, 0.4);
}

// --- the red orb ---------------------------------------------------------------------

TEST(DuelV2ProjectileRedTest, ARedOrbBurstsAtItsEndpointAndArmsAWallSlam) {
    // The hit reaches somewhat beyond the shown radius: with 230 an enemy at 250 is struck and one
    // at 300 is not. A chant range of 1.7 makes the radius 391, and 300 is then inside.
    struct Case {
        const char* name;
        double chant_power, chant_range;
        Vec2 enemy;
        bool hit;
    };
    // The orb flies from (1000, 1600) to its endpoint (2300, 1600).
    const Case cases[] = {
        {"enemy beside the endpoint", 1.0, 1.0, Vec2{2300.0, 1850.0}, true},
        {"enemy beyond the plain burst", 1.0, 1.0, Vec2{2300.0, 1900.0}, false},
        {"the chant widens the burst", 2.2, 1.7, Vec2{2300.0, 1900.0}, true},
    };
    for (const Case& c : cases) {
        DuelV2ProjectileProbe match;
        match.place(Vec2{1000.0, 1600.0}, c.enemy);
        // The endpoint follows from the aim and the orb's cast range of 1300, which puts it at x
        // 2300. The enemies stand too far to the side for the orb to touch them on the way.
        match.aim(0, Vec2{1000.0, 1600.0}, Vec2{1.0, 0.0});
        // The damage passed in is 0.0, yet the hits below are full ones: the burst works out its
        // own damage from the chant's power and does not use this number.
        DuelProjectile* orb = match.launch_red_orb(0, 0.0, c.chant_power, c.chant_range);
        ASSERT_NE(orb, nullptr) << c.name;
        // The id has to be read before the burst removes the orb.
        const std::string token = match.evasion.token(*orb);
        match.tick_until([&] { return match.projectiles.empty(); }, STEP, 2.0);

        const std::vector<DuelEffect> bursts = match.effects_of("red");
        ASSERT_EQ(bursts.size(), 1u) << c.name;
        expect_near(bursts[0].pos, Vec2{2300.0, 1600.0}, 1e-6, c.name);
        EXPECT_DOUBLE_EQ(bursts[0].radius, 230.0 * c.chant_range) << c.name;
        EXPECT_DOUBLE_EQ(bursts[0].life, 0.65) << c.name;
        const std::vector<DamageCall> hits = match.damage_of("red");
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u) << c.name;
        // The wall slam is armed only together with a hit; an enemy outside the burst must be left
        // without a pending one.
        EXPECT_EQ(match.fighters[1].wall_pending, c.hit) << c.name;
        // Without a hit there is no first entry to read below, so the case ends here.
        if (!c.hit) {
            continue;
        }
        // This comes to 144 without a chant and 316.8 with power 2.2.
        EXPECT_DOUBLE_EQ(hits[0].amount, 60.0 * 2.4 * c.chant_power) << c.name;
        EXPECT_DOUBLE_EQ(hits[0].knockback, 700.0) << c.name;
        // The knockback starts from the centre of the burst, not from the caster, who stands 1300
        // away on a different line to the enemy.
        EXPECT_EQ(hits[0].extra.knockback_origin, bursts[0].pos) << c.name;
        EXPECT_EQ(hits[0].extra.evade_id, token) << c.name;
        EXPECT_EQ(hits[0].extra.damage_scale, 1.0) << c.name;
        // The slam is credited to side 0, which fired the orb, although it is stored on the
        // fighter that was hit.
        EXPECT_EQ(match.fighters[1].wall_owner, 0) << c.name;
        // The tolerance leaves room for a sub-step or two of the 1.3 having run off already when
        // the loop stops.
        EXPECT_NEAR(match.fighters[1].wall_time, 1.3, 0.02) << c.name;
    }
}

TEST(DuelV2ProjectileRedTest, ARedOrbBurstsWhereItFirstTouchesTheEnemy) {
    DuelV2ProjectileProbe match;
    match.place(Vec2{1000.0, 1600.0}, Vec2{1600.0, 1600.0});
    match.aim(0, Vec2{1000.0, 1600.0}, Vec2{1.0, 0.0});
    ASSERT_NE(match.launch_red_orb(0, 0.0, 1.0, 1.0), nullptr);
    match.tick_until([&] { return match.projectiles.empty(); }, STEP, 2.0);
    const std::vector<DuelEffect> bursts = match.effects_of("red");
    ASSERT_EQ(bursts.size(), 1u);
    // The touch is 55 + 64 = 119 before the enemy's centre, at x 1481. The burst must be there and
    // neither at the centre nor at the endpoint further on.
    expect_near(bursts[0].pos, Vec2{1600.0 - (55.0 + 64.0), 1600.0}, 1e-6, "at the touch");
    EXPECT_EQ(match.damage_of("red").size(), 1u);
}

// --- the barrier and the summon --------------------------------------------------------

TEST(DuelV2ProjectileContactTest, TheBarrierDissolvesTheEnemysShotsUnlessTheyAreGuidedUnderASureHit) {
    for (const bool sure_hit : {false, true}) {
        DuelV2ProjectileProbe match(DuelV2ProjectileProbe::veyl_with_barrier());
        match.place(Vec2{1000.0, 1600.0}, Vec2{1000.0, 1000.0});
        if (sure_hit) {
            // The domain is opened before the launch so that the slash starts out guided; that,
            // and not the domain alone, carries it through the barrier.
            match.fighters[1].domain = 5.0;
        }
        match.aim(1, Vec2{1000.0, 1000.0}, Vec2{0.0, 1.0});
        ASSERT_NE(match.launch_dismantle(1), nullptr);
        // The cap is longer than in the tests without a barrier, since the slash is slowed as it
        // nears the barrier's owner.
        match.tick_until([&] { return match.projectiles.empty(); }, STEP, 3.0);
        const std::vector<DuelEffect> dissolved = match.effects_of("infinity_dissolve");
        if (sure_hit) {
            EXPECT_TRUE(dissolved.empty());
            EXPECT_EQ(match.damage_of("dismantle").size(), 1u) << "the guided slash reaches its target";
            continue;
        }
        ASSERT_EQ(dissolved.size(), 1u);
        // The slash starts 600 away and must come within 162 of the owner before it dissolves.
        // Only the upper bound is fixed, as the exact spot depends on where a step ends.
        EXPECT_LE(dissolved[0].pos.distance_to(Vec2{1000.0, 1600.0}), 150.0 + 12.0 + 1e-6);
        // The effect also carries the owner's position, so it can be drawn from the shot towards
        // the barrier's owner.
        EXPECT_EQ(dissolved[0].to, (Vec2{1000.0, 1600.0}));
        EXPECT_DOUBLE_EQ(dissolved[0].life, 0.4);
        EXPECT_DOUBLE_EQ(dissolved[0].radius, 70.0);
        EXPECT_TRUE(match.damage_calls.empty());
    }
}

TEST(DuelV2ProjectileContactTest, ASideZeroShotThatMeetsTheSummonFirstHurtsItInstead) {
    DuelV2ProjectileProbe match;
    match.place(Vec2{1000.0, 1600.0}, Vec2{1800.0, 1600.0});
    // The summon stands on the line halfway to the enemy, so the shot reaches it first.
    match.summon_at(Vec2{1400.0, 1600.0});
    match.aim(0, Vec2{1000.0, 1600.0}, Vec2{1.0, 0.0});
    // This kind has no technique data, so the damage, speed and radius given here are the ones in
    // play.
    DuelProjectile* shot = match._projectile(0, "mystery", 200.0, 1500.0, 20.0, 0.0);
    ASSERT_NE(shot, nullptr);
    shot->damage_scale = 0.5;
    match.tick_until([&] { return match.projectiles.empty(); }, STEP, 2.0);
    ASSERT_EQ(match.summon_hits.size(), 1u);
    // The scale is already worked into the amount the summon takes, 200 * 0.5 = 100, whereas hits
    // on a fighter carry it in their extras.
    EXPECT_DOUBLE_EQ(match.summon_hits[0].amount, 100.0);
    EXPECT_EQ(match.summon_hits[0].kind, "mystery");
    const std::vector<DuelEffect> shown = match.effects_of("mystery");
    ASSERT_EQ(shown.size(), 1u);
    // The effect is placed on the summon's centre and not at the point of touch, so the exact
    // comparison holds.
    EXPECT_EQ(shown[0].pos, (Vec2{1400.0, 1600.0}));
    EXPECT_DOUBLE_EQ(shown[0].radius, 160.0);
    // The shot is spent on the summon and does not fly on to the enemy behind it.
    EXPECT_TRUE(match.damage_calls.empty());
}

}  // namespace
