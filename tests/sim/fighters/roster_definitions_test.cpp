// The sixteen roster fighters' files as the screens show them: each is the
// fighter its roster row names, with its name and portrait, Chinese names and
// descriptions for every technique, and the figures the arena screen quotes
// in its fixed notes, the companion fighters' punches reaching from where
// their AI holds them, and the weapon fighter's polearm outreaching its
// dagger. What each fighter's rules need of its file (techniques, numbers and
// their ranges) is checked with the fighter requirements.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/CombatantDefinition.h"
#include "data/DataLoader.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/AdeptAi.h"
#include "support/ChineseText.h"

namespace {

const std::string ROOT = TESSARIL_ROOT_DIR;

TEST(RosterDefinitionsTest, EveryFighterIsTheOneItsRosterRowShowsInChinese) {
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        SCOPED_TRACE(std::string(entry.id));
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
        EXPECT_FALSE(definition.techniques.empty());
        for (const auto& technique : definition.techniques) {
            ASSERT_NE(technique, nullptr);
            EXPECT_TRUE(has_chinese(technique->display_name)) << technique->id;
            EXPECT_TRUE(has_chinese(technique->description)) << technique->id;
        }
    }
    // The slot-machine fighter's punch chain has three stages, each with its multiplier.
    const CombatantDefinition jaxtel = DataLoader::definition_or_default(ROOT + "/data/duel/jaxtel");
    ASSERT_NE(jaxtel.get_technique("punch"), nullptr);
    EXPECT_GE(jaxtel.get_technique("punch")->combo_multipliers.size(), 3u);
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

// Rules and views divide by these: rush times are reach over speed, charge
// rings a share of the windup. (The passive divisors are held in range where
// the file is checked against its fighter's rules.)
TEST(RosterDefinitionsTest, WhatTheRulesDivideByIsPositive) {
    const Figure divisors[] = {
        {"lioren_prequel", "prequel_love.windup"},  {"dovren", "lunge.projectile_speed"},
        {"dovren", "dovren_step.projectile_speed"}, {"jaxtel", "jaxtel_rush.projectile_speed"},
        {"ilvane", "rabbits.projectile_speed"},     {"ilvane", "domain.windup"},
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

// The specialists' AI holds the companion fighters at its close distance and
// only punches when the fist reaches: a shorter punch would leave them
// circling an enemy standing just out of reach, neither closing nor striking.
TEST(RosterDefinitionsTest, TheCompanionFightersPunchFromWhereTheirAiHoldsThem) {
    for (const std::string_view id : {FighterRoster::LIOREN_ID, FighterRoster::LIOREN_PREQUEL_ID}) {
        const CombatantDefinition definition =
            DataLoader::definition_or_default(ROOT + "/data/duel/" + std::string(id));
        const DuelTechniqueData* punch = definition.get_technique("punch");
        ASSERT_NE(punch, nullptr) << id;
        EXPECT_GE(punch->cast_range, AdeptAi::CLOSE_DISTANCE) << id;
    }
}

// The weapon fighter takes up the polearm to keep its distance and the dagger
// to strike fast up close, and it is drawn that way: a dagger that reached
// farther would have it stab from beyond the polearm's swing.
TEST(RosterDefinitionsTest, TheWeaponFightersPolearmOutreachesItsDagger) {
    const CombatantDefinition definition =
        DataLoader::definition_or_default(ROOT + "/data/duel/" + std::string(FighterRoster::RENNOA_ID));
    EXPECT_LT(definition.passive("dagger_range"), definition.passive("polearm_range"));
}

}  // namespace
