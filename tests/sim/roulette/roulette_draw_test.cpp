/*
 * Exercises the random selection half of the roulette: filling a pool from a wheel, drawing one
 * eligible entry by weight, and spinning. Small in-memory wheels are built by the helpers and
 * passed through configure, so no data folder is involved. A draw only picks an entry, while a
 * spin also applies it to the state and records its id in the history, which then decides what is
 * eligible next. Randomness comes from an Rng with a fixed seed, so the expected picks and
 * frequencies are reproducible from run to run.
 */
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Rng.h"
#include "roulette/RoulettePool.h"
#include "roulette/WheelData.h"
#include "sorcerer/SorcererState.h"

namespace {

// The single effect leaves its operation at the default, which adds the value. Each landing
// therefore raises attack by 1, and tests can count landings from the attribute.
RouletteEntry weighted(const std::string& id, double weight, bool repeatable = true) {
    RouletteEntry entry;
    entry.id = id;
    entry.weight = weight;
    entry.repeatable = repeatable;
    RollEffect effect;
    effect.attribute = "attack";
    effect.value = 1;
    entry.effects.emplace_back(effect);
    return entry;
}

// Wheel slots are optional, so each entry is moved into a filled slot. Tests that need an empty
// slot append std::nullopt themselves.
WheelData wheel_of(std::vector<RouletteEntry> entries) {
    WheelData wheel;
    for (auto& entry : entries) {
        wheel.entries.emplace_back(std::move(entry));
    }
    return wheel;
}

// Uses EXPECT_EQ because the fatal ASSERT macros can only be used in functions that return void.
// After a failed configure the test carries on with whatever pool is returned.
RoulettePool pool_of(std::vector<RouletteEntry> entries) {
    RoulettePool pool;
    EXPECT_EQ(pool.configure(wheel_of(std::move(entries))), RouletteStatus::OK);
    return pool;
}

// Uses draw, not spin, so the state stays as it started and the same entries are eligible on every
// iteration. Draws that return nothing are tallied under a key of their own, which lets callers
// check that there were none.
std::map<std::string, int> count_draws(const RoulettePool& pool, int draws, uint64_t seed) {
    Rng rng(seed);
    SorcererState state;
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i) {
        const auto entry = pool.draw(state, rng);
        counts[entry ? entry->id : ""] += 1;
    }
    return counts;
}

TEST(RouletteConfigureTest, TakesTheWheelsEntriesInOrder) {
    const RoulettePool pool = pool_of({weighted("a", 1), weighted("b", 2), weighted("c", 3)});
    ASSERT_EQ(pool.entries.size(), 3u);
    EXPECT_EQ(pool.entries[0].id, "a");
    EXPECT_EQ(pool.entries[2].id, "c");
}

TEST(RouletteConfigureTest, ABadWheelLeavesThePoolEmpty) {
    WheelData with_gap = wheel_of({weighted("a", 1)});
    with_gap.entries.emplace_back(std::nullopt);
    const std::vector<WheelData> bad = {with_gap, wheel_of({weighted("a", 1), weighted("", 1)}),
                                        wheel_of({weighted("a", 1), weighted("b", 1), weighted("a", 2)})};
    for (const WheelData& wheel : bad) {
        // Starts from a filled pool, so the emptiness check below proves that a failed configure
        // drops the old entries instead of keeping them.
        RoulettePool pool = pool_of({weighted("old", 1)});
        EXPECT_EQ(pool.configure(wheel), RouletteStatus::INVALID_DATA);
        EXPECT_TRUE(pool.entries.empty());
    }
}

TEST(RouletteConfigureTest, AnEditableCopySharesNothingWithTheWheel) {
    const WheelData wheel = wheel_of({weighted("a", 1)});
    WheelData copy = wheel.editable_copy();
    copy.title = "改过的";
    // Writes through both optional layers, the entry and its effect, because a copy that shared
    // either one would show the change in the original wheel.
    copy.entries[0]->weight = 9;
    copy.entries[0]->effects[0]->value = 99;
    EXPECT_EQ(wheel.title, "自定义转盘");
    EXPECT_EQ(wheel.entries[0]->weight, 1);
    EXPECT_EQ(wheel.entries[0]->effects[0]->value, 1);
}

TEST(RouletteDrawTest, NothingEligibleDrawsNoneAndLeavesTheStateAlone) {
    RouletteEntry disabled = weighted("off", 1);
    disabled.enabled = false;
    const RoulettePool pool = pool_of({weighted("zero", 0), weighted("negative", -3), disabled,
                                       weighted("inf", std::numeric_limits<double>::infinity())});
    Rng rng(7);
    SorcererState state;
    const SorcererState before = state;
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(pool.draw(state, rng).has_value());
        // A spin could write to the state, so it is tried beside draw before attributes and
        // history are compared.
        EXPECT_FALSE(pool.spin(state, rng).has_value());
    }
    EXPECT_EQ(state.attributes, before.attributes);
    EXPECT_TRUE(state.history.empty());

    const RoulettePool empty;
    EXPECT_FALSE(empty.draw(state, rng).has_value());
}

