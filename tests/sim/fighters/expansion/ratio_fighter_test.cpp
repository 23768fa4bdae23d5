// The ratio fighter: weak-point hits count only from the weak point's side
// and close it; the precision lunge stops short of its aim and slashes at its
// end; the pillar rises free, stops enemy attacks until worn through and
// bursts into a fan of shards; overtime waits for its work time.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fighters/expansion/RatioFighter.h"
#include "sim/fighters/expansion/ExpansionFixture.h"

namespace {

using F = ExpansionFixture;

constexpr double DEGREE = std::numbers::pi / 180.0;

TEST(RatioFighterTest, AWeakPointHitCountsOnlyFromItsSideAndClosesIt) {
    struct Case {
        double degrees_off;  // of the attacker from the weak point's side, seen from the enemy
        bool overtime;
        double dealt;
    };
    // A weak point cone of 40 degrees, a factor of 2, 1.5 in overtime and 1.2 more on the weak point.
    const Case cases[] = {
        {0.0, false, 200.0},   {35.0, false, 200.0}, {45.0, false, 100.0}, {90.0, false, 100.0},
        {180.0, false, 100.0}, {0.0, true, 360.0},   {90.0, true, 150.0},
    };
    for (const Case& c : cases) {
        ExpansionMatch match(F::HOLVARD, F::DUMMY);
        const Vec2 enemy = match.fighters[1].pos;
        match.x().weak[0] = 3.0;
        match.x().weak_direction[0] = Vec2{0.0, -1.0};
        match.x().overtime[0] = c.overtime ? 5.0 : 0.0;
        match.place(0, enemy + Vec2{0.0, -300.0}.rotated(c.degrees_off * DEGREE));
        const double dealt = match.damage(0, "precision", 100.0);
        const bool weak = c.degrees_off <= 40.0;
        EXPECT_NEAR(dealt, c.dealt, 1e-9) << c.degrees_off << (c.overtime ? " in overtime" : "");
        EXPECT_EQ(match.x().weak[0] > 0.0, !weak) << "a weak-point hit closes it, any other leaves it open";
        EXPECT_EQ(match.effects_of("roster_weak_slash").size(), weak ? 1u : 0u);
        EXPECT_EQ(match.hitstop >= RatioFighter::WEAK_HIT_STOP, weak);
        EXPECT_FALSE(match.x().weak_hit[0]);
    }
}

TEST(RatioFighterTest, APrecisionHitOnTheWeakPointGivesBackHalfItsCooldownButNoMore) {
    for (const double left : {3.0, 1.5}) {
        ExpansionMatch match(F::HOLVARD, F::DUMMY);
        match.x().weak[0] = 3.0;
        match.x().weak_direction[0] = Vec2{-1.0, 0.0};  // the side facing the ratio fighter
        match.cooldowns[0]["precision"] = left;
        match.damage(0, "precision", 100.0);
        EXPECT_DOUBLE_EQ(match.cooldowns[0]["precision"], std::max(0.0, left - 2.0)) << left;
        // A weak-point hit of another kind takes nothing off it.
        match.x().weak[0] = 3.0;
        match.cooldowns[0]["precision"] = left;
        match.damage(0, "body", 100.0);
        EXPECT_DOUBLE_EQ(match.cooldowns[0]["precision"], left);
    }
}

TEST(RatioFighterTest, ThePrecisionLungeStopsShortOfItsAimAndSlashesWhereItEnds) {
    ExpansionMatch match(F::HOLVARD, F::DUMMY);
    ASSERT_TRUE(match.cast_and_release(0, "precision", ExpansionMatch::RIGHT));
    ASSERT_TRUE(match.x().lunges[0]);
    // 600 apart: short of the aim by both bodies (50 and 60) and 30, within the cast range of 500.
    const Vec2 destination = ExpansionMatch::LEFT + Vec2{460.0, 0.0};
    EXPECT_NEAR(match.x().lunges[0]->destination.distance_to(destination), 0.0, 1e-9);
    EXPECT_GE(match.fighters[0].busy, RatioFighter::LUNGE_SECONDS + 0.1 - ExpansionMatch::STEP);
    const double health = match.hp(1);
    match.set_move(0, Vec2{0.0, 1.0});  // held on its line whatever the stick says
    match.run(RatioFighter::LUNGE_SECONDS - 0.05);
    EXPECT_GT(match.fighters[0].pos.x, ExpansionMatch::LEFT.x);
    EXPECT_LT(match.fighters[0].pos.x, destination.x);
    EXPECT_NEAR(match.fighters[0].pos.y, ExpansionMatch::LEFT.y, 1e-9);
    EXPECT_DOUBLE_EQ(match.hp(1), health) << "the slash comes at the end";
    match.tick_until([&] { return !match.x().lunges[0]; });
    EXPECT_NEAR(match.fighters[0].pos.distance_to(destination), 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(health - match.hp(1), 200.0);
    EXPECT_EQ(match.effects_of("roster_blade").size(), 1u);

    // A stun drops the lunge where it is, with no slash.
    ExpansionMatch stunned(F::HOLVARD, F::DUMMY);
    ASSERT_TRUE(stunned.cast_and_release(0, "precision", ExpansionMatch::RIGHT));
    stunned.run(0.05);
    stunned.fighters[0].stun = 1.0;
    stunned.run(0.3);
    EXPECT_FALSE(stunned.x().lunges[0]);
    EXPECT_LT(stunned.fighters[0].pos.x, destination.x);
    EXPECT_DOUBLE_EQ(stunned.hp(1), 4000.0);
}

TEST(RatioFighterTest, APillarStopsEnemyAttacksUntilWornThroughButNeverTheResonance) {
    ExpansionMatch match(F::HOLVARD, F::KESTRIN);
    const Vec2 between = ExpansionMatch::LEFT + Vec2{300.0, 0.0};
    ASSERT_TRUE(match.cast_and_release(0, "collapse", between));
    ASSERT_TRUE(match.x().pillars[0]);
    EXPECT_NEAR(match.x().pillars[0]->pos.distance_to(between), 0.0, 1e-9);

    // A nail shot through it is stopped there: no damage and no nail.
    ASSERT_TRUE(match.cast_and_release(1, "nail", ExpansionMatch::LEFT));
    match.tick_until([&] { return match.x().attacks.empty(); });
    EXPECT_DOUBLE_EQ(match.hp(0), 5000.0);
    EXPECT_TRUE(match.x().nails.empty());
    EXPECT_DOUBLE_EQ(match.x().pillars[0]->hp, 300.0 - 100.0);
    EXPECT_EQ(match.effects_of("roster_pillar_block").size(), 1u);

    // Hits that pass by it, and the resonance, land.
    EXPECT_DOUBLE_EQ(match.damage(1, "resonance", 50.0), 50.0);
    // A hit for more than it has left breaks it with the small burst.
    EXPECT_DOUBLE_EQ(match.damage(1, "hairpin", 250.0), 0.0);
    EXPECT_FALSE(match.x().pillars[0]);
    const std::vector<DuelEffect> bursts = match.effects_of("roster_collapse_burst");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0].radius, RatioFighter::PILLAR_BREAK_RADIUS);
    EXPECT_DOUBLE_EQ(match.damage(1, "hairpin", 250.0), 250.0);
}

