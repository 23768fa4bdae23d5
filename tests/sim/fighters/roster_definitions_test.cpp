// The sixteen roster fighters' files: each loads without a single note, is the
// fighter its roster row names, and holds every technique its buttons, module
// and AI look up and every tuning number its rules read by name. A missing
// key would not fail anywhere else: a technique lookup answers "none" and a
// passive number reads as 0, so the fighter would quietly lose part of its kit.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/CombatantDefinition.h"
#include "data/DataLoader.h"
#include "fighters/FighterRoster.h"
#include "support/ChineseText.h"

namespace {

const std::string ROOT = TESSARIL_ROOT_DIR;

struct PassiveList {
    std::string_view name;
    size_t min_size;  // the longest index a rule takes from it, plus one
};

struct Kit {
    std::string_view id;
    std::vector<std::string_view> techniques;
    std::vector<std::string_view> domains;  // of the techniques, those that are domain data
    std::vector<std::string_view> numbers;  // passive numbers
    std::vector<PassiveList> lists;         // passive lists of numbers
    size_t punch_stages = 1;                // combo multipliers the punch technique needs
};

// Fighter id -> technique keys -> passive names, in roster order.
const std::vector<Kit>& kits() {
    static const std::vector<Kit> KITS = {
        {"duel_veyl",
         {"punch", "blue", "red", "purple", "purple_instant", "purple_chant", "super", "domain", "heal",
          "infinity"},
         {"domain"},
         {"clearveil_discount"},
         {}},
        {"duel_morrak",
         {"punch", "dismantle", "cleave", "world", "world_finish", "super", "domain", "heal"},
         {"domain"},
         {"amplification_transition", "amplification_drain"},
         {}},
        {"quorvath",
         {"sweep", "rush", "stomp", "model"},
         {},
         {"resistance_early_stacks", "resistance_per_stack", "resistance_late_per_stack", "resistance_cap",
          "adaptation_interval"},
         {}},
        {"dovren",
         {"punch", "lunge", "divergent", "dovren_step", "crushing"},
         {},
         {"divergent_delay", "divergent_echo_power", "guard_break_stun"},
         {{"combo_multipliers", 1}}},
        {"ilvane",
         {"punch", "dog", "nue", "toad", "serpent", "rabbits", "elephant", "ritual", "domain"},
         {"domain"},
         {"dog_health",
          "dog_bite_power",
          "dog_bite_interval",
          "dog_detect_range",
          "dog_speed",
          "domain_dog_scale",
          "toad_pull",
          "toad_vulnerability_seconds",
          "toad_vulnerability",
          "domain_toad_range_bonus",
          "domain_toad_width",
          "serpent_bind",
          "nue_stun",
          "nue_domain_echo",
          "domain_serpent_scale",
          "elephant_push",
          "domain_elephant_scale",
          "domain_rabbit_invulnerability",
          "ritual_health",
          "ritual_damage"},
         {}},
        {"kestrin",
         {"punch", "nail", "resonance", "hairpin", "hairpin_chain"},
         {},
         {"max_nails", "link_seconds", "chain_interval"},
         {}},
        {"holvard",
         {"punch", "ratio", "precision", "collapse", "overtime"},
         {},
         {"weak_angle_degrees", "weak_interval", "weak_seconds", "weak_multiplier", "overtime_interval",
          "overtime_multiplier", "overtime_weak_multiplier", "overtime_speed", "pillar_health", "shard_min",
          "shard_max", "shard_range"},
         {},
         3},
        {"brennik",
         {"punch", "convergence", "piercing", "supernova", "flow"},
         {},
         {"blood_initial",
          "blood_max",
          "convergence_blood",
          "piercing_blood",
          "supernova_blood",
          "flow_blood",
          "blood_conversion_cost",
          "blood_conversion_rate",
          "flow_drain",
          "flow_multiplier",
          "flow_speed",
          "flow_attack_speed",
          "flow_evasion_multiplier",
          "compression_min",
          "compression_damage",
          "compression_speed",
          "compression_move",
          "poison_power",
          "poison_seconds",
          "poison_slow",
          "poison_slow_cap"},
         {}},
        {"garvo",
         {"punch", "boogie", "feint", "stone", "cheer"},
         {},
         {"swap_selection_seconds", "swap_slow_scale", "cheer_health_ratio", "cheer_window",
          "feint_multiplier"},
         {}},
        {"rennoa",
         {"punch", "rennoa_sweep", "rennoa_vault", "rennoa_counter", "rennoa_focus"},
         {},
         {"counter_angle", "counter_power", "counter_stun", "martial_counter", "martial_hit", "martial_evade",
          "cloud_duration", "cloud_damage", "cloud_range", "focus_damage", "focus_speed",
          "focus_attack_speed", "dagger_speed", "polearm_range", "dagger_range"},
         {}},
        {"kadrel",
         {"punch", "kadrel_weapon", "kadrel_ambush", "kadrel_break", "kadrel_chain"},
         {},
         {"inverted_damage", "soul_damage", "inverted_timing", "soul_timing", "nullify_duration",
          "soul_duration", "soul_ratio", "interrupt_seconds", "retreat_distance"},
         {}},
        {"wendrik",
         {"punch", "speech_stop", "speech_blast", "speech_crush", "throat_medicine"},
         {},
         {"throat_max", "speech_stop_load", "speech_blast_load", "speech_crush_load", "throat_delay",
          "throat_recovery", "throat_relief", "stop_duration", "blast_duration", "crush_duration",
          "speech_immunity"},
         {}},
        {"bruml",
         {"punch", "bruml_form", "bruml_brace", "bruml_charge", "bruml_roar"},
         {},
         {"gorilla_damage", "gorilla_speed", "gorilla_drain", "sister_front", "sister_back", "sister_drain",
          "internal_ratio", "first_core_heal", "second_core_heal"},
         {}},
        {"lioren",
         {"punch", "sevra_call", "sevra_beam", "lioren_slash", "lioren_reverse", "domain"},
         {"domain"},
         {"sevra_health", "sevra_energy_restore", "sevra_energy_regen", "sevra_followup_cooldown",
          "sevra_followup_delay", "sevra_followup_power", "copy_defense_ignore", "sword_respawn",
          "heal_ratio", "sevra_leash", "sevra_speed", "sevra_interval", "sevra_power"},
         {},
         3},
        {"jaxtel",
         {"punch", "jaxtel_doors", "jaxtel_ball", "jaxtel_rush", "jaxtel_jackpot_strike", "domain"},
         {"domain"},
         {"probability_bonus", "max_preview_chance", "preview_seconds", "reach_seconds", "result_seconds",
          "fast_duration_scale", "jackpot_seconds", "jackpot_heal_ratio", "jackpot_attack", "jackpot_speed",
          "jackpot_door_delay", "ball_spread", "rush_absorbed_power", "doors_stun", "third_push"},
         {{"preview_weights", 3}, {"preview_chances", 3}},
         3},
        {"lioren_prequel",
         {"punch", "prequel_follow", "prequel_guard", "prequel_love", "prequel_speech"},
         {},
         {"sevra_health", "beam_guard_charge", "beam_damage", "beam_solo_scale", "block_chance",
          "block_reduction", "bonus_chance", "bonus_cooldown", "bonus_damage", "follow_attack", "sevra_leash",
          "sevra_speed", "sevra_interval", "sevra_damage"},
         {}},
    };
    return KITS;
}

const Kit* kit_of(std::string_view id) {
    for (const Kit& kit : kits()) {
        if (kit.id == id) {
            return &kit;
        }
    }
    return nullptr;
}

TEST(RosterDefinitionsTest, EveryFighterLoadsCleanAsItsRosterRowSaysAndHoldsItsKit) {
    ASSERT_EQ(kits().size(), FighterRoster::ENTRIES.size());
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        SCOPED_TRACE(std::string(entry.id));
        const Kit* kit = kit_of(entry.id);
        if (kit == nullptr) {
            ADD_FAILURE() << "no kit row for this roster fighter";
            continue;
        }

        LoadStatus status;
        const CombatantDefinition definition =
            DataLoader::definition_or_default(ROOT + "/" + std::string(entry.data_path), &status);
        EXPECT_TRUE(status.clean()) << status.describe();
        EXPECT_EQ(definition.id, entry.id);
        EXPECT_EQ(definition.display_name, entry.display_name);
        EXPECT_EQ(definition.portrait, entry.portrait);
        EXPECT_TRUE(has_chinese(definition.passive_description));
        // Above the last-stand line, so every pairing can reach the last stand.
        EXPECT_GT(definition.max_health, 1000.0);

        for (const std::string_view key : kit->techniques) {
            const DuelTechniqueData* technique = definition.get_technique(key);
            if (technique == nullptr) {
                ADD_FAILURE() << "lacks " << key;
                continue;
            }
            EXPECT_TRUE(has_chinese(technique->display_name)) << key;
            EXPECT_TRUE(has_chinese(technique->description)) << key;
        }
        for (const std::string_view key : kit->domains) {
            EXPECT_NE(definition.get_domain_technique(key), nullptr) << key << " must be domain data";
        }
        for (const std::string_view name : kit->numbers) {
            EXPECT_TRUE(definition.passive_parameters.has_number(name)) << "lacks the number " << name;
        }
        for (const PassiveList& list : kit->lists) {
            EXPECT_GE(definition.passive_parameters.list(list.name).size(), list.min_size) << list.name;
        }
        if (const DuelTechniqueData* punch = definition.get_technique("punch")) {
            EXPECT_GE(punch->combo_multipliers.size(), kit->punch_stages);
        }
    }
}

