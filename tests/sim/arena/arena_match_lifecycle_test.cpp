/*
 * Checks how an arena match is set up, restarted, ended and copied. Picking fighters leaves the
 * match reset but not started, so the tests read clamped scales and rebuilt modules at once and
 * call start only when the fight itself matters. Runs that are compared use fixed seeds, for the
 * match's dice and for the duel AI that plays side 0 from outside. Time moves in frames of a
 * sixtieth of a second, and the long fight has a time limit so that a stalled one fails instead of
 * hanging.
 */
#include <array>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "duel/v2/DuelV2Ai.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "support/ArenaMatchProbe.h"
#include "support/MatchStateHash.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An argument left out stays an empty optional, which configure turns into its default of 1.0, so
// it is not the same as handing in 0.
ArenaScales scaled(std::optional<double> health, std::optional<double> damage = std::nullopt,
                   std::optional<double> energy = std::nullopt) {
    ArenaScales scales;
    scales.health = health;
    scales.damage = damage;
    scales.energy = energy;
    return scales;
}

TEST(ArenaMatchLifecycleTest, ANeverConfiguredMatchFightsTheFixedPairWithoutSummonOrSecondPhase) {
    ArenaMatch match;
    EXPECT_EQ(match.identity(0), "duel_veyl");
    EXPECT_EQ(match.identity(1), "duel_morrak");
    EXPECT_EQ(match.choices, (ArenaChoices{0, 1}));
    EXPECT_EQ(match.player_index, 0);
    EXPECT_TRUE(match.paused);
    EXPECT_TRUE(match.ai_enabled);
    EXPECT_DOUBLE_EQ(match.ai_decision_interval, 0.18);
    // The three mechanics modules stand by even without their fighters.
    EXPECT_NE(match.shadows(), nullptr);
    EXPECT_NE(match.expansion(), nullptr);
    EXPECT_NE(match.specialists(), nullptr);
    EXPECT_NE(match.jaxtel(), nullptr);
    // The specialists are not counted here: they are reached through the expansion module that
    // owns them, so 2 + 3 makes 5.
    EXPECT_EQ(match.modules.size(), 5u) << "the two fixed fighters' modules and the three mechanics modules";

    // The seed must be set before the reset, because the reset is what rebuilds the dice from it.
    match.fix_seed(11);
    match.reset();
    DuelV2Ai side0(0, 5);
    match.start();
    double ticked = 0.0;
    while (!match.ended && ticked < 400.0) {
        side0.tick(match, FRAME);
        match.tick(FRAME);
        ticked += FRAME;
        // Asserted after each tick rather than once at the end, so a summon or second phase that
        // came and went would still be caught.
        ASSERT_FALSE(match.quorvath.has_value()) << "the arena never summons";
        ASSERT_FALSE(match.morrak_true_form) << "and has no second phase";
    }
    EXPECT_TRUE(match.ended);
    EXPECT_FALSE(match.quorvath_used);
    EXPECT_GT(match.record.side(0).damage + match.record.side(1).damage, 0.0);
}

TEST(ArenaMatchLifecycleTest, HealthScaleZeroOnSideOneLosesAtStart) {
    ArenaMatchProbe match;
    match.pick(5, 9, {ArenaScales{}, scaled(0.0)});
    EXPECT_DOUBLE_EQ(match.fighters[1].health.max_hp, 0.0);
    EXPECT_FALSE(match.ended) << "a reset leaves the end to the start";
    match.start();
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
    EXPECT_FALSE(match.effects_of("result").empty());
    // Nothing divides by the empty maximum.
    match.tick(FRAME);
    // A plain division here would be 0 by 0, which gives NaN and would spread into whatever reads
    // the ratio.
    EXPECT_TRUE(std::isfinite(match.fighters[1].health.ratio()));
}