// Eligible weights 1, 2 and 1 total 4 and are laid end to end: a covers 0 to 1, b covers 1 to 3, c
// covers 3 to 4. A random value of 0.5 gives a roll of 2.0, which falls on b. This relies on draw
// taking its roll from the first randf after seeding.
TEST(RouletteDrawTest, PicksWhereTheRollFallsAlongTheEligibleWeights) {
    RouletteEntry blocked = weighted("blocked", 100);
    blocked.required_history = {"never"};
    const RoulettePool pool = pool_of({weighted("a", 1), blocked, weighted("b", 2), weighted("c", 1)});
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Rng probe(seed);
        const double roll = probe.randf() * 4.0;  // the blocked entry's weight does not count
        const std::string expected = roll < 1.0 ? "a" : (roll < 3.0 ? "b" : "c");
        // A second generator is needed because the probe has already consumed the number that draw
        // must see.
        Rng rng(seed);
        const auto entry = pool.draw(SorcererState{}, rng);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->id, expected) << "seed " << seed;
    }
}

TEST(RouletteDrawTest, ASeedGivesTheSameSpinsEveryTime) {
    const RoulettePool pool =
        pool_of({weighted("a", 1), weighted("b", 2.5), weighted("c", 0.5, false), weighted("d", 4)});
    auto run = [&](uint64_t seed) {
        Rng rng(seed);
        SorcererState state;
        for (int i = 0; i < 60; ++i) {
            pool.spin(state, rng);
        }
        return state;
    };
    const SorcererState first = run(2024);
    const SorcererState second = run(2024);
    // The entry "c" can land once at most, but the other three stay eligible, so all 60 spins land
    // and are recorded.
    EXPECT_EQ(first.history.size(), 60u);
    EXPECT_EQ(first.history, second.history);
    EXPECT_EQ(first.attributes, second.attributes);
    EXPECT_NE(first.history, run(2025).history);
}

TEST(RouletteDrawTest, WeightsOneAndThreeLandOneInFourAndThreeInFour) {
    const RoulettePool pool = pool_of({weighted("light", 1), weighted("heavy", 3)});
    const int draws = 8000;
    const auto counts = count_draws(pool, draws, 99);
    EXPECT_EQ(counts.count(""), 0u);
    // With 8000 draws the standard deviation of this share is about 0.005, so a margin of 0.02 is
    // roughly four deviations. Fewer draws would need a wider margin.
    EXPECT_NEAR(counts.at("light") / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts.at("heavy") / double(draws), 0.75, 0.02);
}

TEST(RouletteDrawTest, WeightsTooLargeToAddUpStillDrawFairly) {
    // Adding two of these overflows a double to infinity, so a roll scaled by the plain sum could
    // not tell the entries apart.
    const double huge = std::numeric_limits<double>::max();
    const RoulettePool pool = pool_of({weighted("x", huge), weighted("y", huge)});
    const int draws = 4000;
    const auto counts = count_draws(pool, draws, 5);
    EXPECT_EQ(counts.count(""), 0u);
    EXPECT_NEAR(counts.at("x") / double(draws), 0.5, 0.04);
}

TEST(RouletteDrawTest, ANonRepeatableEntryLandsOnlyOnce) {
    const RoulettePool pool = pool_of({weighted("once", 1, false)});
    Rng rng(3);
    SorcererState state;
    const auto first = pool.spin(state, rng);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->id, "once");
    EXPECT_FALSE(pool.spin(state, rng).has_value());
    EXPECT_FALSE(pool.draw(state, rng).has_value());
    EXPECT_EQ(state.history, (std::vector<std::string>{"once"}));
    // The default attack of 50 plus one landing gives 51. The failed spin and draw that follow the
    // first landing add nothing.
    EXPECT_DOUBLE_EQ(state.attributes.at("attack"), 51);
}

TEST(RouletteDrawTest, RequirementsOpenLaterEntries) {
    // The weight of 1000 against 1 makes "second" the near-certain first pick if its requirement
    // were ignored, so seeing "first" come up shows the filter runs before the weighting.
    RouletteEntry second = weighted("second", 1000, false);
    second.required_history = {"first"};
    const RoulettePool pool = pool_of({weighted("first", 1, false), second});
    Rng rng(11);
    SorcererState state;
    EXPECT_EQ(pool.spin(state, rng)->id, "first");
    EXPECT_EQ(pool.spin(state, rng)->id, "second");
    EXPECT_FALSE(pool.spin(state, rng).has_value());
}

}  // namespace
