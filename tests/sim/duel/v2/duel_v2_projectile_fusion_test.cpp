// A red orb that runs into its caster's blue field is drawn to the field's
// centre for a moment and bursts there as a purple: the pull, the burst, the
// wider purple of two chanted parts, and fusion winning a tie with the enemy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DuelV2ProjectileProbe.h"

namespace {

constexpr double STEP = DuelMatch::SUB_STEP;
constexpr Vec2 CASTER{1000.0, 1600.0};
constexpr Vec2 FIELD{1600.0, 1600.0};  // on the red orb's way, far short of its endpoint

struct FusionMatch : DuelV2ProjectileProbe {
    FusionMatch() {
        DuelTechniqueData& purple = technique_of(0, "purple");
        purple.area_radius = 260.0;
        purple.knockback = 850.0;
        place(CASTER, Vec2{1600.0, 1800.0});  // beside the field, clear of the orb's path
        aim(0, CASTER, Vec2{1.0, 0.0});
    }
    // Fires a red orb and ticks until it has fused; answers the orb's id.
    int fuse(double red_chant_power = 1.0, double field_chant_power = 1.0) {
        blue_field(0, FIELD, field_chant_power);
        const double range = red_chant_power > 1.0 ? 1.7 : 1.0;
        const int id = launch_red_orb(0, 0.0, red_chant_power, range)->id;
        tick_until([&] { return find(id) == nullptr; }, STEP, 2.0);
        return id;
    }
};

TEST(DuelV2FusionTest, ARedOrbCrossingItsBlueIsPulledToTheCentreAndBurstsThereAsAPurple) {
    FusionMatch match;
    match.fuse();
    EXPECT_TRUE(match.effects_of("red").empty()) << "no red burst at the field";
    EXPECT_TRUE(match.fields.empty()) << "the field went into the purple";
    EXPECT_TRUE(match.effects_of("purple").empty()) << "the purple shows when it bursts";
    ASSERT_EQ(match.fusion_pulls.size(), 1u);
    const FusionPull pull = match.fusion_pulls[0];
    EXPECT_EQ(pull.owner, 0);
    EXPECT_EQ(pull.target, FIELD);
    EXPECT_DOUBLE_EQ(pull.range_scale, 1.0);
    EXPECT_DOUBLE_EQ(pull.left, DuelV2Match::FUSION_PULL_SECONDS);
    // The orb touched the field's reach (150 + its radius 55) at x 1395; the
    // pull starts where it was before that step.
    EXPECT_LE(pull.start.x, 1395.0);
    EXPECT_GT(pull.start.x, 1395.0 - 2000.0 * STEP);
    const BattleSkillRow* row = match.record.row(0, "purple");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->casts, 1);

    match.tick(0.11);  // half the pull: eased toward the centre
    ASSERT_EQ(match.fusion_pulls.size(), 1u);
    EXPECT_NEAR(match.fusion_pulls[0].pos.x, pull.start.x + (FIELD.x - pull.start.x) * 0.75, 1e-6);

    match.tick(0.11);
    EXPECT_TRUE(match.fusion_pulls.empty());
    const std::vector<DuelEffect> bursts = match.effects_of("purple");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].pos, FIELD);
    EXPECT_EQ(bursts[0].text, "苍赫合流 · 茈");
    EXPECT_DOUBLE_EQ(bursts[0].life, 0.9);
    EXPECT_DOUBLE_EQ(bursts[0].radius, 260.0);
    const std::vector<DamageCall> hits = match.damage_of("purple");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_DOUBLE_EQ(hits[0].amount, 60.0 * 8.3);
    EXPECT_DOUBLE_EQ(hits[0].knockback, 850.0);
    EXPECT_EQ(hits[0].extra.knockback_origin, FIELD);
    EXPECT_TRUE(hits[0].extra.fusion);
}

TEST(DuelV2FusionTest, TwoChantedPartsWidenTheFusedPurpleButLeaveItsDamage) {
    struct Case {
        const char* name;
        double red_power, field_power;
        double scale;
    };
    const Case cases[] = {
        {"neither chanted", 1.0, 1.0, 1.0},
        {"only the red chanted", 2.2, 1.0, 1.0},
        {"only the blue chanted", 1.0, 2.2, 1.0},
        {"both chanted", 2.2, 2.2, 1.6},
    };
    for (const Case& c : cases) {
        FusionMatch match;
        match.fuse(c.red_power, c.field_power);
        ASSERT_EQ(match.fusion_pulls.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(match.fusion_pulls[0].range_scale, c.scale) << c.name;
        match.tick(0.25);
        const std::vector<DuelEffect> bursts = match.effects_of("purple");
        ASSERT_EQ(bursts.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(bursts[0].radius, 260.0 * c.scale) << c.name;
        const std::vector<DamageCall> hits = match.damage_of("purple");
        ASSERT_EQ(hits.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(hits[0].amount, 60.0 * 8.3) << c.name;
    }
}

TEST(DuelV2FusionTest, AnOrbThatReachesItsBlueAndTheEnemyAtOnceFuses) {
    FusionMatch match;
    // The enemy stands in the middle of the field: the orb's first move enters both reaches together.
    match.fighters[1].pos = FIELD;
    match.blue_field(0, FIELD);
    match.aim(0, FIELD + Vec2{-120.0, 0.0}, Vec2{1.0, 0.0});
    const int id = match.launch_red_orb(0, 0.0, 1.0, 1.0)->id;
    match.tick(STEP);
    EXPECT_EQ(match.find(id), nullptr);
    EXPECT_EQ(match.fusion_pulls.size(), 1u);
    EXPECT_TRUE(match.damage_of("red").empty());
}

TEST(DuelV2FusionTest, TheFieldRadiusOfTheFusionIsTheCastersBlueArea) {
    FusionMatch match;
    match.technique_of(0, "blue").area_radius = 333.0;
    EXPECT_DOUBLE_EQ(match.fusion_radius_for(0), 333.0);
    EXPECT_DOUBLE_EQ(match.fusion_radius(), 333.0);
}

}  // namespace
