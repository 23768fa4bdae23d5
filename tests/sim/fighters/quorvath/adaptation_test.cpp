/*
 * Checks the layered resistance a combatant builds against categories of attack that keep hitting
 * it. A hit goes in through observe with its category, game time and damage, and adds a layer when
 * the damage is positive, the category's interval has passed and the cap is not yet reached. The
 * reduction, the counters and the summary text are then read from those layers. Static lookups
 * turn an attack key into a category, or into a bypass, through the attacker's techniques. The
 * caller supplies the time, so the order and spacing of hits are exact and no clock is involved.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/CombatantDefinition.h"
#include "data/DataLoader.h"
#include "duel/QuorvathAdaptation.h"

namespace {

// Serves both as the gap between hits in the test that strikes at every sub-step and as the
// tolerance of its timing checks.
constexpr double STEP = 1.0 / 120.0;

// Sets just the named numbers. A name left out stays absent, which is how a test reaches the
// default for it.
PassiveParameters parameters(std::initializer_list<std::pair<const char*, double>> numbers) {
    PassiveParameters result;
    for (const auto& [name, value] : numbers) {
        result.set_number(name, value);
    }
    return result;
}

// Observes the category once every `gap` seconds of game time, `count` times.
void hit_repeatedly(QuorvathAdaptation& adaptation, const std::string& category, int count, double gap) {
    // The times start again from 0 on each call, so use it for a category that has not been hit at
    // a later time; otherwise the first hits would fall inside its interval.
    for (int i = 0; i < count; ++i) {
        adaptation.observe(category, i * gap, 10.0);
    }
}

TEST(AdaptationTest, ACategoryThatKeepsHittingRisesLayerByLayerToTheCap) {
    QuorvathAdaptation adaptation;
    // Four early layers of 0.2 reach 0.8, then four late layers of 0.025 reach 0.9. The hits come
    // exactly 1.5 apart, so a gap equal to the interval has to count.
    const std::vector<double> expected = {0.2, 0.4, 0.6, 0.8, 0.825, 0.85, 0.875, 0.9};
    EXPECT_EQ(adaptation.reduction("blue"), 0.0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(adaptation.observe("blue", 1.5 * i, 30.0)) << "layer " << i + 1;
        EXPECT_NEAR(adaptation.reduction("blue"), expected[i], 1e-12) << "layer " << i + 1;
    }
    // At the cap a ninth hit, however late, adds nothing.
    EXPECT_FALSE(adaptation.observe("blue", 100.0, 30.0));
    EXPECT_EQ(adaptation.layers_of("blue"), 8);
    // Turns count layers gained, not hits: nine hits were observed and eight of them turned the
    // wheel.
    EXPECT_EQ(adaptation.turns(), 8);
    EXPECT_NEAR(adaptation.reduction("blue"), 0.9, 1e-12);
}

TEST(AdaptationTest, LayersOfOneCategoryAreAtLeastAnIntervalApart) {
    QuorvathAdaptation close;
    EXPECT_TRUE(close.observe("red", 10.0, 5.0));
    // The gap is 1.49, just short of the default interval of 1.5.
    EXPECT_FALSE(close.observe("red", 11.49, 5.0));
    EXPECT_EQ(close.layers_of("red"), 1);
    EXPECT_DOUBLE_EQ(close.last_exposure().at("red"), 10.0);  // a refused hit does not restart the wait

    QuorvathAdaptation apart;
    EXPECT_TRUE(apart.observe("red", 10.0, 5.0));
    EXPECT_TRUE(apart.observe("red", 11.5, 5.0));
    EXPECT_EQ(apart.layers_of("red"), 2);
}

TEST(AdaptationTest, HitsEverySubStepGainALayerPerInterval) {
    QuorvathAdaptation adaptation;
    double now = 0.0;
    std::vector<double> gained_at;
    // Layers are due near 0, 1.5, 3 and 4.5 seconds, and the loop stops before a fifth at 6. If a
    // refused hit restarted the wait, hits this dense would gain the first layer and no other.
    while (now < 4.6) {
        if (adaptation.observe("slash", now, 1.0)) {
            gained_at.push_back(now);
        }
        now += STEP;
    }
    ASSERT_EQ(gained_at.size(), 4u);
    for (std::size_t i = 0; i < gained_at.size(); ++i) {
        // Summing the step rounds a little, so a layer may come one step after its exact time.
        EXPECT_NEAR(gained_at[i], 1.5 * i, STEP) << "layer " << i + 1;
    }
}

TEST(AdaptationTest, CategoriesAdaptIndependently) {
    QuorvathAdaptation adaptation;
    EXPECT_TRUE(adaptation.observe("blue", 3.0, 10.0));
    // The same moment counts for both, because the wait is kept per category. Turns add up over
    // the categories.
    EXPECT_TRUE(adaptation.observe("red", 3.0, 10.0));
    EXPECT_EQ(adaptation.layers_of("blue"), 1);
    EXPECT_EQ(adaptation.layers_of("red"), 1);
    EXPECT_EQ(adaptation.reduction("purple"), 0.0);
    EXPECT_EQ(adaptation.turns(), 2);
    EXPECT_EQ(adaptation.last_category(), "red");
}

TEST(AdaptationTest, NothingIsLearnedWithoutACategoryOrDamage) {
    QuorvathAdaptation adaptation;
    EXPECT_FALSE(adaptation.observe("blue", 0.0, 0.0));
    EXPECT_FALSE(adaptation.observe("blue", 0.0, -5.0));
    // Comparisons with NaN are false, so a check that merely refuses amounts of zero or less would
    // let this one through.
    EXPECT_FALSE(adaptation.observe("blue", 0.0, std::nan("")));
    EXPECT_FALSE(adaptation.observe("", 0.0, 50.0));
    EXPECT_EQ(adaptation.turns(), 0);
    EXPECT_TRUE(adaptation.layers().empty());
    // Refused hits leave no exposure behind, so the first real hit counts at once.
    EXPECT_TRUE(adaptation.observe("blue", 0.5, 1.0));
}

TEST(AdaptationTest, MissingParametersTakeTheirDefaults) {
    const QuorvathAdaptation empty;
    // Defaults apply name by name: giving the cap leaves the other values at theirs.
    const QuorvathAdaptation partial(parameters({{"resistance_cap", 0.5}}));
    EXPECT_DOUBLE_EQ(empty.early_stacks(), 4.0);
    EXPECT_DOUBLE_EQ(empty.per_stack(), 0.2);
    EXPECT_DOUBLE_EQ(empty.late_per_stack(), 0.025);
    EXPECT_DOUBLE_EQ(empty.cap(), 0.9);
    EXPECT_DOUBLE_EQ(empty.interval(), 1.5);
    EXPECT_DOUBLE_EQ(partial.cap(), 0.5);
    EXPECT_DOUBLE_EQ(partial.per_stack(), 0.2);
    EXPECT_DOUBLE_EQ(partial.interval(), 1.5);
}

TEST(AdaptationTest, ParametersShapeTheCurveAndTheInterval) {
    // Two early layers give 0.6 and the third adds a late 0.1. The fourth still counts, because
    // 0.7 is below the cap, and is cut to 0.75. After that even a hit spaced a full interval away
    // is refused.
    QuorvathAdaptation adaptation(parameters({{"resistance_early_stacks", 2},
                                              {"resistance_per_stack", 0.3},
                                              {"resistance_late_per_stack", 0.1},
                                              {"resistance_cap", 0.75},
                                              {"adaptation_interval", 0.5}}));
    EXPECT_TRUE(adaptation.observe("fire", 0.0, 1.0));
    EXPECT_FALSE(adaptation.observe("fire", 0.4, 1.0));
    EXPECT_TRUE(adaptation.observe("fire", 0.5, 1.0));
    EXPECT_NEAR(adaptation.reduction("fire"), 0.6, 1e-12);
    EXPECT_TRUE(adaptation.observe("fire", 1.0, 1.0));
    EXPECT_NEAR(adaptation.reduction("fire"), 0.7, 1e-12);
    EXPECT_TRUE(adaptation.observe("fire", 1.5, 1.0));
    EXPECT_NEAR(adaptation.reduction("fire"), 0.75, 1e-12);  // 0.8 capped
    EXPECT_FALSE(adaptation.observe("fire", 2.0, 1.0));
}

TEST(AdaptationTest, UnusableParametersNeverTurnHitsIntoHeals) {
    const double nan = std::nan("");
    // Two layers of 0.6 would already make 1.2. A reduction above 1 would turn the remaining share
    // of the damage negative.
    QuorvathAdaptation high_cap(parameters({{"resistance_cap", 3.0}, {"resistance_per_stack", 0.6}}));
    hit_repeatedly(high_cap, "blue", 10, 2.0);
    EXPECT_LE(high_cap.reduction("blue"), 1.0);

    // A negative step would lower the reduction below 0 and make hits stronger, so the result
    // stays at 0.
    QuorvathAdaptation negative(parameters({{"resistance_per_stack", -0.5}}));
    hit_repeatedly(negative, "blue", 3, 2.0);
    EXPECT_EQ(negative.reduction("blue"), 0.0);

    // A negative count of early layers means every layer is a late one.
    QuorvathAdaptation no_early(parameters({{"resistance_early_stacks", -3}}));
    hit_repeatedly(no_early, "blue", 3, 2.0);
    // Three late layers of 0.025 make 0.075.
    EXPECT_NEAR(no_early.reduction("blue"), 0.075, 1e-12);

    // NaN is handled like a missing value and gives way to the default.
    const QuorvathAdaptation unusable(parameters({{"resistance_cap", nan}, {"adaptation_interval", nan}}));
    EXPECT_DOUBLE_EQ(unusable.cap(), 0.9);
    EXPECT_DOUBLE_EQ(unusable.interval(), 1.5);
}

TEST(AdaptationTest, SummaryNamesTheLatestCategory) {
    QuorvathAdaptation adaptation;
    EXPECT_EQ(adaptation.summary(), "法轮待适应");
    adaptation.observe("red", 0.0, 1.0);
    adaptation.observe("blue", 0.0, 1.0);
    adaptation.observe("blue", 1.5, 1.0);
    // Blue was hit last and has two layers of 20%. The whole percentage is written without
    // decimals, while 82.5% below keeps its one.
    EXPECT_EQ(adaptation.summary(), "苍 2层 · 减伤40%");

    hit_repeatedly(adaptation, "slash", 5, 1.5);
    EXPECT_EQ(adaptation.summary(), "斩击 5层 · 减伤82.5%");

    // A category without a caption is shown under its own key.
    adaptation.observe("quorvath", 0.0, 1.0);
    EXPECT_EQ(adaptation.summary(), "quorvath 1层 · 减伤20%");
    // A caller may name a category that has no caption; one that has keeps it.
    EXPECT_EQ(adaptation.summary("奎尔瓦"), "奎尔瓦 1层 · 减伤20%");
    adaptation.observe("fire", 0.0, 1.0);
    EXPECT_EQ(adaptation.summary("奎尔瓦"), "火焰 1层 · 减伤20%");
}

TEST(AdaptationTest, CaptionsOfTheKnownCategories) {
    // The last pair shows the fallback: void has no other text and comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> captions = {
        {"blue", "苍"},    {"red", "赫"},    {"slash", "斩击"}, {"fire", "火焰"},
        {"blunt", "拳脚"}, {"purple", "茈"}, {"pull", "牵引"},  {"void", "void"}};
    for (const auto& [category, caption] : captions) {
        EXPECT_EQ(QuorvathAdaptation::label(category), caption);
    }
}

// The attacker's techniques are chosen to tell the lookups apart: one whose key differs from its
// category, one that bypasses, and one with no category at all. Physical attacks have a category
// of their own on the attacker.
class AttackCategoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        attacker.physical_adaptation_category = "slash";
        add("blue", "blue", false);
        add("super", "fire", false);
        add("domain", "slash", true);
        // With an empty category the key itself has to become the category, so red stays red.
        add("red", "", false);
    }

    void add(const std::string& key, const std::string& category, bool bypass) {
        DuelTechniqueData technique;
        technique.id = key;
        technique.adaptation_category = category;
        technique.bypass_adaptation = bypass;
        attacker.add_technique(technique);
    }

    CombatantDefinition attacker;
};

TEST_F(AttackCategoryTest, KeysMapToCategories) {
    // Several keys lead to one technique: fire, burn and unlimited all take the category of super.
    // Keys with no technique, such as quorvath and purple, stand for themselves.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"body", "slash"},   {"punch", "slash"}, {"black_flash", "slash"}, {"wall", "slash"},
        {"blue", "blue"},    {"fire", "fire"},   {"burn", "fire"},         {"unlimited", "fire"},
        {"shrine", "slash"}, {"red", "red"},     {"quorvath", "quorvath"}, {"purple", "purple"}};
    for (const auto& [key, category] : cases) {
        EXPECT_EQ(QuorvathAdaptation::category_for(attacker, key), category) << key;
    }
}

TEST_F(AttackCategoryTest, OnlyTechniquesMarkedSoBypass) {
    EXPECT_TRUE(QuorvathAdaptation::bypasses(attacker, "domain"));
    // Shrine has no technique under that key; it takes the mark from the domain technique. A key
    // that finds no technique does not bypass.
    EXPECT_TRUE(QuorvathAdaptation::bypasses(attacker, "shrine"));
    EXPECT_FALSE(QuorvathAdaptation::bypasses(attacker, "blue"));
    EXPECT_FALSE(QuorvathAdaptation::bypasses(attacker, "quorvath"));
    EXPECT_EQ(QuorvathAdaptation::attack_data(attacker, "quorvath"), nullptr);
    ASSERT_NE(QuorvathAdaptation::attack_data(attacker, "fire"), nullptr);
    EXPECT_EQ(QuorvathAdaptation::attack_data(attacker, "fire")->id, "super");
}

TEST(AdaptationTest, TheSummonsDataGivesTheDocumentedCurve) {
    LoadStatus status;
    const CombatantDefinition summon = DataLoader::definition_or_default("data/duel/quorvath", &status);
    // The load must be checked before the curve, or default values could pass for those of the
    // data file.
    ASSERT_TRUE(status.ok()) << status.describe();
    QuorvathAdaptation adaptation(summon.passive_parameters);
    // Nine hits at the interval give eight layers, since the ninth meets the cap.
    hit_repeatedly(adaptation, "blue", 9, 1.5);
    EXPECT_EQ(adaptation.layers_of("blue"), 8);
    EXPECT_NEAR(adaptation.reduction("blue"), 0.9, 1e-12);
}

}  // namespace