TEST(ArenaMatchLifecycleTest, ConfigureClampsEveryNumberItIsHanded) {
    struct Case {
        std::optional<double> given;
        double stored;
    };
    // Scales are held to 0 through 10: -3 is stored as 0 and 20 as 10. NaN needs its own case,
    // since it compares false with both bounds and would slip through a plain clamp; like a
    // missing value it becomes 1.
    const Case scales[] = {{std::nullopt, 1.0}, {-3.0, 0.0},  {0.0, 0.0},
                           {2.5, 2.5},          {20.0, 10.0}, {NaN, 1.0}};
    for (const Case& c : scales) {
        ArenaMatchProbe match;
        match.pick(2, 3, {scaled(c.given, c.given, c.given), ArenaScales{}});
        EXPECT_DOUBLE_EQ(match.side_scales[0].health, c.stored);
        EXPECT_DOUBLE_EQ(match.side_scales[0].damage, c.stored);
        EXPECT_DOUBLE_EQ(match.side_scales[0].energy, c.stored);
        EXPECT_DOUBLE_EQ(match.side_scales[0].cooldown, 0.0);
        // The fixture fighter has 4000 health and 200 energy, so a scale of 2.5 gives 10000 and
        // 500.
        EXPECT_DOUBLE_EQ(match.fighters[0].health.max_hp, 4000.0 * c.stored);
        EXPECT_DOUBLE_EQ(match.fighters[0].max_energy, 200.0 * c.stored);
        EXPECT_DOUBLE_EQ(match.side_scales[1].health, 1.0);
    }

    // The interval is held to 0.01 through 1 second, so 0 and -1 both become 0.01 and 5 becomes 1.
    // Each row must hold a value, because the loop dereferences it without a check.
    const Case intervals[] = {{0.18, 0.18}, {0.0, 0.01}, {-1.0, 0.01}, {0.5, 0.5}, {5.0, 1.0}, {NaN, 0.18}};
    for (const Case& c : intervals) {
        ArenaMatchProbe match;
        match.configure({0, 1}, {}, *c.given);
        EXPECT_DOUBLE_EQ(match.ai_decision_interval, c.stored);
        EXPECT_DOUBLE_EQ(match.difficulty_profile().reaction, c.stored)
            << "the duel AI decides at that interval";
    }

    // Side 1's second fixed fighter may dash less often, 1 to 5 times; nobody else.
    const double base = ArenaMatchProbe().settings().dash_cooldown;
    const Case dash[] = {{std::nullopt, 1.0}, {0.5, 1.0}, {3.0, 3.0}, {9.0, 5.0}, {NaN, 1.0}};
    for (const Case& c : dash) {
        ArenaScales enemy;
        enemy.dash_cooldown = c.given;
        ArenaMatchProbe match;
        // Both sides get the same scales and the same fighter, so a difference between their dash
        // cooldowns can only come from the side.
        match.pick(1, 1, {enemy, enemy});
        EXPECT_DOUBLE_EQ(match.dash_cooldown(1), base * c.stored);
        EXPECT_DOUBLE_EQ(match.dash_cooldown(0), base) << "the player's side keeps its dash";
        // Picking again on the same match also shows that the earlier factor does not linger once
        // another fighter takes side 1.
        match.pick(0, 5, {enemy, enemy});
        EXPECT_DOUBLE_EQ(match.dash_cooldown(1), base) << "only the second fixed fighter";
    }
    ArenaMatchProbe unconfigured;
    EXPECT_DOUBLE_EQ(unconfigured.dash_cooldown(1), base);

    // A pick outside the roster keeps that side's default.
    ArenaMatchProbe match;
    // 16 is one past the last roster index and -1 one below the first; 14 and 15 further down are
    // still accepted.
    match.pick(16, -1);
    EXPECT_EQ(match.choices, (ArenaChoices{0, 1}));
    EXPECT_EQ(match.identity(0), "duel_veyl");
    match.pick(14, 15);
    EXPECT_EQ(match.identity(0), "jaxtel");
    EXPECT_EQ(match.identity(1), "lioren_prequel");
    EXPECT_EQ(match.player_index, 0);
}

