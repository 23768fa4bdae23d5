// The data the game ships: every file loads without a single note, holds the
// techniques and passive numbers the duel rules read, and agrees with the
// rule constants where both speak of the same thing.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/CombatantDefinition.h"
#include "data/DataLoader.h"
#include "duel/DuelRules.h"
#include "duel/v2/DuelV2Settings.h"
#include "support/ChineseText.h"

namespace {

// Most paths below start from this root, so those loads do not depend on the folder the tests run
// in.
const std::string ROOT = TESSARIL_ROOT_DIR;

// Demands clean() and not merely ok(), so even an unknown field in a shipped file fails the test.
// The check is an EXPECT because a function that returns a value cannot use ASSERT. After a failed
// load the caller therefore still gets a definition, and its later checks run on that.
CombatantDefinition load_shipped(const std::string& name) {
    LoadStatus status;
    CombatantDefinition definition = DataLoader::definition_or_default(ROOT + "/data/duel/" + name, &status);
    EXPECT_TRUE(status.clean()) << status.describe();
    return definition;
}

// Returns void because ASSERT needs it. A missing key ends this helper at once, leaving the keys
// after it unchecked, while the calling test carries on.
void expect_techniques(const CombatantDefinition& definition, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const DuelTechniqueData* technique = definition.get_technique(key);
        ASSERT_NE(technique, nullptr) << definition.id << " lacks " << key;
        EXPECT_TRUE(has_chinese(technique->display_name)) << definition.id << " " << key;
        EXPECT_FALSE(technique->description.empty()) << definition.id << " " << key;
    }
}

// A castable technique costs what the rule table says, and winds up and
// recovers as long: views draw charge rings from the table.
void expect_agrees_with_rule_tables(const CombatantDefinition& definition, const char* key) {
    const DuelTechniqueData* technique = definition.get_technique(key);
    ASSERT_NE(technique, nullptr) << key;
    // A key passed in here must have an entry in COSTS.
    EXPECT_DOUBLE_EQ(technique->energy_cost, DuelRules::COSTS.at(key)) << definition.id << " " << key;
    // A technique without an entry in WINDUP has only its cost compared. One that has an entry
    // there needs one in RECOVERY too, since that table is read without a check of its own.
    if (DuelRules::WINDUP.count(key) != 0) {
        EXPECT_DOUBLE_EQ(technique->windup, DuelRules::WINDUP.at(key)) << definition.id << " " << key;
        EXPECT_DOUBLE_EQ(technique->recovery, DuelRules::RECOVERY.at(key)) << definition.id << " " << key;
    }
}

void expect_punch_and_heal(const CombatantDefinition& definition) {
    const DuelTechniqueData* punch = definition.get_technique("punch");
    ASSERT_NE(punch, nullptr);
    // The technique duel's punch reach, 25 short of the black-flash reach.
    EXPECT_DOUBLE_EQ(punch->cast_range, 225.0);
    // The punch has its own constant for the windup and does not go through the table comparison
    // that heal gets below.
    EXPECT_DOUBLE_EQ(punch->windup, DuelRules::PUNCH_WINDUP);
    // A chain must be able to continue: the next punch comes before the chain breaks.
    EXPECT_LT(punch->windup + punch->recovery + punch->cooldown, DuelRules::PUNCH_CHAIN_WINDOW);
    // The class default is a sound name, so a file that leaves the field out passes; only an
    // explicit empty string fails.
    EXPECT_FALSE(punch->hit_sound.empty());

    const DuelTechniqueData* heal = definition.get_technique("heal");
    ASSERT_NE(heal, nullptr);
    EXPECT_GT(heal->duration, 0.0);
    EXPECT_GT(heal->heal_ratio, 0.0);
    EXPECT_GT(heal->upkeep_per_second, 0.0);
    expect_agrees_with_rule_tables(definition, "heal");
}

