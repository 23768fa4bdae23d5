// Entering, moving between and leaving trials: the duel's own settings are put
// aside once and come back, trials run at neutral settings on their own side,
// the custom level scales both fighters, and edits never compound.
#include <gtest/gtest.h>

#include "support/TrialMatchProbe.h"
#include "trials/TrialCatalog.h"

namespace {

// A duel set up the way the brief leaves it: custom difficulty, 300 % scales, side 1.
void set_up_custom_duel(TrialMatch& match) {
    match.set_player(1);
    match.set_difficulty(DuelV2Match::CUSTOM_DIFFICULTY);
    match.configure_custom_difficulty(0.4, 1.5, 1.5, 0.7);
    for (int side = 0; side < 2; ++side) {
        // Scales are given in percent and stored as factors, so 300 becomes 3.0 and the 250 below
        // becomes 2.5. expect_custom_duel compares against the factors.
        match.configure_side_scale(side, "health", 300.0);
        match.configure_side_scale(side, "damage", 300.0);
    }
    match.configure_quorvath_scale("health", 250.0);
    match.alternate_punches = true;
}

void expect_custom_duel(const TrialMatch& match) {
    EXPECT_EQ(match.player_index, 1);
    EXPECT_EQ(match.difficulty, DuelV2Match::CUSTOM_DIFFICULTY);
    EXPECT_DOUBLE_EQ(match.custom_reaction, 0.4);
    EXPECT_DOUBLE_EQ(match.custom_attack_gap, 1.5);
    EXPECT_DOUBLE_EQ(match.side_scales[0].health, 3.0);
    EXPECT_DOUBLE_EQ(match.side_scales[1].damage, 3.0);
    EXPECT_DOUBLE_EQ(match.quorvath_scales.health, 2.5);
    EXPECT_TRUE(match.alternate_punches);
    // Checks a fighter and not just the settings: coming back has to rebuild the fighters with the
    // restored scale, giving three times their base health.
    EXPECT_DOUBLE_EQ(match.fighters[0].health.max_hp, 3.0 * match.fighters[0].definition.base_hp());
}

}  // namespace

TEST(TrialMatchConfigTest, ATrialRunsNeutralOnItsSideAndLeavingRestoresTheDuel) {
    TrialMatchProbe match;
    set_up_custom_duel(match);

    match.configure_trial("limitless", 1);
    EXPECT_EQ(match.trial_id, "limitless");
    EXPECT_EQ(match.player_index, 0);  // the trial's own side, whatever was asked
    EXPECT_EQ(match.difficulty, 0);
    EXPECT_DOUBLE_EQ(match.side_scales[0].health, 1.0);
    EXPECT_DOUBLE_EQ(match.side_scales[1].damage, 1.0);
    EXPECT_DOUBLE_EQ(match.quorvath_scales.health, 1.0);
    EXPECT_FALSE(match.alternate_punches);
    EXPECT_DOUBLE_EQ(match.fighters[0].health.max_hp, match.fighters[0].definition.base_hp());
    // Technique tuning is off for as long as a trial is active, so the trial's own edits are the
    // ones in force. It comes back on when the trial is left.
    EXPECT_FALSE(match.technique_tuning_enabled());
    // Holds the duel's settings while a trial runs. It is emptied again on leaving, which is how
    // the next entry knows that it has to save afresh.
    ASSERT_TRUE(match.normal_settings);

    match.configure_trial("");
    EXPECT_EQ(match.trial_id, "");
    EXPECT_FALSE(match.normal_settings);
    EXPECT_TRUE(match.technique_tuning_enabled());
    expect_custom_duel(match);
}

TEST(TrialMatchConfigTest, MovingBetweenTrialsKeepsTheSettingsSavedBeforeTheFirst) {
    TrialMatchProbe match;
    set_up_custom_duel(match);
    match.configure_trial("alone");
    EXPECT_EQ(match.player_index, 1);
    // The duel's settings are already put aside here, so this call must not save again. It would
    // store the neutral trial settings over them, and leaving would then bring those back instead
    // of the custom duel.
    match.configure_trial("fists", 0, 2);
    EXPECT_EQ(match.player_index, 0);  // an open trial takes the chosen side
    match.configure_trial("reverse", 1);
    EXPECT_EQ(match.player_index, 1);
    match.configure_trial("");
    expect_custom_duel(match);
}

