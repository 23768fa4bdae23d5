// The first fixed fighter's aimed purple, which flies to its endpoint or the
// arena's edge and bursts on what it meets, and its self-centred blast, which
// scorches its caster but never kills or heals it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/veyl/VeylModule.h"
#include "support/DuelV2ProjectileProbe.h"

namespace {

// Flies instant purples from hand-set positions and fires the self-centred blast directly, then
// reads what the probe recorded: projectiles, effects, damage calls and summon hits. A flight test
// places and aims the fighters before launching, because start and endpoint are fixed from that
// pose. It then ticks until the purple has gone and looks at the single burst left behind. The
// blast test needs no flight and checks the caster's own health instead.
constexpr double STEP = DuelMatch::SUB_STEP;

// The wall reached first cuts the flight on both axes, so the direction is kept. From (200, 1600)
// toward (-1, -1), x reaches 0 after 200 units, and y has then dropped by the same 200 to 1400.
// Clamping x and y separately would bend the path.
TEST(DuelV2PurpleTest, TheFlightEndsAtTheNearestEdgeAcrossBothAxes) {
    struct Case {
        const char* name;
        Vec2 from, direction;
        Vec2 endpoint;
    };
    // The instant purple reaches 1800; the arena is 2400 by 3200.
    const Case cases[] = {
        {"full reach inside", Vec2{1200.0, 1000.0}, Vec2{0.0, 1.0}, Vec2{1200.0, 2800.0}},
        {"the side wall comes first", Vec2{200.0, 1600.0}, Vec2{-1.0, -1.0}, Vec2{0.0, 1400.0}},
        {"the end wall comes first", Vec2{1200.0, 150.0}, Vec2{1.0, -1.0}, Vec2{1350.0, 0.0}},
        {"straight at a wall", Vec2{2300.0, 1600.0}, Vec2{1.0, 0.0}, Vec2{2400.0, 1600.0}},
    };
    for (const Case& c : cases) {
        DuelV2ProjectileProbe match;
        match.aim(0, c.from, c.direction);
        const DuelProjectile* purple = match.launch_purple(0, "purple_instant");
        ASSERT_NE(purple, nullptr) << c.name;
        EXPECT_NEAR(purple->endpoint->x, c.endpoint.x, 1e-6) << c.name;
        EXPECT_NEAR(purple->endpoint->y, c.endpoint.y, 1e-6) << c.name;
    }
}

// The purple normally starts ahead of its caster, which from x 100 would be beyond the wall. Its
// start is held at x 0, where its endpoint also lies, so one sub-step is enough to burst it.
TEST(DuelV2PurpleTest, APurpleFiredAtANearEdgeStartsNoFurtherOutAndBurstsThere) {
    DuelV2ProjectileProbe match;
    match.aim(0, Vec2{100.0, 1600.0}, Vec2{-1.0, 0.0});
    const DuelProjectile* purple = match.launch_purple(0, "purple_instant");
    ASSERT_NE(purple, nullptr);
    EXPECT_DOUBLE_EQ(purple->pos.x, 0.0);
    match.tick(STEP);
    EXPECT_TRUE(match.projectiles.empty());
    const std::vector<DuelEffect> bursts = match.effects_of("purple");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].pos, (Vec2{0.0, 1600.0}));
    EXPECT_DOUBLE_EQ(bursts[0].life, 0.65);
    EXPECT_DOUBLE_EQ(bursts[0].radius, 240.0);
    EXPECT_TRUE(match.damage_calls.empty());
}

TEST(DuelV2PurpleTest, APurpleBurstsWhereItMeetsTheEnemyUnderItsOwnToken) {
    DuelV2ProjectileProbe match;
    match.place(Vec2{600.0, 1600.0}, Vec2{1500.0, 1600.0});
    match.aim(0, Vec2{600.0, 1600.0}, Vec2{1.0, 0.0});
    DuelProjectile* purple = match.launch_purple(0, "purple_instant");
    ASSERT_NE(purple, nullptr);
    // Read while the purple is still flying, because the loop below runs until it has left the
    // projectile list.
    const std::string token = match.evasion.token(*purple);
    match.tick_until([&] { return match.projectiles.empty(); }, STEP, 2.0);
    const std::vector<DuelEffect> bursts = match.effects_of("purple");
    ASSERT_EQ(bursts.size(), 1u);
    // Contact is where the two radii touch, 1500 - 136 = 1364. The tight tolerance demands the
    // exact contact point, not the end of the sub-step that crossed it.
    EXPECT_NEAR(bursts[0].pos.x, 1500.0 - (72.0 + 64.0), 1e-6);
    const std::vector<DamageCall> hits = match.damage_of("purple");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_DOUBLE_EQ(hits[0].amount, 60.0 * 6.0);
    EXPECT_DOUBLE_EQ(hits[0].knockback, 850.0);
    EXPECT_EQ(hits[0].extra.knockback_origin, bursts[0].pos);
    EXPECT_EQ(hits[0].extra.evade_id, token);
}

TEST(DuelV2PurpleTest, APurpleStopsAtTheSummonAndHurtsIt) {
    DuelV2ProjectileProbe match;
    // The enemy stands 600 off the flight line, so the summon is the first thing met, at 1300 -
    // 157 = 1143, and the enemy stays outside the burst.
    match.place(Vec2{600.0, 1600.0}, Vec2{2000.0, 1000.0});
    match.summon_at(Vec2{1300.0, 1600.0});
    match.aim(0, Vec2{600.0, 1600.0}, Vec2{1.0, 0.0});
    ASSERT_NE(match.launch_purple(0, "purple_instant"), nullptr);
    match.tick_until([&] { return match.projectiles.empty(); }, STEP, 2.0);
    const std::vector<DuelEffect> bursts = match.effects_of("purple");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0].pos.x, 1300.0 - (72.0 + 85.0), 1e-6);
    ASSERT_EQ(match.summon_hits.size(), 1u);
    EXPECT_DOUBLE_EQ(match.summon_hits[0].amount, 360.0);
    EXPECT_TRUE(match.damage_calls.empty());
}

TEST(DuelV2PurpleTest, TheBlastScorchesItsCasterButNeverKillsOrHealsIt) {
    struct Case {
        double health_before;
        double health_after;
    };
    // The fixture's caster has 4000 health; the blast costs it at most 240.
    const Case cases[] = {{4000.0, 3760.0}, {241.0, 1.0}, {100.0, 1.0}, {1.0, 1.0}, {0.5, 0.5}};
    for (const Case& c : cases) {
        DuelV2ProjectileProbe match;
        DuelFighter& caster = match.fighters[0];
        // Health is lowered on the health component itself, which leaves damage_calls empty for
        // the check below.
        caster.health.apply_damage(caster.health.max_hp - c.health_before);
        ASSERT_DOUBLE_EQ(caster.health.current_hp, c.health_before);
        match._unlimited_blast(caster.pos, 0);
        EXPECT_DOUBLE_EQ(caster.health.current_hp, c.health_after) << c.health_before;
        EXPECT_TRUE(match.damage_calls.empty()) << "the caster's price is no hit";
        EXPECT_FALSE(match.ended);
    }
}

}  // namespace