void expect_domain(const CombatantDefinition& definition) {
    // This lookup gives null for plain technique data, so the shipped entry must carry the
    // DuelDomainData class and not just the right id.
    const DuelDomainData* domain = definition.get_domain_technique();
    ASSERT_NE(domain, nullptr) << definition.id << ": the domain must be domain data";
    EXPECT_GT(domain->duration, 0.0);
    EXPECT_GT(domain->burnout_seconds, 0.0);
    // Only the cost is compared with the rule table here; the domain's windup and recovery are
    // not.
    EXPECT_DOUBLE_EQ(domain->energy_cost, DuelRules::COSTS.at("domain"));
}

TEST(ShippedDataTest, Veyl) {
    const CombatantDefinition veyl = load_shipped("veyl");
    EXPECT_EQ(veyl.id, "duel_veyl");
    EXPECT_TRUE(has_chinese(veyl.display_name));
    expect_techniques(veyl, {"punch", "blue", "red", "purple", "purple_instant", "purple_chant", "super",
                             "domain", "heal", "infinity"});
    // The punch, heal and domain are left to the two helpers below. purple and infinity only have
    // to exist here and are not held to the cost table.
    for (const char* key : {"blue", "red", "purple_instant", "purple_chant", "super"}) {
        expect_agrees_with_rule_tables(veyl, key);
    }
    expect_punch_and_heal(veyl);
    expect_domain(veyl);

    const double discount = veyl.passive("clearveil_discount");
    // The discount must lie strictly between 0 and 1. An entry missing from the file would read as
    // 0.0 and fail the first check.
    EXPECT_GT(discount, 0.0);
    EXPECT_LT(discount, 1.0);
    EXPECT_GT(veyl.get_technique("infinity")->upkeep_per_second, 0.0);
    // Blue fields fuse with red orbs and pull: they need a radius and a life.
    EXPECT_GT(veyl.get_technique("blue")->area_radius, 0.0);
    EXPECT_GT(veyl.get_technique("blue")->duration, 0.0);
    EXPECT_FALSE(veyl.get_technique("blue")->control_adaptation_category.empty());
    EXPECT_TRUE(veyl.get_technique("red")->clashable);
    // The techniques in this list must have an area. purple and super are absent from the next
    // list, so nothing is asked of their projectile speed or cast range.
    for (const char* key : {"red", "purple", "purple_instant", "purple_chant", "super"}) {
        EXPECT_GT(veyl.get_technique(key)->area_radius, 0.0) << key;
    }
    for (const char* key : {"blue", "red", "purple_instant", "purple_chant"}) {
        EXPECT_GT(veyl.get_technique(key)->projectile_speed, 0.0) << key;
        EXPECT_GT(veyl.get_technique(key)->cast_range, 0.0) << key;
    }
}

// Follows the same course as the test above: the required techniques first, then the rule tables,
// then the numbers peculiar to this fighter. The lookups further down use their pointers without a
// null check, so any key they use belongs in the list of required techniques.
TEST(ShippedDataTest, Morrak) {
    const CombatantDefinition morrak = load_shipped("morrak");
    EXPECT_EQ(morrak.id, "duel_morrak");
    EXPECT_TRUE(has_chinese(morrak.display_name));
    expect_techniques(morrak,
                      {"punch", "dismantle", "cleave", "world", "world_finish", "super", "domain", "heal"});
    for (const char* key : {"dismantle", "cleave", "world", "world_finish", "super"}) {
        expect_agrees_with_rule_tables(morrak, key);
    }
    expect_punch_and_heal(morrak);
    expect_domain(morrak);

    // The two amplification numbers must be present in this definition.
    EXPECT_TRUE(morrak.passive_parameters.has_number("amplification_transition"));
    EXPECT_TRUE(morrak.passive_parameters.has_number("amplification_drain"));
    EXPECT_GT(morrak.passive("amplification_transition"), 0.0);
    EXPECT_GT(morrak.passive("amplification_drain"), 0.0);

    const DuelTechniqueData* world = morrak.get_technique("world");
    EXPECT_GT(world->hold_seconds, 0.0);
    EXPECT_GT(world->hit_radius, 0.0);
    const DuelTechniqueData* fire = morrak.get_technique("super");
    EXPECT_GT(fire->projectile_speed, 0.0);
    EXPECT_GT(fire->area_radius, 0.0);  // the burning ground
    EXPECT_GT(fire->duration, 0.0);
    EXPECT_GT(morrak.get_technique("dismantle")->projectile_speed, 0.0);
    // The cleave is a close cut: its reach is well inside the dismantle's.
    EXPECT_LT(morrak.get_technique("cleave")->cast_range, morrak.get_technique("dismantle")->cast_range);
    const DuelDomainData* shrine = morrak.get_domain_technique();
    // The class defaults of 12 and 9 already satisfy this, so it fails only when the file sets the
    // two the wrong way round or equal.
    EXPECT_GT(shrine->close_tick_damage, shrine->far_tick_damage);
}