TEST(TrialMatchConfigTest, LeavingWithNothingSavedOnlyClampsAndResets) {
    TrialMatchProbe match;
    match.start();
    match.tick(0.5);
    // Every argument is out of range on purpose. Level 9 becomes 3, and each tuning value stops at
    // its nearest limit. With no saved settings there is nothing to restore, but the match is
    // still reset.
    match.configure_trial("", 0, 9, TrialTuningChange{0.0, 9.0, 50.0, -1.0});
    EXPECT_TRUE(match.fresh());
    EXPECT_EQ(match.trial_difficulty, 3);
    EXPECT_DOUBLE_EQ(match.trial_custom.reaction, TrialMatch::REACTION_MIN);
    EXPECT_DOUBLE_EQ(match.trial_custom.attack_gap, TrialMatch::ATTACK_GAP_MAX);
    EXPECT_DOUBLE_EQ(match.trial_custom.health, TrialMatch::HEALTH_MAX);
    EXPECT_DOUBLE_EQ(match.trial_custom.damage, TrialMatch::DAMAGE_MIN);
}

TEST(TrialMatchConfigTest, ConfiguringIsAcceptedMidFightAndResets) {
    TrialMatchProbe match;
    match.configure_trial("forces");
    match.start();
    match.tick(1.0);
    // Set by hand so that there is certainly something to clear when the next trial is configured.
    match.trial_flashes = 4;
    match.configure_trial("fists", 1);
    EXPECT_TRUE(match.fresh());
    EXPECT_EQ(match.player_index, 1);
    EXPECT_EQ(match.trial_flashes, 0);
}

TEST(TrialMatchConfigTest, TheCustomLevelScalesBothFightersAndStacksWithTheDomainTrial) {
    TrialMatchProbe match;
    // The nullopt means no change, so the attack gap stays at the catalogue's default while the
    // other three values are replaced.
    match.configure_trial("domain", 0, 3, TrialTuningChange{0.15, std::nullopt, 2.0, 0.5});
    for (int side = 0; side < 2; ++side) {
        EXPECT_DOUBLE_EQ(match.fighters[side].health.max_hp, 2.0 * match.fighters[side].definition.base_hp());
    }
    // The tuning gives both fighters a damage factor of 0.5. Side 0 ends at 0.6 because the domain
    // trial multiplies its share by a further 1.2; a trial that overwrote the scale would lose the
    // player's tuning.
    EXPECT_DOUBLE_EQ(match.side_scales[0].damage, 0.6);
    EXPECT_DOUBLE_EQ(match.side_scales[1].damage, 0.5);
    EXPECT_DOUBLE_EQ(match.side_scales[0].cooldown, 0.3);
    EXPECT_DOUBLE_EQ(match.difficulty_profile().reaction, 0.15);
    EXPECT_DOUBLE_EQ(match.custom_reaction, 0.15);
    EXPECT_DOUBLE_EQ(match.trial_custom.attack_gap, TrialCatalog::CUSTOM_DEFAULTS.attack_gap);

    // The custom tuning stays for the next trial, whose fixed level ignores it.
    match.configure_trial("forces", 0, 1);
    EXPECT_DOUBLE_EQ(match.trial_custom.health, 2.0);
    EXPECT_DOUBLE_EQ(match.fighters[0].health.max_hp, match.fighters[0].definition.base_hp());
    EXPECT_DOUBLE_EQ(match.difficulty_profile().reaction, 0.25);
}

TEST(TrialMatchConfigTest, TheLevelSetsOnlyTheAiReaction) {
    TrialMatchProbe match;
    // Level 3 is not in the list because its reaction comes from the custom tuning. The other
    // profile values must stay those of the first duel difficulty at every level.
    const double reactions[] = {0.3, 0.25, 0.2};
    for (int level = 0; level < 3; ++level) {
        match.configure_trial("reverse", 0, level);
        const DifficultyProfile profile = match.difficulty_profile();
        EXPECT_DOUBLE_EQ(profile.reaction, reactions[level]) << level;
        EXPECT_EQ(profile.name, DuelRules::DIFFICULTIES[0].name);
        EXPECT_EQ(profile.slash_recovery, DuelRules::DIFFICULTIES[0].slash_recovery);
    }
}