// A passive number, or for "<technique>.<field>" that technique's windup,
// duration or projectile speed; NaN when the technique is missing.
double figure_of(const CombatantDefinition& definition, std::string_view name) {
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return definition.passive(name, std::nan(""));
    }
    const DuelTechniqueData* technique = definition.get_technique(name.substr(0, dot));
    const std::string_view field = name.substr(dot + 1);
    if (technique == nullptr) {
        return std::nan("");
    }
    if (field == "windup") {
        return technique->windup;
    }
    if (field == "duration") {
        return technique->duration;
    }
    return field == "projectile_speed" ? technique->projectile_speed : std::nan("");
}

struct Figure {
    std::string_view word;
    std::string_view name;  // as figure_of reads it
    double value = 0.0;
};

double shipped_figure(const Figure& figure) {
    return figure_of(DataLoader::definition_or_default(ROOT + "/data/duel/" + std::string(figure.word)),
                     figure.name);
}

// Rules divide by these, and a zero would stop the fighter or the screen
// showing it: rush times are reach over speed, gauges are shown as shares.
TEST(RosterDefinitionsTest, WhatTheRulesDivideByIsPositive) {
    const Figure divisors[] = {
        {"brennik", "flow_attack_speed"},
        {"brennik", "blood_max"},
        {"rennoa", "dagger_speed"},
        {"rennoa", "focus_attack_speed"},
        {"rennoa", "cloud_duration"},
        {"holvard", "overtime_interval"},
        {"wendrik", "throat_max"},
        {"lioren_prequel", "beam_guard_charge"},
        {"lioren_prequel", "prequel_love.windup"},
        {"dovren", "lunge.projectile_speed"},
        {"dovren", "dovren_step.projectile_speed"},
        {"jaxtel", "jaxtel_rush.projectile_speed"},
        {"ilvane", "rabbits.projectile_speed"},
        {"ilvane", "domain.windup"},
    };
    for (const Figure& divisor : divisors) {
        EXPECT_GT(shipped_figure(divisor), 0.0) << divisor.word << " " << divisor.name;
    }
}

