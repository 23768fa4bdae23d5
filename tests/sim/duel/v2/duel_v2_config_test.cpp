// The technique duel's configuration before the first step: when it is
// accepted, how every value is clamped, what it changes at once, and what a
// reset rebuilds or keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/DuelV2MatchProbe.h"

namespace {

// Calls the match's configuration methods and reads back the stored settings, or the fighters and
// profiles derived from them. The calls count only on a fresh match, so tests configure before
// start() or after reset(), and the first tests show that a started, ticked or ended match leaves
// its settings alone. The clamping tests build a new match for each row, which keeps one stored
// value from reaching the next. The later tests look at derived values, lookups and what reset()
// and set_paused() clear. DuelV2MatchProbe opens state that the tests write directly.
constexpr double EPS = 1e-9;

// Applies one of every configuration call with values unlike the defaults.
void configure_everything(DuelV2Match& match) {
    match.set_difficulty(2);
    match.configure_custom_difficulty(0.4, 1.5, 1.5, 0.8);
    match.configure_side_scale(0, "health", 200.0);
    match.configure_quorvath_scale("damage", 50.0);
    match.configure_technique(0, "blue", "range", 50.0);
}

// True only if all the calls of configure_everything were stored, so a false result shows that at
// least one was refused, not that all were. Side and summon scales are kept as factors (200
// percent becomes 2.0), while technique tuning keeps the percentage itself (50.0). The lookup is
// compared with end() before it is dereferenced.
bool everything_configured(const DuelV2Match& match) {
    const auto blue = match.technique_tuning[0].find("blue");
    return match.difficulty == 2 && match.custom_reaction == 0.4 && match.custom_attack_gap == 1.5 &&
           match.custom_damage_scale == 1.5 && match.custom_quorvath_threshold == 0.8 &&
           match.side_scales[0].health == 2.0 && match.quorvath_scales.damage == 0.5 &&
           blue != match.technique_tuning[0].end() && blue->second.range == 50.0;
}

TEST(DuelV2ConfigTest, ConfigurationIsAcceptedOnAFreshMatch) {
    DuelV2MatchProbe match;
    configure_everything(match);
    EXPECT_TRUE(everything_configured(match));
    match.set_player(1);
    EXPECT_EQ(match.player_index, 1);
}

TEST(DuelV2ConfigTest, ConfigurationIsIgnoredOnceTheMatchHasTickedEvenWhenPausedAgain) {
    DuelV2MatchProbe match;
    match.start();
    match.tick(0.1);
    // Pausing after a tick gives a match that is not running but not fresh either, and only
    // freshness opens the configuration.
    match.set_paused(true);
    const double health = match.fighters[0].health.max_hp;
    configure_everything(match);
    match.set_player(1);
    EXPECT_EQ(match.difficulty, 0);
    // 0.22 is the value a match holds before any custom difficulty is set, so the 0.4 was not
    // stored.
    EXPECT_DOUBLE_EQ(match.custom_reaction, 0.22);
    EXPECT_DOUBLE_EQ(match.side_scales[0].health, 1.0);
    EXPECT_DOUBLE_EQ(match.quorvath_scales.damage, 1.0);
    EXPECT_TRUE(match.technique_tuning[0].empty());
    EXPECT_EQ(match.player_index, 0);
    EXPECT_DOUBLE_EQ(match.fighters[0].health.max_hp, health);
    EXPECT_GT(match.elapsed, 0.0);  // configure_technique did not reset it

    // The reset makes the match fresh again, and the same calls that were just ignored are now
    // accepted.
    match.reset();
    configure_everything(match);
    EXPECT_TRUE(everything_configured(match));
}

TEST(DuelV2ConfigTest, ConfigurationIsIgnoredWhileRunningAndAfterTheEnd) {
    DuelV2MatchProbe running;
    // No tick follows, so starting alone is enough to close the configuration.
    running.start();
    configure_everything(running);
    EXPECT_FALSE(everything_configured(running));
    // The check above would pass if a single setting had been refused, so the first one is also
    // looked at by itself.
    EXPECT_EQ(running.difficulty, 0);

    DuelV2MatchProbe ended;
    ended.knock_out(1);
    configure_everything(ended);
    EXPECT_EQ(ended.difficulty, 0);
    EXPECT_TRUE(ended.technique_tuning[0].empty());
    EXPECT_TRUE(ended.ended);  // no reset behind its back
}

TEST(DuelV2ConfigTest, SideScalesAreClampedAndUnknownCallsIgnored) {
    // The last four numbers are the scales expected after the one call. Those it does not touch
    // stay at their defaults, 1.0 for health, damage and energy and 0.0 for cooldown.
    struct Case {
        int side;
        const char* key;
        double percent;
        double health, damage, energy, cooldown;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Health and energy stop at 0.1 and damage at 0, while cooldown is held between 0 and 1, so
    // 150 percent becomes 1.0. Values that are not finite are dropped before any clamping:
    // infinity leaves the scale at 1.0 rather than making it huge.
    for (const Case c : {
             Case{0, "health", 10.0, 0.1, 1.0, 1.0, 0.0},
             Case{0, "health", 5.0, 0.1, 1.0, 1.0, 0.0},      // a typed 5 % is the smallest scale
             Case{1, "health", 1500.0, 15.0, 1.0, 1.0, 0.0},  // no upper bound
             Case{0, "energy", -40.0, 1.0, 1.0, 0.1, 0.0}, Case{1, "damage", 0.0, 1.0, 0.0, 1.0, 0.0},
             Case{1, "damage", -20.0, 1.0, 0.0, 1.0, 0.0}, Case{0, "damage", 250.0, 1.0, 2.5, 1.0, 0.0},
             Case{0, "cooldown", 30.0, 1.0, 1.0, 1.0, 0.3}, Case{0, "cooldown", 150.0, 1.0, 1.0, 1.0, 1.0},
             Case{1, "cooldown", -5.0, 1.0, 1.0, 1.0, 0.0},
             Case{2, "health", 300.0, 1.0, 1.0, 1.0, 0.0},   // no such side
             Case{-1, "damage", 300.0, 1.0, 1.0, 1.0, 0.0},  // no such side
             Case{0, "speed", 300.0, 1.0, 1.0, 1.0, 0.0},    // no such key
             Case{0, "health", nan, 1.0, 1.0, 1.0, 0.0},     // not a number
             Case{0, "energy", inf, 1.0, 1.0, 1.0, 0.0},     // not a finite amount
         }) {
        DuelV2MatchProbe match;
        match.configure_side_scale(c.side, c.key, c.percent);
        // A side that does not exist has no scale of its own to read, so those rows check that
        // side 0 was not changed in its place.
        const SideScale& scale = match.side_scales[c.side == 1 ? 1 : 0];
        const std::string label = std::string(c.key) + " " + std::to_string(c.percent);
        EXPECT_NEAR(scale.health, c.health, EPS) << label;
        EXPECT_NEAR(scale.damage, c.damage, EPS) << label;
        EXPECT_NEAR(scale.energy, c.energy, EPS) << label;
        EXPECT_NEAR(scale.cooldown, c.cooldown, EPS) << label;
    }
}

TEST(DuelV2ConfigTest, SummonScalesAreClamped) {
    struct Case {
        const char* key;
        double percent;
        double health, damage;
    };
    // The summon follows the limits of the sides, with 5 percent raised to 0.1 and 2000 percent
    // kept as 20.0, but it knows only health and damage, so the energy row changes neither.
    for (const Case c :
         {Case{"health", 5.0, 0.1, 1.0}, Case{"health", 2000.0, 20.0, 1.0}, Case{"damage", -10.0, 1.0, 0.0},
          Case{"damage", 75.0, 1.0, 0.75}, Case{"energy", 300.0, 1.0, 1.0}}) {
        DuelV2MatchProbe match;
        match.configure_quorvath_scale(c.key, c.percent);
        EXPECT_NEAR(match.quorvath_scales.health, c.health, EPS) << c.key << " " << c.percent;
        EXPECT_NEAR(match.quorvath_scales.damage, c.damage, EPS) << c.key << " " << c.percent;
    }
}

TEST(DuelV2ConfigTest, CustomDifficultyValuesAreClampedEachToItsOwnRange) {
    struct Case {
        double reaction, gap, damage, threshold;
        double want_reaction, want_gap, want_damage, want_threshold;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The low and high rows give the ranges: reaction 0.01 to 0.6, gap 0.01 to 2.5, damage 0.5 to
    // 2.0 and threshold 0.3 to 0.9. In the last row the two valid numbers are stored although
    // their neighbours are refused, so each value is judged alone.
    for (const Case c : {
             Case{0.3, 1.0, 1.2, 0.5, 0.3, 1.0, 1.2, 0.5}, Case{0.0, 0.0, 0.1, 0.1, 0.01, 0.01, 0.5, 0.3},
             Case{1.0, 3.0, 5.0, 1.0, 0.6, 2.5, 2.0, 0.9},
             Case{nan, 1.0, nan, 0.5, 0.22, 1.0, 1.0, 0.5},  // a value that is no number keeps the last one
         }) {
        DuelV2MatchProbe match;
        match.configure_custom_difficulty(c.reaction, c.gap, c.damage, c.threshold);
        EXPECT_NEAR(match.custom_reaction, c.want_reaction, EPS);
        EXPECT_NEAR(match.custom_attack_gap, c.want_gap, EPS);
        EXPECT_NEAR(match.custom_damage_scale, c.want_damage, EPS);
        EXPECT_NEAR(match.custom_quorvath_threshold, c.want_threshold, EPS);
    }
}

TEST(DuelV2ConfigTest, DifficultyTakesTheCustomLevelAndClampsTheRest) {
    // Level 3 is the custom one and the highest, so 7 is brought down to it and -1 is raised to 0.
    for (const auto& [asked, stored] :
         {std::pair{7, 3}, std::pair{3, 3}, std::pair{2, 2}, std::pair{-1, 0}}) {
        DuelV2MatchProbe match;
        match.set_difficulty(asked);
        EXPECT_EQ(match.difficulty, stored) << asked;
    }
}

TEST(DuelV2ConfigTest, TechniqueTuningIsClampedPerFieldAndOnlyForTheSidesOwnKeys) {
    struct Case {
        int side;
        const char* key;
        const char* field;
        double percent;
        bool stored;
        double value;
    };
    // The limits differ by field: range stays within 10 and 1000 percent, damage within 0 and
    // 1000, cooldown goes no higher than 100 and timing no lower than 0. A refused call must leave
    // no entry behind, not even an empty one, because the test looks for the key itself.
    for (const Case c : {
             Case{0, "blue", "range", 5.0, true, 10.0}, Case{0, "red", "range", 2000.0, true, 1000.0},
             Case{1, "dismantle", "damage", -5.0, true, 0.0},
             Case{1, "world", "damage", 1200.0, true, 1000.0},
             Case{1, "super", "cooldown", 150.0, true, 100.0},
             Case{0, "purple_chant", "timing", -1.0, true, 0.0}, Case{0, "super", "timing", 40.0, true, 40.0},
             Case{0, "dismantle", "range", 50.0, false, 0.0},  // not side 0's technique
             Case{1, "blue", "range", 50.0, false, 0.0},       // not side 1's technique
             Case{0, "heal", "range", 50.0, false, 0.0},       // not tunable at all
             Case{0, "blue", "speed", 50.0, false, 0.0},       // no such field
             Case{2, "blue", "range", 50.0, false, 0.0},       // no such side
         }) {
        DuelV2MatchProbe match;
        match.configure_technique(c.side, c.key, c.field, c.percent);
        const int side = c.side == 1 ? 1 : 0;
        const auto entry = match.technique_tuning[side].find(c.key);
        const std::string label = std::string(c.key) + " " + c.field;
        ASSERT_EQ(entry != match.technique_tuning[side].end(), c.stored) << label;
        if (c.stored) {
            TechniqueTuning tuning = entry->second;
            // field() finds the value by its name, which lets one loop cover all fields. It
            // returns a pointer to an optional, so the value needs two dereferences, and the
            // optional is checked first.
            const std::optional<double>* value = tuning.field(c.field);
            ASSERT_TRUE(value->has_value()) << label;
            EXPECT_DOUBLE_EQ(**value, c.value) << label;
        }
    }
}

TEST(DuelV2ConfigTest, HealthAndEnergyScalesChangeTheFighterAtOnce) {
    DuelV2MatchProbe match;
    DuelFighter& veyl = match.fighters[0];
    const double base_hp = veyl.definition.base_hp();
    const double base_energy = veyl.definition.max_energy;
    // Wounds the fighter and drains its energy first, as a refill would not show on a full one.
    veyl.health.apply_damage(500.0);
    veyl.energy = 3.0;

    // A new health scale also fills the health to the new maximum, wiping out the 500 damage, but
    // leaves the energy at 3.
    match.configure_side_scale(0, "health", 150.0);
    EXPECT_DOUBLE_EQ(veyl.health.max_hp, base_hp * 1.5);
    EXPECT_DOUBLE_EQ(veyl.health.current_hp, base_hp * 1.5);
    EXPECT_DOUBLE_EQ(veyl.energy, 3.0);

    // The energy scale does the same for energy: the 3 left becomes half of the base maximum, not
    // half of 3.
    match.configure_side_scale(0, "energy", 50.0);
    EXPECT_DOUBLE_EQ(veyl.max_energy, base_energy * 0.5);
    EXPECT_DOUBLE_EQ(veyl.energy, base_energy * 0.5);

    match.configure_side_scale(0, "damage", 300.0);  // acts when hits land, not now
    EXPECT_DOUBLE_EQ(veyl.health.max_hp, base_hp * 1.5);

    match.reset();  // the scales stay and apply to the fresh fighter
    EXPECT_DOUBLE_EQ(match.fighters[0].health.max_hp, base_hp * 1.5);
    EXPECT_DOUBLE_EQ(match.fighters[0].max_energy, base_energy * 0.5);
    EXPECT_DOUBLE_EQ(match.fighters[1].health.max_hp, match.fighters[1].definition.base_hp());
}

TEST(DuelV2ConfigTest, FightersStartAtTheDuelPointsWhicheverSideThePlayerTakes) {
    DuelV2MatchProbe match;
    // Goes to side 1 and back, so a swap of the fighters or their positions on either change would
    // show.
    for (int player : {0, 1, 0}) {
        match.set_player(player);
        EXPECT_EQ(match.player_index, player);
        EXPECT_EQ(match.fighters[0].pos, (Vec2{850.0, 1900.0}));
        EXPECT_EQ(match.fighters[1].pos, (Vec2{1550.0, 1300.0}));
        EXPECT_EQ(match.fighters[0].definition.id, "duel_veyl");
    }
    EXPECT_EQ(match.arena_size(), (Vec2{2400.0, 3200.0}));
}

TEST(DuelV2ConfigTest, TheCustomDifficultyIsRowOneWithTheCustomTiming) {
    DuelV2MatchProbe match;
    for (int row = 0; row < 3; ++row) {
        match.set_difficulty(row);
        EXPECT_EQ(match.difficulty_profile().name, DuelRules::DIFFICULTIES[row].name);
        EXPECT_DOUBLE_EQ(match.difficulty_profile().reaction, DuelRules::DIFFICULTIES[row].reaction);
    }
    // The custom level has no row of its own: it takes row 1 and replaces the reaction and attack
    // gap. The 0.05 and 2.0 lie inside their ranges and come back unclamped, while slash_recovery
    // still comes from the row.
    match.set_difficulty(3);
    match.configure_custom_difficulty(0.05, 2.0, 1.0, 0.5);
    const DifficultyProfile custom = match.difficulty_profile();
    const DifficultyProfile& row1 = DuelRules::DIFFICULTIES[1];
    EXPECT_EQ(custom.name, row1.name);
    EXPECT_DOUBLE_EQ(custom.reaction, 0.05);
    EXPECT_DOUBLE_EQ(custom.attack_gap, 2.0);
    EXPECT_EQ(custom.slash_recovery, row1.slash_recovery);
}

TEST(DuelV2ConfigTest, TheSummonsHealthAndEntryThresholdFollowTheBrief) {
    DuelV2MatchProbe match;
    EXPECT_DOUBLE_EQ(match.quorvath_max_hp(), 4500.0);
    match.configure_quorvath_scale("health", 200.0);
    // The 200 percent is a factor of 2.0 on the base of 4500.
    EXPECT_DOUBLE_EQ(match.quorvath_max_hp(), 9000.0);

    // Levels 0 to 2 each have a fixed threshold, which rises with the level. Level 3 reads the
    // custom value instead, and 0.42 lies within its range of 0.3 to 0.9.
    for (const auto& [level, threshold] : {std::pair{0, 0.5}, std::pair{1, 0.65}, std::pair{2, 0.8}}) {
        match.set_difficulty(level);
        EXPECT_DOUBLE_EQ(match.quorvath_threshold(), threshold);
    }
    match.set_difficulty(3);
    match.configure_custom_difficulty(0.22, 0.75, 1.0, 0.42);
    EXPECT_DOUBLE_EQ(match.quorvath_threshold(), 0.42);
    EXPECT_FALSE(match.quorvath_alive());
}

TEST(DuelV2ConfigTest, TechniqueLookupsUseTheAliasesAndAnswerNullForWhatIsMissing) {
    CombatantDefinition veyl = FighterFixture::veyl();
    DuelTechniqueData super_data;
    super_data.id = "super";
    super_data.windup = 1.15;
    veyl.add_technique(super_data);
    // Side 1 gets a fighter with only a punch, so that its missing domain technique can be asked
    // for below.
    DuelV2MatchProbe match(veyl, FighterFixture("plain").punch().build());

    const DuelTechniqueData* super = match.skill_data(0, "super");
    // Must hold before the aliases are compared, since two null answers would also be equal.
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(match.skill_data(0, "fire"), super);
    EXPECT_EQ(match.skill_data(0, "unlimited"), super);
    EXPECT_EQ(match.skill_data(0, "shrine"), match.skill_data(0, "domain"));
    // Rules out that the equality above held only because both lookups were null.
    EXPECT_NE(match.domain_data(0), nullptr);
    EXPECT_EQ(match.skill_data(0, "world"), nullptr);
    EXPECT_EQ(match.skill_data(2, "blue"), nullptr);
    EXPECT_EQ(match.domain_data(1), nullptr);  // no domain technique
    EXPECT_EQ(match.domain_data(-1), nullptr);

    EXPECT_DOUBLE_EQ(match.cast_windup(0, "blue"), 0.18);  // the technique's own
    // The wind-up goes through the same alias, so "fire" yields the 1.15 given to the super.
    EXPECT_DOUBLE_EQ(match.cast_windup(0, "fire"), 1.15);
    EXPECT_DOUBLE_EQ(match.cast_windup(1, "punch"), 0.06);  // its punch technique's
    // These fighters have no technique data, which leaves the wind-up to the rule table.
    DuelV2MatchProbe bare(FighterFixture("duel_veyl").build(), FighterFixture("duel_morrak").build());
    EXPECT_DOUBLE_EQ(bare.cast_windup(0, "punch"), DuelRules::PUNCH_WINDUP);
    EXPECT_DOUBLE_EQ(bare.cast_windup(0, "red"), DuelRules::windup_of("red"));
}

TEST(DuelV2ConfigTest, ResetRebuildsTheFightStateAndKeepsTheBrief) {
    DuelV2MatchProbe match;
    // The settings that have to survive come first, because the calls would be ignored after
    // start().
    match.set_difficulty(3);
    match.configure_side_scale(1, "damage", 40.0);
    match.configure_technique(1, "cleave", "damage", 200.0);
    match.alternate_punches = true;
    match.cinematic_scale = 1.0 / 3.0;
    match.start();
    match.tick(0.2);

    // From here on the fight state is written directly, each value unlike its resting one, so that
    // a member the reset forgets shows up below. A new member of the fight state needs a line here
    // and a check after the reset.
    match.dashes[0].cooldown = 0.7;
    match.dashes[1].remaining = 0.2;
    match.cooldowns[0]["blue"] = 1.0;
    match.simple_domains = {true, true};
    match.cinematic_left = 0.4;
    match.aim_preview = AimPreview{"blue", Vec2{10.0, 20.0}, 0};
    match.blue_flights.push_back(BlueFlight{});
    match.fusion_pulls.push_back(FusionPull{});
    match.quorvath = SummonRecord{};
    match.quorvath->hp = 100.0;
    match.quorvath_used = true;
    match.wheel_active = true;
    match.adaptation = 3.0;
    match.world_progress = 1.0;
    match.world_first_pending = true;
    match.morrak_true_form = true;
    match.feedback = ImpactFeedback{};
    match.feedback_serial = 4;
    match.feedback_at["body:0"] = 1.0;
    // These accessors return references, so assigning to the call changes the match itself.
    match.void_exposure() = 0.3;
    match.world_learned() = true;
    match.infinity_recharging() = true;
    match.barrier_fx_at() = 3.0;
    match.current_punch_style() = "red";
    match.next_red_punch() = true;

    match.reset();
    EXPECT_TRUE(match.fresh());
    for (const DashState& dash : match.dashes) {
        // The resting direction is a unit vector along plus x, not zero.
        EXPECT_EQ(dash.direction, (Vec2{1.0, 0.0}));
        EXPECT_DOUBLE_EQ(dash.cooldown, 0.0);
        EXPECT_DOUBLE_EQ(dash.remaining, 0.0);
        EXPECT_DOUBLE_EQ(dash.speed, 0.0);
        EXPECT_FALSE(dash.charging);
    }
    EXPECT_TRUE(match.cooldowns[0].empty());
    EXPECT_TRUE(match.cooldowns[1].empty());
    EXPECT_FALSE(match.simple_domains[0] || match.simple_domains[1]);
    EXPECT_DOUBLE_EQ(match.cinematic_left, 0.0);
    EXPECT_FALSE(match.aim_preview);
    EXPECT_TRUE(match.blue_flights.empty());
    EXPECT_TRUE(match.fusion_pulls.empty());
    EXPECT_FALSE(match.quorvath);
    EXPECT_FALSE(match.quorvath_used || match.wheel_active || match.world_first_pending);
    EXPECT_DOUBLE_EQ(match.adaptation, 0.0);
    EXPECT_DOUBLE_EQ(match.world_progress, 0.0);
    EXPECT_FALSE(match.morrak_true_form);
    EXPECT_FALSE(match.feedback);
    EXPECT_EQ(match.feedback_serial, 0);
    EXPECT_TRUE(match.feedback_at.empty());
    EXPECT_DOUBLE_EQ(match.void_exposure(), 0.0);
    EXPECT_FALSE(match.world_learned());
    EXPECT_FALSE(match.infinity_recharging());
    // Not every member rests at zero or empty: this one goes back to -100, and the punch style to
    // "plain".
    EXPECT_DOUBLE_EQ(match.barrier_fx_at(), -100.0);
    EXPECT_EQ(match.current_punch_style(), "plain");
    EXPECT_FALSE(match.next_red_punch());

    // What was configured outlives the fight, here with 40 percent still stored as 0.4. The punch
    // and cinematic settings are kept as well, although cinematic_left, the time still running,
    // was cleared.
    EXPECT_EQ(match.difficulty, 3);
    EXPECT_DOUBLE_EQ(match.side_scales[1].damage, 0.4);
    EXPECT_EQ(match.technique_tuning[1].count("cleave"), 1u);
    EXPECT_TRUE(match.alternate_punches);
    EXPECT_DOUBLE_EQ(match.cinematic_scale, 1.0 / 3.0);
}

TEST(DuelV2ConfigTest, PausingCancelsDashesAndClearsTheAimPreview) {
    DuelV2MatchProbe match;
    match.start();
    ASSERT_TRUE(match.begin_dash(0, Vec2{0.0, -1.0}));
    match.aim_preview = AimPreview{"red", Vec2{1.0, 1.0}, 0};
    match.set_paused(true);
    EXPECT_DOUBLE_EQ(match.dashes[0].remaining, 0.0);
    // The dash set this when it began, and cancelling gives nothing back: only the remaining
    // movement is dropped.
    EXPECT_DOUBLE_EQ(match.dashes[0].cooldown, 1.0);  // the cooldown keeps its value
    EXPECT_FALSE(match.aim_preview);
    // Set again during the pause, because resuming has to clear a preview too and the first one is
    // already gone.
    match.aim_preview = AimPreview{"red", Vec2{1.0, 1.0}, 0};
    match.set_paused(false);
    EXPECT_FALSE(match.aim_preview);
}

TEST(DuelV2ConfigTest, TheMatchOffersItsSettingsAndFeedbackToTheEffectDrawings) {
    DuelV2Settings wide;
    wide.arena = Vec2{3000.0, 4000.0};
    // The settings handed to the constructor decide the arena, which would otherwise measure 2400
    // by 3200.
    DuelV2MatchProbe match(FighterFixture::veyl(), FighterFixture::morrak(), wide);
    ASSERT_NE(match.effect_settings(), nullptr);
    EXPECT_EQ(match.effect_settings()->arena, (Vec2{3000.0, 4000.0}));
    EXPECT_EQ(match.arena_size(), (Vec2{3000.0, 4000.0}));
    match.feedback = ImpactFeedback{5, 2, "red", Vec2{}, 0, std::nullopt};
    // Writing the feedback directly does not advance the serial, so the test sets both to the same
    // 5.
    match.feedback_serial = 5;
    EXPECT_EQ(match.effect_feedback_serial(), 5);
    ASSERT_TRUE(match.effect_feedback());
    EXPECT_EQ(match.effect_feedback()->kind, "red");

    DuelV2Match shipped;  // the default match reads the shipped settings
    // Compares addresses: the default match has to refer to the one shared object, and an equal
    // copy would fail.
    EXPECT_EQ(&shipped.settings(), &DuelV2Settings::shared());
}

}  // namespace