TEST(RatioFighterTest, ThePillarRisesFreeOfCooldownAndBurstsFreeOfEnergyIntoAFanOfShards) {
    ExpansionMatch match(F::HOLVARD, F::DUMMY);
    const Vec2 up = ExpansionMatch::LEFT + Vec2{0.0, -400.0};  // away from the enemy
    const double energy = match.fighters[0].energy;
    ASSERT_TRUE(match.cast_and_release(0, "collapse", up));
    EXPECT_DOUBLE_EQ(match.fighters[0].energy, energy - 16.0);
    EXPECT_DOUBLE_EQ(match.cooldown_left(0, "collapse"), 0.0) << "raising starts no cooldown";
    EXPECT_DOUBLE_EQ(match.cost(0, "collapse"), 0.0) << "bursting is free";
    const Vec2 pillar = match.x().pillars[0]->pos;

    match.tick_until([&] { return match.available(0, "collapse"); });
    ASSERT_TRUE(match.cast_and_release(0, "collapse", up));
    EXPECT_DOUBLE_EQ(match.fighters[0].energy, energy - 16.0);
    EXPECT_NEAR(match.cooldown_left(0, "collapse"), 9.0, 0.2);
    EXPECT_FALSE(match.x().pillars[0]);
    std::vector<ExpansionAttack> shards;
    for (const ExpansionAttack& a : match.x().attacks) {
        if (a.key == "shard") {
            shards.push_back(a);
        }
    }
    ASSERT_GE(shards.size(), 3u);
    ASSERT_LE(shards.size(), 5u);
    for (const ExpansionAttack& shard : shards) {
        EXPECT_LE(shard.pos.distance_to(pillar), 1500.0 * ExpansionMatch::STEP + 1e-9);
        EXPECT_LE(std::abs(shard.dir.angle() + std::numbers::pi / 2.0), 0.5 + 1e-9)
            << "within the fan around the aim";
        EXPECT_DOUBLE_EQ(shard.radius, RatioFighter::SHARD_RADIUS);
        EXPECT_DOUBLE_EQ(shard.amount, 100.0);
    }
}