// The arena screen's fixed button notes and hints quote these figures, so the
// data must say the same.
TEST(RosterDefinitionsTest, TheFiguresTheArenaScreenQuotes) {
    const Figure figures[] = {
        {"kestrin", "max_nails", 8.0},
        {"holvard", "overtime_interval", 10.0},
        {"brennik", "piercing_blood", 15.0},
        {"brennik", "supernova_blood", 18.0},
        {"brennik", "flow_drain", 6.0},
        {"garvo", "feint_multiplier", 1.5},
        {"garvo", "cheer_health_ratio", 0.5},
        {"rennoa", "rennoa_counter.duration", 0.35},
        {"rennoa", "rennoa_focus.duration", 8.0},
        {"rennoa", "dagger_speed", 1.4},
        {"wendrik", "throat_max", 100.0},
        {"wendrik", "throat_relief", 55.0},
        {"bruml", "gorilla_drain", 4.0},
        {"bruml", "sister_drain", 3.0},
        {"bruml", "gorilla_damage", 1.3},
        {"bruml", "sister_front", 0.7},
        {"lioren_prequel", "follow_attack", 50.0},
        {"lioren_prequel", "beam_damage", 1800.0},
        {"lioren_prequel", "beam_solo_scale", 0.75},
        {"lioren_prequel", "beam_guard_charge", 1.5},
        {"lioren_prequel", "prequel_love.windup", 2.0},
    };
    for (const Figure& figure : figures) {
        EXPECT_DOUBLE_EQ(shipped_figure(figure), figure.value) << figure.word << " " << figure.name;
    }
    // The prequel fighter's punch while its guardian is attached: base attack times punch power.
    const CombatantDefinition prequel = DataLoader::definition_or_default(ROOT + "/data/duel/lioren_prequel");
    ASSERT_NE(prequel.get_technique("punch"), nullptr);
    EXPECT_DOUBLE_EQ(prequel.attack * prequel.get_technique("punch")->power, 70.0);
}

}  // namespace
