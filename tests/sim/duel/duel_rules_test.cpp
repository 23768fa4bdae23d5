/*
 * Pins the numbers of the DuelRules functions and tables that need no running match: black flash
 * chances, punch pushes, impact tiers and stops, skill costs and timings, and difficulty rows.
 * Most checks are plain calls with fixed arguments. impact_event is the exception, since it reads
 * and writes a timing table owned by the caller, so the order of calls on one table matters. Kinds
 * and skills are looked up by string key, and the tests also fix what a missing key or an
 * out-of-range number gives.
 */
#include <gtest/gtest.h>

#include "duel/DuelRules.h"

namespace {

struct FlashCase {
    bool veyl;
    bool dovren;
    int hits;
    bool clashed;
    double percent;
};

TEST(DuelRulesTest, BlackFlashProbabilityByFighterHitsAndClash) {
    const FlashCase cases[] = {
        // Below the threshold nobody has a chance, except dovren from the first hit.
        {false, false, 0, false, 0.0},
        {false, false, 2, false, 0.0},
        {true, false, 2, false, 0.0},
        {false, true, 0, false, 0.0},
        {false, true, 1, false, 40.0},
        {false, true, 2, false, 70.0},
        {false, true, 3, false, 100.0},
        {false, true, 9, false, 100.0},
        // From the third hit the fixed first fighter leads the others by 20.
        {true, false, 3, false, 60.0},
        {true, false, 4, false, 80.0},
        {true, false, 5, false, 100.0},
        {true, false, 12, false, 100.0},
        {false, false, 3, false, 40.0},
        {false, false, 4, false, 60.0},
        {false, false, 5, false, 80.0},
        {false, false, 6, false, 100.0},
        // A clash halves the clamped chance.
        {true, false, 3, true, 30.0},
        {false, true, 1, true, 20.0},
        {false, false, 9, true, 50.0},
        {false, false, -4, false, 0.0},
    };
    // Others start at 40 on the third hit and gain 20 a hit, so five hits give 80. Dovren starts
    // at 40 on the first and gains 30. The cap of 100 comes before the halving: nine clashed hits
    // give 100 / 2 = 50, not half of an uncapped 160.
    for (const FlashCase& c : cases) {
        // The call takes veyl, hits, clashed, dovren, which is not the order of the struct's
        // members. The flags convert silently to other arithmetic types, so a swapped argument
        // would still compile.
        EXPECT_DOUBLE_EQ(DuelRules::black_flash_probability(c.veyl, c.hits, c.clashed, c.dovren), c.percent)
            << "veyl " << c.veyl << " dovren " << c.dovren << " hits " << c.hits << " clashed " << c.clashed;
    }
}

TEST(DuelRulesTest, EveryThirdHitOfAChainPushesHardest) {
    // The argument is a zero-based index in the chain, so 2 and 5 are the third and sixth hits. A
    // negative index gets the ordinary push.
    EXPECT_DOUBLE_EQ(DuelRules::punch_push(0), 80.0);
    EXPECT_DOUBLE_EQ(DuelRules::punch_push(2), 230.0);  // the third hit
    EXPECT_DOUBLE_EQ(DuelRules::punch_push(3), 80.0);
    EXPECT_DOUBLE_EQ(DuelRules::punch_push(5), 230.0);
    EXPECT_DOUBLE_EQ(DuelRules::punch_push(-1), 80.0);
    // With the flag set the place in the chain no longer counts: index 2 and index 3 both give
    // 650.
    EXPECT_DOUBLE_EQ(DuelRules::punch_push(2, true), 650.0);
    EXPECT_DOUBLE_EQ(DuelRules::punch_push(3, true), 650.0);
}

struct TierCase {
    const char* kind;
    int tier;
};

TEST(DuelRulesTest, ImpactEventTiersAndStops) {
    const TierCase cases[] = {
        {"body", 0},           {"blue", 0},         {"dismantle", 0}, {"wall", 0},   {"red", 1},
        {"cleave", 1},         {"quorvath", 1},     {"sweep", 1},     {"rush", 1},   {"stomp", 1},
        {"punch_clash", 1},    {"purple", 2},       {"world", 2},     {"fire", 2},   {"black_flash", 2},
        {"quorvath_model", 2}, {"model", 2},        {"unlimited", 3}, {"domain", 3}, {"overload", 3},
        {"clash_end", 3},      {"domain_clash", 3},
    };
    for (const TierCase& c : cases) {
        // Each kind gets a new table, so no time stored by an earlier row can influence it. The
        // last argument is the previous serial, and the event carries the next one, 41 + 1 = 42.
        std::map<std::string, double, std::less<>> times;
        const auto event = DuelRules::impact_event(c.kind, Vec2{10, 20}, 1, 5.0, times, 41);
        ASSERT_TRUE(event.has_value()) << c.kind;
        EXPECT_EQ(event->tier, c.tier) << c.kind;
        EXPECT_EQ(event->serial, 42) << c.kind;
        EXPECT_EQ(event->kind, c.kind);
        EXPECT_EQ(event->pos, (Vec2{10, 20}));
        EXPECT_EQ(event->owner, 1);
        EXPECT_DOUBLE_EQ(times.at(DuelRules::impact_timing_key(c.kind, 1)), 5.0) << c.kind;
    }
    EXPECT_DOUBLE_EQ(DuelRules::impact_stop(DuelRules::impact_tier("body")), 0.03);
    EXPECT_DOUBLE_EQ(DuelRules::impact_stop(3), 0.12);
    // Tiers outside 0 to 3 are clamped: 9 gives the stop of tier 3 and -2 that of tier 0.
    EXPECT_DOUBLE_EQ(DuelRules::impact_stop(9), 0.12);
    EXPECT_DOUBLE_EQ(DuelRules::impact_stop(-2), 0.03);
}

TEST(DuelRulesTest, BurnRaisesNothingAndLeavesTheTimingTableAlone) {
    std::map<std::string, double, std::less<>> times;
    EXPECT_FALSE(DuelRules::impact_event("burn", Vec2{}, 0, 1.0, times, 0).has_value());
    EXPECT_TRUE(times.empty());
}

TEST(DuelRulesTest, ShrineFeedbackWaitsPerSide) {
    std::map<std::string, double, std::less<>> times;
    // The first shrine event of a side counts as last seen at -100.
    ASSERT_TRUE(DuelRules::impact_event("shrine", Vec2{}, 1, 0.2, times, 0).has_value());
    // Half a second later the same side gets nothing, and the clock of the key stays.
    EXPECT_FALSE(DuelRules::impact_event("shrine", Vec2{}, 1, 0.7, times, 1).has_value());
    // A refused event must not move the clock. Measured from 0.2, the event at 0.86 comes 0.66 s
    // later and passes. Had the refusal stored 0.7, just 0.16 s would have gone by and it would be
    // refused too.
    EXPECT_DOUBLE_EQ(times.at(DuelRules::impact_timing_key("shrine", 1)), 0.2);
    // The other side has its own clock.
    EXPECT_TRUE(DuelRules::impact_event("shrine", Vec2{}, 0, 0.7, times, 1).has_value());
    // Once 0.65 s have passed since the last accepted one, side 1 gets feedback again.
    EXPECT_TRUE(DuelRules::impact_event("shrine", Vec2{}, 1, 0.86, times, 2).has_value());
    EXPECT_DOUBLE_EQ(times.at(DuelRules::impact_timing_key("shrine", 1)), 0.86);
    // Other kinds never wait.
    EXPECT_TRUE(DuelRules::impact_event("red", Vec2{}, 1, 0.861, times, 3).has_value());
    EXPECT_TRUE(DuelRules::impact_event("red", Vec2{}, 1, 0.862, times, 4).has_value());
}

TEST(DuelRulesTest, SkillTablesAgreeWithEachOther) {
    ASSERT_EQ(DuelRules::COSTS.size(), 12u);
    EXPECT_DOUBLE_EQ(DuelRules::COSTS.at("domain"), 55.0);
    EXPECT_DOUBLE_EQ(DuelRules::COSTS.at("heal"), 20.0);
    EXPECT_FALSE(DuelRules::cost_of("punch").has_value());  // not castable through the table
    EXPECT_FALSE(DuelRules::cost_of("repair").has_value());
    // The domain has a cost only.
    EXPECT_EQ(DuelRules::WINDUP.count("domain"), 0u);
    EXPECT_EQ(DuelRules::RECOVERY.count("domain"), 0u);
    EXPECT_EQ(DuelRules::NAMES.count("domain"), 0u);
    // One fewer than the twelve costs, the domain being the difference.
    EXPECT_EQ(DuelRules::WINDUP.size(), 11u);
    EXPECT_DOUBLE_EQ(DuelRules::windup_of("blue"), 0.18);
    EXPECT_DOUBLE_EQ(DuelRules::windup_of("red"), 0.24);
    // A missing wind-up reads as zero and a missing name as an empty string, whereas cost_of
    // returns an empty optional, so a skill without a price is not mistaken for a free one.
    EXPECT_DOUBLE_EQ(DuelRules::windup_of("domain"), 0.0);
    EXPECT_DOUBLE_EQ(DuelRules::recovery_of("world"), 0.4);
    EXPECT_EQ(DuelRules::name_of("purple_chant"), "咏唱茈");
    EXPECT_EQ(DuelRules::name_of("nothing"), "");
    EXPECT_DOUBLE_EQ(DuelRules::spell_damage("dismantle"), 140.0);
    EXPECT_DOUBLE_EQ(DuelRules::spell_damage("fire"), 600.0);
    EXPECT_DOUBLE_EQ(DuelRules::spell_damage("purple"), 500.0);
}

TEST(DuelRulesTest, DifficultyRows) {
    EXPECT_EQ(DuelRules::DIFFICULTIES[0].name, "普通");
    EXPECT_EQ(DuelRules::DIFFICULTIES[1].name, "困难");
    EXPECT_EQ(DuelRules::DIFFICULTIES[2].name, "最强");
    EXPECT_DOUBLE_EQ(DuelRules::DIFFICULTIES[0].reaction, 0.32);
    EXPECT_DOUBLE_EQ(DuelRules::DIFFICULTIES[1].reaction, 0.3);
    EXPECT_DOUBLE_EQ(DuelRules::DIFFICULTIES[2].reaction, 0.22);
    EXPECT_FALSE(DuelRules::DIFFICULTIES[0].slash_recovery.has_value());
    // value_or(0) keeps the comparison valid when the row has no value, and the test then fails on
    // 0 instead of throwing.
    EXPECT_DOUBLE_EQ(DuelRules::DIFFICULTIES[1].slash_recovery.value_or(0), 0.35);
    EXPECT_DOUBLE_EQ(DuelRules::DIFFICULTIES[2].slash_recovery.value_or(0), 0.25);
}

}  // namespace