TEST(ArenaMatchLifecycleTest, EveryResetBuildsNewModulesStatesAndAisAndReseedsTheDice) {
    ArenaMatchProbe match;
    match.pick(4, 9);
    match.start();
    match.shadows()->ritual_used[0] = true;
    match.expansion()->blood[1] = 3.0;
    match.jaxtel()->jackpot[0] = 4.0;
    match.states[1].pose = "dog";
    match.delayed_hits()->push_back(DelayedHit{0, 1.0, 50.0, std::nullopt});
    match.character_ai[1].decision = 9.0;
    // Drawn from a copy, so the match's own dice do not move. The five real draws below then push
    // them on, and only a reseed can bring this value back. It is read after start and compared
    // right after a reset, so start must not draw for this pair.
    const uint64_t first_draw = Rng(match.rng).next_u64();
    for (int i = 0; i < 5; ++i) {
        match.rng.next_u64();
    }

    match.reset();
    EXPECT_FALSE(match.shadows()->ritual_used[0]) << "a new match allows the ritual again";
    EXPECT_DOUBLE_EQ(match.expansion()->blood[1], ArenaRosterExpansion::BLOOD_DEFAULT);
    EXPECT_DOUBLE_EQ(match.jaxtel()->jackpot[0], 0.0);
    EXPECT_EQ(match.states[1].pose, "");
    EXPECT_TRUE(match.pending_delayed_hits().empty());
    EXPECT_DOUBLE_EQ(match.character_ai[1].decision, 0.0);
    EXPECT_EQ(match.character_ai[0].index, 0);
    EXPECT_EQ(match.character_ai[1].index, 1);
    EXPECT_EQ(Rng(match.rng).next_u64(), first_draw) << "a fixed seed replays the same dice";
    EXPECT_EQ(match.reset_seed(), 7u);

    // The blood fighter starts every match at its own blood.
    CombatantDefinition brennik = ArenaFixture::definition(7);
    // The definition and the table are both copied before the change, so the shared fixture keeps
    // its own blood value for other tests.
    brennik.passive_parameters.set_number("blood_initial", 64.0);
    auto table = std::make_shared<ArenaMatch::Definitions>(*ArenaFixture::table());
    (*table)[7] = std::make_shared<const CombatantDefinition>(brennik);
    ArenaMatchProbe blood(table);
    blood.pick(0, 7);
    EXPECT_DOUBLE_EQ(blood.expansion()->blood[1], 64.0);
    EXPECT_DOUBLE_EQ(blood.expansion()->blood[0], ArenaRosterExpansion::BLOOD_DEFAULT);

    // Without a fixed seed every reset draws its own.
    ArenaMatch loose;
    // This is a plain match because the probe comes with a fixed seed, 7 as read above, and would
    // repeat it on each reset.
    const uint64_t seed = loose.reset_seed();
    loose.reset();
    loose.reset();
    EXPECT_NE(loose.reset_seed(), seed);
}

TEST(ArenaMatchLifecycleTest, ViewStatesStartFreshAndFollowTheFighters) {
    ArenaMatchProbe match;
    match.pick(0, 1);
    for (const ArenaSideState& state : match.states) {
        EXPECT_EQ(state.cast, "");
        EXPECT_EQ(state.pose, "");
        EXPECT_EQ(state.rush_key, "rush");
        EXPECT_EQ(state.direction, (Vec2{1.0, 0.0}));
        EXPECT_DOUBLE_EQ(state.flash_boost, 1.0);
        EXPECT_DOUBLE_EQ(state.ai_wait, 0.0);
        EXPECT_EQ(state.adaptation_state.turns(), 0);
    }
    match.ai_enabled = false;
    match.start();
    ASSERT_TRUE(match.dash(0, Vec2{0.0, 1.0}));
    EXPECT_GT(match.states[0].dash, 0.0);
    EXPECT_EQ(match.states[0].direction, (Vec2{0.0, 1.0}));
    EXPECT_DOUBLE_EQ(match.cooldowns[0]["dash"], match.dashes[0].cooldown)
        << "the dash cooldown shows in the table";
    ASSERT_TRUE(match.cast(1, "domain"));
    EXPECT_EQ(match.states[1].cast, "domain");
    EXPECT_GT(match.states[1].left, 0.0);
    match.tick(FRAME);
    // The view's time left is compared after a tick, so it has to follow the chant as it runs down
    // and not just be set at the cast.
    EXPECT_DOUBLE_EQ(match.states[1].left, match.fighters[1].chant_left);
}

TEST(ArenaMatchLifecycleTest, ACopiedArenaMatchRunsOnExactlyAsTheOriginal) {
    ArenaMatch original;
    original.fix_seed(3);
    original.configure({1, 0}, {});
    DuelV2Ai side0(0, 9);
    original.start();
    for (int frame = 0; frame < 60 * 20 && !original.ended; ++frame) {
        side0.tick(original, FRAME);
        original.tick(FRAME);
    }
    // An ended match would make the comparison below say little, so the copy has to be taken in
    // mid-fight, after 20 seconds of play.
    ASSERT_FALSE(original.ended);
    ArenaMatch copy = original;
    // The side 0 AI carries state of its own outside the match, so it has to be copied at the same
    // moment or the two runs would drift apart.
    DuelV2Ai copy_side0 = side0;
    // The copy needs its own modules: with a shared one, each match would write into the other's
    // state while they run in turn.
    EXPECT_NE(copy.expansion(), original.expansion());
    for (int frame = 0; frame < 60 * 30; ++frame) {
        side0.tick(original, FRAME);
        original.tick(FRAME);
        copy_side0.tick(copy, FRAME);
        copy.tick(FRAME);
    }
    EXPECT_EQ(MatchStateHash::of(copy), MatchStateHash::of(original));
}

}  // namespace
