// Per-technique tuning: applied once per reset to each fighter's own copy of
// its techniques, never to the shared definitions, and always within range.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "support/DuelV2MatchProbe.h"

namespace {

// The technique numbers the tuning acts on, as a comparable record.
struct Numbers {
    // Filled by position in of() and in the expected records. All eight are doubles, so a changed
    // order would still compile and silently compare the wrong numbers.
    double cast_range, hit_radius, area_radius, power, target_share, cooldown, windup, recovery;

    // Copies the values, so a record taken before a reset still holds the old numbers afterwards.
    // The ratio of the target's maximum health is stored as target_share.
    static Numbers of(const DuelTechniqueData& t) {
        return {t.cast_range,          t.hit_radius, t.area_radius, t.power,
                t.target_max_hp_ratio, t.cooldown,   t.windup,      t.recovery};
    }
};

// Uses EXPECT checks throughout, so one run reports every number that differs.
void expect_numbers(const DuelTechniqueData& t, const Numbers& want) {
    EXPECT_DOUBLE_EQ(t.cast_range, want.cast_range);
    EXPECT_DOUBLE_EQ(t.hit_radius, want.hit_radius);
    EXPECT_DOUBLE_EQ(t.area_radius, want.area_radius);
    EXPECT_DOUBLE_EQ(t.power, want.power);
    EXPECT_DOUBLE_EQ(t.target_max_hp_ratio, want.target_share);
    EXPECT_DOUBLE_EQ(t.cooldown, want.cooldown);
    EXPECT_DOUBLE_EQ(t.windup, want.windup);
    EXPECT_DOUBLE_EQ(t.recovery, want.recovery);
}

// A side-1 fighter whose cleave has every tunable number set.
CombatantDefinition morrak_with_full_cleave() {
    // Each number is set above zero, because a zero would stay zero under any factor and hide
    // tuning that was not applied.
    CombatantDefinition definition = FighterFixture("duel_morrak").punch().build();
    DuelTechniqueData cleave;
    cleave.id = "cleave";
    cleave.cast_range = 320.0;
    cleave.hit_radius = 80.0;
    cleave.area_radius = 140.0;
    cleave.power = 2.8;
    cleave.target_max_hp_ratio = 0.02;
    cleave.cooldown = 1.4;
    cleave.windup = 0.2;
    cleave.recovery = 0.22;
    definition.add_technique(cleave);
    return definition;
}

// Range and damage are percentages to keep, while cooldown and timing are percentages to cut.
// Range 50 halves three distances, damage 300 triples power and target share (2.8 becomes 8.4),
// cooldown 25 leaves 75 percent (1.4 becomes 1.05), and timing 50 halves wind-up and recovery.
TEST(DuelV2TuningTest, TuningActsOnceOnTheFightersCopyAcrossRepeatedResets) {
    const auto shared_veyl = std::make_shared<const CombatantDefinition>(FighterFixture::veyl());
    const auto shared_morrak = std::make_shared<const CombatantDefinition>(morrak_with_full_cleave());
    DuelV2Match match(DuelMatch::Roster{shared_veyl, shared_morrak}, Rng(1),
                      std::make_shared<const DuelV2Settings>());
    // Recorded before any tuning, as the base for the expected numbers and for the later check
    // that the shared definitions are unchanged.
    const Numbers cleave = Numbers::of(*shared_morrak->get_technique("cleave"));
    const Numbers blue = Numbers::of(*shared_veyl->get_technique("blue"));

    match.configure_technique(1, "cleave", "range", 50.0);
    match.configure_technique(1, "cleave", "damage", 300.0);
    match.configure_technique(1, "cleave", "cooldown", 25.0);
    match.configure_technique(1, "cleave", "timing", 50.0);
    match.configure_technique(0, "blue", "damage", 0.0);
    const Numbers tuned{cleave.cast_range * 0.5, cleave.hit_radius * 0.5,   cleave.area_radius * 0.5,
                        cleave.power * 3.0,      cleave.target_share * 3.0, cleave.cooldown * 0.75,
                        cleave.windup * 0.5,     cleave.recovery * 0.5};

    // Tuning an already tuned copy would compound, taking the cast range from 160 to 80 and then
    // 40. Each reset has to start again from the loaded definition.
    for (int reset = 0; reset < 3; ++reset) {
        match.reset();
        expect_numbers(*match.skill_data(1, "cleave"), tuned);
        EXPECT_DOUBLE_EQ(match.skill_data(0, "blue")->power, 0.0);
        EXPECT_DOUBLE_EQ(match.skill_data(0, "blue")->cooldown, blue.cooldown);  // untouched fields
    }
    // The loaded definitions never change.
    expect_numbers(*shared_morrak->get_technique("cleave"), cleave);
    expect_numbers(*shared_veyl->get_technique("blue"), blue);
    // Different addresses show that the fighter holds its own copy and does not point into the
    // shared definition.
    EXPECT_NE(match.skill_data(1, "cleave"), shared_morrak->get_technique("cleave"));
}

// The two settings meet their limits from opposite sides: a full timing cut gives exactly 0, while
// 10 percent is the least range that can be kept, so 320 becomes 32.
TEST(DuelV2TuningTest, TimingOfAHundredPercentLeavesNoWindupAndRangeTenPercentATenth) {
    DuelV2MatchProbe match(FighterFixture::veyl(), morrak_with_full_cleave());
    match.configure_technique(1, "cleave", "timing", 100.0);
    match.configure_technique(1, "cleave", "range", 10.0);
    // Looked up after the last configure call, since each call resets the match.
    const DuelTechniqueData& cleave = *match.skill_data(1, "cleave");
    EXPECT_DOUBLE_EQ(cleave.windup, 0.0);
    EXPECT_DOUBLE_EQ(cleave.recovery, 0.0);
    EXPECT_DOUBLE_EQ(cleave.cast_range, 32.0);
    EXPECT_DOUBLE_EQ(cleave.hit_radius, 8.0);
    EXPECT_DOUBLE_EQ(cleave.area_radius, 14.0);
    EXPECT_DOUBLE_EQ(match.cast_windup(1, "cleave"), 0.0);
}

TEST(DuelV2TuningTest, TuningHandedOverWholeIsClampedWhenApplied) {
    DuelV2MatchProbe match(FighterFixture::veyl(), morrak_with_full_cleave());
    const Numbers cleave = Numbers::of(*match.skill_data(1, "cleave"));
    TechniqueTuning wild;
    wild.range = 0.0;       // below the 10 % floor
    wild.damage = 5000.0;   // above the 1000 % cap
    wild.cooldown = 250.0;  // would turn the cooldown negative
    wild.timing = -80.0;    // would lengthen the wind-up
    match.technique_tuning[1]["cleave"] = wild;
    TechniqueTuning unreadable;
    // NaN compares false with everything, so limits alone do not settle it. It counts as no
    // tuning, and the cooldown stays as loaded.
    unreadable.cooldown = std::numeric_limits<double>::quiet_NaN();
    unreadable.timing = std::numeric_limits<double>::infinity();
    match.technique_tuning[0]["blue"] = unreadable;
    match.reset();

    const DuelTechniqueData& tuned = *match.skill_data(1, "cleave");
    EXPECT_DOUBLE_EQ(tuned.cast_range, cleave.cast_range * 0.1);
    EXPECT_DOUBLE_EQ(tuned.power, cleave.power * 10.0);
    EXPECT_DOUBLE_EQ(tuned.cooldown, 0.0);
    EXPECT_DOUBLE_EQ(tuned.windup, cleave.windup);
    EXPECT_DOUBLE_EQ(tuned.recovery, cleave.recovery);

    const DuelTechniqueData& blue = *match.skill_data(0, "blue");
    EXPECT_DOUBLE_EQ(blue.cooldown, FighterFixture::veyl().get_technique("blue")->cooldown);
    EXPECT_DOUBLE_EQ(blue.windup, 0.0);  // an endless timing cut is a full cut, never negative
}

// Entries that do not fit are passed over without stopping the rest: the valid one for side 1
// still halves its cooldown from 0.9 to 0.45. A missing technique stays null, so tuning never
// creates one.
TEST(DuelV2TuningTest, KeysThatAreNotTunableOrMissingAreSkipped) {
    DuelV2MatchProbe match;  // the fixture's first fighter has no purple_chant
    TechniqueTuning half;
    half.cooldown = 50.0;
    match.technique_tuning[0]["heal"] = half;          // not a tunable key
    match.technique_tuning[0]["dismantle"] = half;     // the other side's key
    match.technique_tuning[0]["purple_chant"] = half;  // tunable, but the fighter lacks it
    match.technique_tuning[1]["dismantle"] = half;
    match.reset();
    EXPECT_DOUBLE_EQ(match.skill_data(0, "heal")->cooldown, 8.0);
    EXPECT_EQ(match.skill_data(0, "purple_chant"), nullptr);
    EXPECT_DOUBLE_EQ(match.skill_data(1, "dismantle")->cooldown, 0.45);
}

TEST(DuelV2TuningTest, AMatchThatSwitchesTuningOffAppliesNone) {
    class Untuned : public DuelV2MatchProbe {
      public:
        // Resets again here because a virtual call made while the base class is being constructed
        // would not reach the override below.
        Untuned() { reset(); }
        bool technique_tuning_enabled() const override { return false; }
    };
    Untuned match;
    match.configure_technique(1, "dismantle", "cooldown", 100.0);
    EXPECT_EQ(match.technique_tuning[1].count("dismantle"), 1u);  // kept for when tuning is on
    // The stored cut of 100 percent would have made this 0 had it been applied.
    EXPECT_DOUBLE_EQ(match.skill_data(1, "dismantle")->cooldown, 0.9);
}

// The reset is seen in the energy, which is full again, and in the position, which is back at the
// start. Damage 150 turns a power of 2.0 into 3.0.
TEST(DuelV2TuningTest, ConfiguringATechniqueResetsTheMatch) {
    DuelV2MatchProbe match;
    match.fighters[0].energy = 1.0;
    match.fighters[0].pos = Vec2{10.0, 10.0};
    match.configure_technique(0, "red", "damage", 150.0);
    EXPECT_DOUBLE_EQ(match.fighters[0].energy, match.fighters[0].max_energy);
    EXPECT_EQ(match.fighters[0].pos, (Vec2{850.0, 1900.0}));
    EXPECT_DOUBLE_EQ(match.skill_data(0, "red")->power, 3.0);

    match.technique_tuning = {};  // "restore defaults" empties the table and resets
    // Changing the table alone does nothing until a reset. The power then returns to 2.0 because
    // the copy is made anew from the definition.
    match.reset();
    EXPECT_DOUBLE_EQ(match.skill_data(0, "red")->power, 2.0);
}

}  // namespace