TEST(ShippedDataTest, TheFixedFightersAreEvenlyMatched) {
    const CombatantDefinition veyl = load_shipped("veyl");
    const CombatantDefinition morrak = load_shipped("morrak");
    // Tests the ratio both ways, so the order of the arguments does not matter: 1000 against 1250
    // passes, 1000 against 1300 does not. With only one of the two comparisons, a fighter far
    // weaker than the other would still pass.
    const auto close = [](double a, double b) { return a <= b * 1.25 && b <= a * 1.25; };
    EXPECT_TRUE(close(veyl.max_health, morrak.max_health));
    EXPECT_TRUE(close(veyl.attack, morrak.attack));
    EXPECT_TRUE(close(veyl.speed, morrak.speed));
    EXPECT_TRUE(close(veyl.max_energy, morrak.max_energy));
    // Health above the last-stand line of 1000, so the last stand can happen at all.
    EXPECT_GT(veyl.max_health, 1000.0);
    EXPECT_GT(morrak.max_health, 1000.0);
}

TEST(ShippedDataTest, TheSummonedCombatantsAdaptationNumbers) {
    const CombatantDefinition quorvath = load_shipped("quorvath");
    EXPECT_EQ(quorvath.id, "quorvath");
    const PassiveParameters& p = quorvath.passive_parameters;
    // Presence is checked before the values, so a misspelt or missing name is reported by that
    // name and not only through a comparison further down.
    for (const char* name : {"resistance_early_stacks", "resistance_per_stack", "resistance_late_per_stack",
                             "resistance_cap", "adaptation_interval"}) {
        EXPECT_TRUE(p.has_number(name)) << name;
    }
    EXPECT_GT(p.number("adaptation_interval"), 0.0);
    // A cap of 1.0 is the highest allowed.
    EXPECT_LE(p.number("resistance_cap"), 1.0);
    // The early layers alone may not pass the cap by more than one layer's worth.
    EXPECT_LE(p.number("resistance_early_stacks") * p.number("resistance_per_stack"),
              p.number("resistance_cap") + p.number("resistance_per_stack"));
}

