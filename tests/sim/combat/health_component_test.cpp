/*
 * Checks how a health pool takes damage and healing at its limits, with negative, NaN and infinite
 * amounts among the inputs. The fixture starts each test with a pool of 1000 and collects in
 * emitted the amounts sent by the restored signal. The healing tests compare the return value,
 * current_hp and emitted, because what a heal reports has to match what it really added.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "combat/HealthComponent.h"

namespace {

class HealthComponentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        health.reset(1000.0);
        health.restored.connect([this](double amount) { emitted.push_back(amount); });
    }
    HealthComponent health;
    std::vector<double> emitted;
};

TEST_F(HealthComponentTest, ResetFillsAndRestoresTheHealingFactor) {
    health.current_hp = 10.0;
    health.healing_multiplier = 0.5;
    health.reset(800.0);
    EXPECT_DOUBLE_EQ(health.max_hp, 800.0);
    EXPECT_DOUBLE_EQ(health.current_hp, 800.0);
    EXPECT_DOUBLE_EQ(health.healing_multiplier, 1.0);
    // A negative maximum becomes zero, so the pool cannot start below zero.
    health.reset(-5.0);
    EXPECT_DOUBLE_EQ(health.max_hp, 0.0);
    EXPECT_DOUBLE_EQ(health.current_hp, 0.0);
}

TEST_F(HealthComponentTest, DamageRemovesOnlyWhatIsThere) {
    EXPECT_DOUBLE_EQ(health.apply_damage(-50.0), 0.0);
    EXPECT_DOUBLE_EQ(health.current_hp, 1000.0);
    EXPECT_DOUBLE_EQ(health.apply_damage(300.0), 300.0);
    // 300 off 1000 leaves 700, which is all that a hit of 5000 can take.
    EXPECT_DOUBLE_EQ(health.apply_damage(5000.0), 700.0);  // overkill returns what was left
    EXPECT_DOUBLE_EQ(health.current_hp, 0.0);
    EXPECT_DOUBLE_EQ(health.apply_damage(10.0), 0.0);
    EXPECT_DOUBLE_EQ(health.apply_damage(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_DOUBLE_EQ(health.current_hp, 0.0);
}

TEST_F(HealthComponentTest, HealsThatRestoreNothingEmitNothing) {
    EXPECT_DOUBLE_EQ(health.heal(50.0), 0.0);  // already full
    health.apply_damage(100.0);
    EXPECT_DOUBLE_EQ(health.heal(0.0), 0.0);
    EXPECT_DOUBLE_EQ(health.heal(-20.0), 0.0);
    // A NaN that got through would make current_hp NaN, and every later sum with it.
    EXPECT_DOUBLE_EQ(health.heal(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_TRUE(emitted.empty());
    EXPECT_DOUBLE_EQ(health.current_hp, 900.0);
}

TEST_F(HealthComponentTest, HealEmitsWhatWasRestoredUpToTheMaximum) {
    health.apply_damage(100.0);
    EXPECT_DOUBLE_EQ(health.heal(40.0), 40.0);
    // The pool stands at 940 by now, so a heal of 500 restores only 60.
    EXPECT_DOUBLE_EQ(health.heal(500.0), 60.0);
    EXPECT_DOUBLE_EQ(health.current_hp, 1000.0);
    EXPECT_EQ(emitted, (std::vector<double>{40.0, 60.0}));
}

TEST_F(HealthComponentTest, HealingFactorScalesEveryHeal) {
    health.apply_damage(100.0);
    health.healing_multiplier = 0.5;
    EXPECT_DOUBLE_EQ(health.heal(40.0), 20.0);
    health.healing_multiplier = 0.0;
    // Infinity times zero is NaN, so a check on the unscaled amount alone would not catch this
    // one.
    EXPECT_DOUBLE_EQ(health.heal(std::numeric_limits<double>::infinity()), 0.0);
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_DOUBLE_EQ(emitted[0], 20.0);
}

TEST_F(HealthComponentTest, AHealSizedToFillReallyFills) {
    health.reset(4200.0);
    health.apply_damage(0.1);
    const double missing = health.max_hp - health.current_hp;
    // A third of the gap three times over rounds away from the exact sum.
    health.heal(missing / 3.0);
    health.heal(missing / 3.0);
    health.heal(missing / 3.0);
    // The comparison is exact: EXPECT_DOUBLE_EQ would accept a pool left a few rounding steps
    // short of full.
    EXPECT_EQ(health.current_hp, health.max_hp);
    EXPECT_TRUE(health.full());
}

}  // namespace
