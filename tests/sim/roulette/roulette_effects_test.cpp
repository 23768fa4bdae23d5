/*
 * Checks how a build becomes a starting state, how a single effect changes that state, and how an
 * entry decides whether it may land. Each effect is tested for validity and then applied, and an
 * entry is eligible only if its own fields, the history and its effects all allow it. Applying an
 * entry runs its effects in order and then leaves its id in the history, which later eligibility
 * checks read. Two parameterized suites hold the case tables, one for attribute arithmetic and one
 * for the reasons an entry is refused.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "roulette/RollEffect.h"
#include "roulette/RouletteEntry.h"
#include "sorcerer/SorcererBuild.h"
#include "sorcerer/SorcererState.h"

namespace {

using Op = RollEffect::Operation;

RollEffect attribute_effect(Op operation, const std::string& attribute, double value) {
    RollEffect effect;
    effect.operation = operation;
    effect.attribute = attribute;
    effect.value = value;
    return effect;
}

// Leaves the technique, domain and background unset, so an operation that needs one of them starts
// out invalid until the test fills it in.
RollEffect effect_of(Op operation) {
    RollEffect effect;
    effect.operation = operation;
    return effect;
}

// The optional technique has to be given a value before its id can be assigned. Passing an empty
// id gives an effect whose technique is present but still not valid.
RollEffect technique_effect(Op operation, const std::string& id) {
    RollEffect effect;
    effect.operation = operation;
    effect.technique = TechniqueData{};
    effect.technique->id = id;
    return effect;
}

BackgroundData background(const std::string& id, std::vector<std::string> passives) {
    BackgroundData data;
    data.id = id;
    data.passive_ids = std::move(passives);
    return data;
}

// Only attack is changed from the AttributeSet defaults. Setting the build's optional attributes
// is what makes the state take its numbers from the build.
SorcererBuild build_with_attack(double attack) {
    AttributeSet attributes;
    attributes.attack = attack;
    SorcererBuild build;
    build.attributes = attributes;
    return build;
}

// Effects are optional slots, so a test can append an empty one to an entry later. Without effects
// the entry keeps an empty list.
RouletteEntry entry_with(const std::string& id, std::vector<std::optional<RollEffect>> effects = {}) {
    RouletteEntry entry;
    entry.id = id;
    entry.effects = std::move(effects);
    return entry;
}

TEST(RouletteStateTest, BuildWithoutAttributesStartsFromTheDefaults) {
    // The attributes are left unset on purpose. The state must then fill in all five names itself,
    // since effects are valid only for attributes it already knows.
    SorcererBuild build;
    build.sorcerer_name = "无名";
    const SorcererState state(build);
    EXPECT_EQ(state.sorcerer_name, "无名");
    const std::map<std::string, double> expected = {
        {"max_health", 1000}, {"attack", 50}, {"defense", 0}, {"max_energy", 100}, {"speed", 280}};
    EXPECT_EQ(state.attributes, expected);
    EXPECT_EQ(state.domain_id, "");
    EXPECT_TRUE(state.history.empty());
}

TEST(RouletteStateTest, BuildListsTechniquesAndPassivesOnceAndSkipsEmptySlots) {
    SorcererBuild build = build_with_attack(77);
    build.domain = DomainData{};
    build.domain->id = "quiet_vault";
    // The repeated "punch" must be dropped and the first occurrence keeps its place, giving punch
    // then blue.
    for (const char* id : {"punch", "blue", "punch"}) {
        TechniqueData technique;
        technique.id = id;
        build.techniques.emplace_back(technique);
    }
    build.techniques.emplace_back(std::nullopt);
    build.backgrounds.emplace_back(background("academy", {"steady_breath", "focus"}));
    build.backgrounds.emplace_back(std::nullopt);
    // Shares "focus" with the background before it, so only "lineage" is new here. Passives are
    // merged across backgrounds in order of first appearance.
    build.backgrounds.emplace_back(background("old_house", {"focus", "lineage"}));
    build.backgrounds.emplace_back(background("academy", {"late"}));

    const SorcererState state(build);
    EXPECT_DOUBLE_EQ(state.attributes.at("attack"), 77);
    EXPECT_EQ(state.domain_id, "quiet_vault");
    EXPECT_EQ(state.technique_ids, (std::vector<std::string>{"punch", "blue"}));
    EXPECT_EQ(state.background_ids, (std::vector<std::string>{"academy", "old_house"}));
    // A background seen again still brings passives it did not bring before.
    EXPECT_EQ(state.passive_ids, (std::vector<std::string>{"steady_breath", "focus", "lineage", "late"}));
}

// The expected value is the result after one application to a default state. The name becomes part
// of the test name, so it must be unique within the table and use only letters, digits and
// underscores.
struct AttributeCase {
    const char* name;
    Op operation;
    const char* attribute;
    double value;
    double expected;
};

class RouletteAttributeTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(RouletteAttributeTest, ResultsNeverGoBelowZero) {
    const AttributeCase& c = GetParam();
    SorcererState state;
    const RollEffect effect = attribute_effect(c.operation, c.attribute, c.value);
    // Stops the case here if the effect is refused, so a wrong result below can only come from the
    // arithmetic and not from an invalid row.
    ASSERT_TRUE(effect.valid_for(state));
    EXPECT_TRUE(effect.apply_to(state));
    EXPECT_DOUBLE_EQ(state.attributes.at(c.attribute), c.expected);
}

// Rows are worked out from the default attributes. Speed 280 times 1.5 is 420, while max_health
// 1000 minus 2000 would be -1000 and is held at 0. Changing a default in the state means updating
// the rows that build on it.
INSTANTIATE_TEST_SUITE_P(
    Operations, RouletteAttributeTest,
    ::testing::Values(AttributeCase{"set", Op::SET_ATTRIBUTE, "defense", 12, 12},
                      AttributeCase{"set_negative", Op::SET_ATTRIBUTE, "attack", -5, 0},
                      AttributeCase{"add", Op::ADD_ATTRIBUTE, "max_health", 250, 1250},
                      AttributeCase{"add_below_zero", Op::ADD_ATTRIBUTE, "max_health", -2000, 0},
                      AttributeCase{"multiply", Op::MULTIPLY_ATTRIBUTE, "speed", 1.5, 420},
                      AttributeCase{"multiply_negative", Op::MULTIPLY_ATTRIBUTE, "max_energy", -2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouletteEffectTest, AttributeEffectsNeedAKnownAttributeAndAFiniteValue) {
    SorcererState state;
    // Neither infinity nor NaN is accepted as an operand, and one of them is tried with set and
    // the other with multiply.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(attribute_effect(Op::ADD_ATTRIBUTE, "luck", 1).valid_for(state));
    EXPECT_FALSE(attribute_effect(Op::SET_ATTRIBUTE, "attack", inf).valid_for(state));
    EXPECT_FALSE(attribute_effect(Op::MULTIPLY_ATTRIBUTE, "attack", std::nan("")).valid_for(state));

    // Applying an invalid effect anyway changes nothing.
    const SorcererState before = state;
    EXPECT_FALSE(attribute_effect(Op::ADD_ATTRIBUTE, "luck", 1).apply_to(state));
    EXPECT_FALSE(attribute_effect(Op::SET_ATTRIBUTE, "attack", inf).apply_to(state));
    EXPECT_EQ(state.attributes, before.attributes);
}

TEST(RouletteEffectTest, HugeAdditionsStayFinite) {
    SorcererState state;
    // The first addition of 50 plus the largest double rounds back to the largest double. The
    // second would overflow to infinity, so the result has to be limited to a finite number.
    // Infinity left in the state would turn into NaN when multiplied by 0.
    const double huge = std::numeric_limits<double>::max();
    const RollEffect add = attribute_effect(Op::ADD_ATTRIBUTE, "attack", huge);
    add.apply_to(state);
    add.apply_to(state);
    EXPECT_TRUE(std::isfinite(state.attributes.at("attack")));
    // A later multiply by 0 gives 0, not NaN.
    attribute_effect(Op::MULTIPLY_ATTRIBUTE, "attack", 0).apply_to(state);
    EXPECT_EQ(state.attributes.at("attack"), 0.0);
}

TEST(RouletteEffectTest, ReferenceEffectsNeedANonEmptyId) {
    SorcererState state;
    EXPECT_FALSE(effect_of(Op::GRANT_TECHNIQUE).valid_for(state));
    EXPECT_FALSE(technique_effect(Op::REPLACE_TECHNIQUES, "").valid_for(state));
    EXPECT_TRUE(technique_effect(Op::GRANT_TECHNIQUE, "blue").valid_for(state));

    // Walks one effect through three stages: no domain, a domain without an id, and a domain with
    // an id. Only the last is valid and can change the state.
    RollEffect domain = effect_of(Op::SET_DOMAIN);
    EXPECT_FALSE(domain.valid_for(state));
    domain.domain = DomainData{};
    EXPECT_FALSE(domain.valid_for(state));
    domain.domain->id = "quiet_vault";
    EXPECT_TRUE(domain.apply_to(state));
    EXPECT_EQ(state.domain_id, "quiet_vault");

    RollEffect add_background = effect_of(Op::ADD_BACKGROUND);
    EXPECT_FALSE(add_background.valid_for(state));
    // The same passive is listed twice inside one background, so this checks that duplicates are
    // dropped within a background as well as between backgrounds.
    add_background.background = background("old_house", {"focus", "focus"});
    EXPECT_TRUE(add_background.apply_to(state));
    EXPECT_EQ(state.background_ids, (std::vector<std::string>{"old_house"}));
    EXPECT_EQ(state.passive_ids, (std::vector<std::string>{"focus"}));
}

TEST(RouletteEffectTest, ReplaceThenGrantOfTheSameTechniqueLeavesOneId) {
    SorcererState state;
    state.technique_ids = {"punch", "blue"};
    // Granting a technique that is already held changes neither the list nor its order.
    technique_effect(Op::GRANT_TECHNIQUE, "blue").apply_to(state);
    EXPECT_EQ(state.technique_ids, (std::vector<std::string>{"punch", "blue"}));
    // Replacing discards both earlier techniques and leaves just the new id, so the grant that
    // follows finds it already present and adds nothing.
    technique_effect(Op::REPLACE_TECHNIQUES, "dismantle").apply_to(state);
    technique_effect(Op::GRANT_TECHNIQUE, "dismantle").apply_to(state);
    EXPECT_EQ(state.technique_ids, (std::vector<std::string>{"dismantle"}));
}

// Each case breaks one condition of an otherwise eligible entry. The function gets both the entry
// and the state because some reasons lie in the history. It is a plain function pointer, so the
// lambdas in the table cannot capture anything.
struct EligibilityCase {
    const char* name;
    void (*spoil)(RouletteEntry& entry, SorcererState& state);
};

class RouletteEligibilityTest : public ::testing::TestWithParam<EligibilityCase> {};

TEST_P(RouletteEligibilityTest, IneligibleEntriesNeitherApplyNorRecord) {
    RouletteEntry entry = entry_with("edge", {attribute_effect(Op::ADD_ATTRIBUTE, "attack", 5)});
    SorcererState state;
    // Proves the entry could land before it is spoiled, so the refusal below is caused by the
    // case's change alone.
    ASSERT_TRUE(entry.eligible(state));
    GetParam().spoil(entry, state);
    // The snapshot must come after the spoil step, since several cases write to the history
    // themselves and would otherwise look like a change made by apply_to.
    const SorcererState before = state;

    EXPECT_FALSE(entry.eligible(state));
    EXPECT_FALSE(entry.apply_to(state));
    EXPECT_EQ(state.attributes, before.attributes);
    EXPECT_EQ(state.history, before.history);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RouletteEligibilityTest,
    ::testing::Values(
        EligibilityCase{"disabled", [](RouletteEntry& e, SorcererState&) { e.enabled = false; }},
        EligibilityCase{"empty_id", [](RouletteEntry& e, SorcererState&) { e.id.clear(); }},
        EligibilityCase{"zero_weight", [](RouletteEntry& e, SorcererState&) { e.weight = 0; }},
        EligibilityCase{"negative_weight", [](RouletteEntry& e, SorcererState&) { e.weight = -1; }},
        EligibilityCase{
            "infinite_weight",
            [](RouletteEntry& e, SorcererState&) { e.weight = std::numeric_limits<double>::infinity(); }},
        EligibilityCase{"nan_weight", [](RouletteEntry& e, SorcererState&) { e.weight = std::nan(""); }},
        EligibilityCase{"already_received",
                        [](RouletteEntry& e, SorcererState& s) {
                            // Both lines are needed: an entry that may not repeat can still land
                            // the first time, and a repeatable one may land again with its id in
                            // the history.
                            e.repeatable = false;
                            s.history = {"edge"};
                        }},
        EligibilityCase{"requirement_missing",
                        [](RouletteEntry& e, SorcererState& s) {
                            // One of the two requirements is met, which shows that all of them
                            // must be in the history.
                            e.required_history = {"vigor", "blue"};
                            s.history = {"vigor"};
                        }},
        EligibilityCase{"excluded_received",
                        [](RouletteEntry& e, SorcererState& s) {
                            // A single excluded id is enough to block the entry, wherever it
                            // stands in the history.
                            e.excluded_history = {"old_house"};
                            s.history = {"vigor", "old_house"};
                        }},
        EligibilityCase{"empty_effect_slot",
                        [](RouletteEntry& e, SorcererState&) { e.effects.emplace_back(std::nullopt); }},
        EligibilityCase{"invalid_effect",
                        [](RouletteEntry& e, SorcererState&) {
                            // The bad effect comes after a valid one that adds 5 to attack. The
                            // unchanged attributes show that effects are checked before the first
                            // is applied, so an entry never lands in part.
                            e.effects.push_back(technique_effect(Op::GRANT_TECHNIQUE, ""));
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouletteEntryTest, ApplyingRunsEveryEffectInOrderAndRecordsTheEntry) {
    // The order matters to the result: setting 10 and then multiplying by 3 gives 30, while the
    // reverse would turn 50 into 150 and then end at 10.
    RouletteEntry entry = entry_with("single_path", {technique_effect(Op::REPLACE_TECHNIQUES, "dismantle"),
                                                     attribute_effect(Op::SET_ATTRIBUTE, "attack", 10),
                                                     attribute_effect(Op::MULTIPLY_ATTRIBUTE, "attack", 3)});
    entry.required_history = {"vigor"};
    SorcererState state;
    state.history = {"vigor"};
    state.technique_ids = {"punch"};

    ASSERT_TRUE(entry.apply_to(state));
    EXPECT_DOUBLE_EQ(state.attributes.at("attack"), 30);  // set before multiplied
    EXPECT_EQ(state.technique_ids, (std::vector<std::string>{"dismantle"}));
    EXPECT_EQ(state.history, (std::vector<std::string>{"vigor", "single_path"}));

    // A repeatable entry is listed in the history every time it lands.
    ASSERT_TRUE(entry.apply_to(state));
    EXPECT_EQ(state.history, (std::vector<std::string>{"vigor", "single_path", "single_path"}));
}

}  // namespace