TEST(TrialMatchConfigTest, RetriesNeverCompoundTheEdits) {
    TrialMatchProbe match;
    // Both baselines are taken before any trial is configured, so they hold the unedited values.
    const double red_push = match.roster[0]->get_technique("red")->knockback;
    const double blue_duration = match.roster[0]->get_technique("blue")->duration;
    for (int attempt = 0; attempt < 3; ++attempt) {
        match.configure_trial("forces");
        // If edits were made on top of earlier ones, the second attempt would give 6.25 times the
        // original push and not 2.5.
        EXPECT_DOUBLE_EQ(match.skill_data(0, "red")->knockback, red_push * 2.5);
        match.configure_trial("challenger");
        // A reset within a trial applies the edit again from the unedited definition, so the
        // duration gains 10 once and not 20.
        match.reset();
        EXPECT_DOUBLE_EQ(match.skill_data(0, "blue")->duration, blue_duration + 10.0);
    }
    // The shared definitions are never touched.
    EXPECT_DOUBLE_EQ(match.roster[0]->get_technique("red")->knockback, red_push);
}

TEST(TrialMatchConfigTest, EachTrialEditsItsFightersOwnTechniques) {
    TrialMatchProbe match;
    // Returns a copy of the technique from the roster, which trials leave unedited, so every
    // expectation below is worked out from the shipped value and holds even if that value is
    // rebalanced.
    const auto shipped = [&](int side, const char* key) { return *match.roster[side]->get_technique(key); };

    match.configure_trial("limitless");
    EXPECT_DOUBLE_EQ(match.skill_data(0, "infinity")->upkeep_per_second, 0.0);
    // The trials follow one another without leaving in between, so each has to begin from the
    // unedited techniques. Leftovers from the one before would throw off the factors checked here.
    match.configure_trial("fusion");
    EXPECT_DOUBLE_EQ(match.skill_data(0, "blue")->power, shipped(0, "blue").power * 0.5);
    EXPECT_DOUBLE_EQ(match.skill_data(0, "red")->power, shipped(0, "red").power * 0.5);
    EXPECT_DOUBLE_EQ(match.skill_data(0, "purple")->power, shipped(0, "purple").power * 1.5);
    EXPECT_DOUBLE_EQ(match.skill_data(0, "super")->power, shipped(0, "super").power * 1.5);
    match.configure_trial("domain");
    EXPECT_DOUBLE_EQ(match.skill_data(1, "domain")->duration, shipped(1, "domain").duration * 2.0);
    EXPECT_DOUBLE_EQ(match.skill_data(0, "heal")->cooldown, shipped(0, "heal").cooldown * 0.7);
    match.configure_trial("alone");
    EXPECT_DOUBLE_EQ(match.skill_data(1, "domain")->energy_cost, shipped(1, "domain").energy_cost * 0.5);
    match.configure_trial("infinite_fist");
    EXPECT_DOUBLE_EQ(match.fighters[1].definition.passive("amplification_drain"), 0.0);
    EXPECT_TRUE(match.fighters[1].amplification);
    match.configure_trial("dead_line");
    EXPECT_DOUBLE_EQ(match.skill_data(1, "world")->cooldown, shipped(1, "world").cooldown * 0.5);
    EXPECT_DOUBLE_EQ(match.skill_data(1, "world")->power, shipped(1, "world").power * 0.7);
    // The unedited power and health ratio are kept beside the edited technique, so the reference
    // stays at the full value while the trial's own version drops to 0.7 of it.
    EXPECT_DOUBLE_EQ(match.standard_world_power, shipped(1, "world").power);
    EXPECT_DOUBLE_EQ(match.standard_world_hp_ratio, shipped(1, "world").target_max_hp_ratio);
    EXPECT_DOUBLE_EQ(match.quorvath_scales.health, 0.5);
    // Leaving must undo both kinds of edit, the technique's power and the scale of 0.5.
    match.configure_trial("");
    EXPECT_DOUBLE_EQ(match.skill_data(1, "world")->power, shipped(1, "world").power);
    EXPECT_DOUBLE_EQ(match.quorvath_scales.health, 1.0);
}

TEST(TrialMatchConfigTest, OutsideTrialsThereIsNoGoalAndAPunchRecoversOverTheRuleConstant) {
    TrialMatchProbe match;
    match.start();
    EXPECT_EQ(match.trial_progress(), "");
    ASSERT_TRUE(match.punch_press(0));
    const DuelFighter& f = match.fighters[0];
    // The whole busy time is the cast still to run plus the recovery constant. It is read straight
    // after the press, with no tick in between that could use up part of either.
    EXPECT_DOUBLE_EQ(f.busy, f.cast_left + DuelRules::PUNCH_RECOVERY);
    match.knock_out(1);
    EXPECT_EQ(match.winner, 0);
    // Winning the fight is not enough: with no trial active there is no goal to meet, so success
    // stays false even though side 0 has won.
    EXPECT_FALSE(match.trial_success());
}