// The settings ship at the class defaults but for the two numbers the
// balance of the fixed fighters rests on (the summon's strike and the
// second phase's health) and the true form's portrait, which ships with the
// technique-duel view's art.
TEST(ShippedDataTest, TheShippedSettingsAreTheClassDefaultsButForTheBalance) {
    // The fields are compared one by one, so a setting without a line here can drift from its
    // default unnoticed. A new setting needs its own line.
    DuelV2Settings loaded;
    const LoadStatus status = loaded.load(ROOT + "/data/duel/v2_settings");
    // This has to be an ASSERT. A file that failed to load would leave the defaults in place, and
    // the comparisons below would then mostly match without having read anything.
    ASSERT_TRUE(status.clean()) << status.describe();
    const DuelV2Settings d;
    EXPECT_DOUBLE_EQ(loaded.evasion_window, d.evasion_window);
    EXPECT_DOUBLE_EQ(loaded.evasion_miss_cooldown, d.evasion_miss_cooldown);
    EXPECT_EQ(loaded.arena, d.arena);
    EXPECT_DOUBLE_EQ(loaded.guard_energy_per_second, d.guard_energy_per_second);
    EXPECT_DOUBLE_EQ(loaded.dash_energy_cost, d.dash_energy_cost);
    EXPECT_DOUBLE_EQ(loaded.dash_cooldown, d.dash_cooldown);
    EXPECT_DOUBLE_EQ(loaded.dash_distance, d.dash_distance);
    EXPECT_DOUBLE_EQ(loaded.dash_speed, d.dash_speed);
    EXPECT_DOUBLE_EQ(loaded.simple_domain_cost, d.simple_domain_cost);
    EXPECT_DOUBLE_EQ(loaded.simple_domain_drain, d.simple_domain_drain);
    EXPECT_DOUBLE_EQ(loaded.simple_domain_hold, d.simple_domain_hold);
    EXPECT_DOUBLE_EQ(loaded.infinity_outer, d.infinity_outer);
    EXPECT_DOUBLE_EQ(loaded.infinity_inner, d.infinity_inner);
    EXPECT_DOUBLE_EQ(loaded.infinity_min_speed, d.infinity_min_speed);
    EXPECT_DOUBLE_EQ(loaded.aim_range, d.aim_range);
    EXPECT_DOUBLE_EQ(loaded.aim_drag_sensitivity, d.aim_drag_sensitivity);
    EXPECT_DOUBLE_EQ(loaded.aim_drag_deadzone, d.aim_drag_deadzone);
    EXPECT_DOUBLE_EQ(loaded.spell_cooldown, d.spell_cooldown);
    EXPECT_EQ(loaded.original_form_portrait, "assets/duel/v2/morrak_true_form");
    // The setting holds the path without its ending, so .png is added here to look for the file on
    // disk.
    EXPECT_TRUE(std::filesystem::is_regular_file(ROOT + "/" + loaded.original_form_portrait + ".png"));
    EXPECT_GT(loaded.original_form_health, 0.0);
    // The bound is strict: a file that leaves this field out gets the class default and fails.
    // quorvath_damage is held to the same rule below.
    EXPECT_LT(loaded.original_form_health, d.original_form_health);
    EXPECT_DOUBLE_EQ(loaded.original_form_trigger_ratio, d.original_form_trigger_ratio);
    EXPECT_DOUBLE_EQ(loaded.quorvath_hp, d.quorvath_hp);
    EXPECT_DOUBLE_EQ(loaded.quorvath_speed, d.quorvath_speed);
    EXPECT_DOUBLE_EQ(loaded.quorvath_radius, d.quorvath_radius);
    EXPECT_GT(loaded.quorvath_damage, 0.0);
    EXPECT_LT(loaded.quorvath_damage, d.quorvath_damage);
    EXPECT_DOUBLE_EQ(loaded.quorvath_initial_delay, d.quorvath_initial_delay);
    EXPECT_DOUBLE_EQ(loaded.quorvath_attack_delay, d.quorvath_attack_delay);
    EXPECT_DOUBLE_EQ(loaded.quorvath_sweep_windup, d.quorvath_sweep_windup);
    EXPECT_DOUBLE_EQ(loaded.quorvath_rush_windup, d.quorvath_rush_windup);
    EXPECT_DOUBLE_EQ(loaded.quorvath_stomp_windup, d.quorvath_stomp_windup);
    EXPECT_DOUBLE_EQ(loaded.quorvath_model_windup, d.quorvath_model_windup);
    EXPECT_DOUBLE_EQ(loaded.wheel_health_ratio, d.wheel_health_ratio);
    // These compare whole triples, so the values for all three difficulties must match.
    EXPECT_EQ(loaded.adaptation_seconds, d.adaptation_seconds);
    EXPECT_EQ(loaded.world_learn_seconds, d.world_learn_seconds);
}

TEST(ShippedDataTest, TheSharedSettingsComeFromTheShippedFile) {
    // The status is the real evidence here. The arena below has the same size as the class
    // default, so by itself it could not show that a file had been read.
    EXPECT_TRUE(DuelV2Settings::shared_status().clean()) << DuelV2Settings::shared_status().describe();
    EXPECT_EQ(DuelV2Settings::shared().arena, (Vec2{2400, 3200}));
}

}  // namespace