TEST(RatioFighterTest, ShardsFanEvenlyAroundTheAimAndALoneShardFliesAlongIt) {
    const Vec2 aim{0.0, 1.0};
    const struct {
        int count;
        std::vector<double> turns;
    } cases[] = {
        {0, {}}, {1, {0.0}}, {2, {-0.5, 0.5}}, {3, {-0.5, 0.0, 0.5}}, {5, {-0.5, -0.25, 0.0, 0.25, 0.5}},
    };
    for (const auto& c : cases) {
        const std::vector<Vec2> directions = RatioFighter::shard_directions(aim, c.count);
        ASSERT_EQ(directions.size(), c.turns.size()) << c.count;
        for (size_t i = 0; i < directions.size(); ++i) {
            EXPECT_NEAR(directions[i].angle() - aim.angle(), c.turns[i], 1e-12) << c.count << " #" << i;
        }
    }
}

TEST(RatioFighterTest, OvertimeWaitsForItsWorkTimeThenStrengthensAndQuickensEverything) {
    ExpansionMatch match(F::HOLVARD, F::DUMMY);
    match.run(10.0 - 0.1);
    EXPECT_FALSE(match.available(0, "overtime")) << match.x().work_time[0];
    match.run(0.1);
    ASSERT_TRUE(match.available(0, "overtime")) << "after 10 s, within one sub-step";
    EXPECT_GT(match.x().weak[0], 0.0) << "a weak point has opened by itself at 9 s";
    ASSERT_TRUE(match.cast_and_release(0, "overtime", ExpansionMatch::RIGHT));
    EXPECT_NEAR(match.x().work_time[0], 0.0, 0.1);
    EXPECT_NEAR(match.x().overtime[0], 8.0, 0.1);
    EXPECT_DOUBLE_EQ(match.x().speed_multiplier(match, 0), 1.2);
    EXPECT_DOUBLE_EQ(match.damage(0, "shard", 100.0), 150.0);
    const size_t trails = match.x().trails.size();
    match.run(0.8);
    EXPECT_NEAR(static_cast<double>(match.x().trails.size() - trails), 0.32 / 0.08, 1.0)
        << "an afterimage every 0.08 s, each for 0.32 s";
    EXPECT_FALSE(match.available(0, "overtime")) << "not again while it runs, nor before the next 10 s";
}

}  // namespace
