// The training catalogue: which skills and scales each route node's enemy
// fights with, the hidden opponent, and the checks that keep an enemy file
// that could never end its attacks, or lacks its pool's skills, out of play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChineseText.h"
#include "support/RootOverride.h"
#include "support/TempFolder.h"
#include "training/TrainingCatalog.h"
#include "training/TrainingEnemyIds.h"
#include "training/TrainingShape.h"

namespace {

using Skills = std::vector<std::string>;

// Floor comes before the node's place on it, and both are plain ints, so a swap would compile:
// battle("mulrow", T::elite, 1, 4) is floor 1, node 4.
TrainingNode battle(const char* enemy, TrainingTier tier, int floor, int node) {
    return TrainingNode{TrainingNodeKind::battle, enemy, tier, floor, node};
}

}  // namespace

TEST(TrainingCatalogTest, EachNodeDrawsItsEnemysPool) {
    using T = TrainingTier;
    // One route node and what its encounter must hold. The skills are compared as a vector, so
    // their order counts as well as their presence; health and damage are multipliers, not points.
    struct Case {
        TrainingNode node;
        Skills skills;
        double health;
        double damage;
    };
    // The rows show what a pool depends on. A normal verdis has wood_ball at node 1 but root_spike
    // at node 2. An elite mulrow gains the domain between floors 1 and 2, while an elite tormac on
    // floor 2 still has none. Health goes up by 1.15 for an elite and 1.5 for a boss, and the boss
    // rows alone raise damage.
    const std::vector<Case> cases{
        {battle("verdis", T::normal, 0, 1), {"wood_ball"}, 1.0, 1.0},
        {battle("verdis", T::normal, 0, 2), {"root_spike"}, 1.0, 1.0},
        {battle("gorlith", T::normal, 0, 0), {"curse_bolt"}, 1.0, 1.0},
        {battle("gorlith", T::elite, 0, 2), {"curse_bolt", "curse_rush", "curse_burst"}, 1.15, 1.0},
        {battle("mulrow", T::elite, 1, 4), {"water_jet", "whirlpool", "fish_swarm"}, 1.15, 1.0},
        {battle("mulrow", T::elite, 2, 4), {"water_jet", "whirlpool", "fish_swarm", "domain"}, 1.15, 1.0},
        {battle("vesk", T::elite, 2, 2), {"stretch", "morph_rush", "remnant", "domain"}, 1.15, 1.0},
        {battle("tormac", T::elite, 2, 2), {"fire_barrage", "ground_fire", "flame_burst"}, 1.15, 1.0},
        {battle("verdis", T::boss, 0, 6),
         {"root_spike", "wood_ball", "root_bind", "curse_guard", "root_bloom"},
         1.5,
         1.15},
        {battle("vesk", T::boss, 1, 6), {"stretch", "morph_rush", "remnant", "domain"}, 1.5, 1.15},
        {battle("tormac", T::boss, 2, 6),
         {"fire_barrage", "ground_fire", "flame_burst", "meteor", "domain"},
         1.5,
         1.15},
        {battle("morrak", T::hidden, 2, 7),
         {"dismantle", "cleave", "amplification", "domain", "super", "world"},
         1.0,
         1.0},
    };
    for (const Case& c : cases) {
        const std::optional<TrainingEncounter> encounter = TrainingCatalog::encounter(c.node);
        // The encounter is dereferenced from here on, so a missing one has to end the test instead
        // of merely being noted.
        ASSERT_TRUE(encounter) << c.node.enemy_id;
        // The checks below carry on after a failure, so each message names its node in full; enemy
        // and tier alone would not tell the two elite mulrow rows apart.
        const std::string name = c.node.enemy_id + " " + std::string(training_tier_word(c.node.tier)) +
                                 " floor " + std::to_string(c.node.floor) + " node " +
                                 std::to_string(c.node.node);
        EXPECT_EQ(encounter->allowed_skills, c.skills) << name;
        EXPECT_DOUBLE_EQ(encounter->health_scale, c.health) << name;
        EXPECT_DOUBLE_EQ(encounter->damage_scale, c.damage) << name;
        // Energy has no column in the table because it stays at 1.0 in each row, boss and hidden
        // included.
        EXPECT_DOUBLE_EQ(encounter->energy_scale, 1.0) << name;
        EXPECT_EQ(encounter->enemy, c.node.enemy_id) << name;
        EXPECT_EQ(encounter->rank, c.node.tier) << name;
        EXPECT_EQ(encounter->node, c.node) << name;
    }
}

TEST(TrainingCatalogTest, TheHiddenOpponentIsTheSecondFixedFighter) {
    const std::optional<TrainingEncounter> encounter =
        TrainingCatalog::encounter(battle("morrak", TrainingTier::hidden, 2, 7));
    ASSERT_TRUE(encounter);
    // The route knows this opponent as morrak, while the definition behind it has an id of its
    // own. The two are not interchangeable: the next test expects duel_morrak to be refused as a
    // node's enemy.
    EXPECT_EQ(encounter->definition.id, "duel_morrak");
    // The hidden pool lists "domain", so the definition must really have one to open.
    EXPECT_NE(encounter->definition.get_domain_technique(), nullptr);
}

TEST(TrainingCatalogTest, AnEmptyNodeIsANormalFirstFloorFightAndAnUnknownEnemyNone) {
    // A default-built node still gives a fight. The fault cases further down rely on this: they
    // ask for TrainingNode{} to reach the gorlith file.
    const std::optional<TrainingEncounter> plain = TrainingCatalog::encounter(TrainingNode{});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->enemy, "gorlith");
    EXPECT_EQ(plain->definition.id, "gorlith");
    EXPECT_EQ(plain->allowed_skills, Skills{"curse_bolt"});

    for (const char* id : {"nobody", "", "duel_morrak", "veyl"}) {
        // Both ways in must refuse the id, the one that builds an encounter and the one that only
        // looks up the definition.
        EXPECT_FALSE(TrainingCatalog::encounter(battle(id, TrainingTier::normal, 0, 0))) << id;
        EXPECT_FALSE(TrainingCatalog::get_definition(id)) << id;
    }
}

TEST(TrainingCatalogTest, ACallerMaySetTheSkillsAndScales) {
    TrainingEncounterOverrides overrides;
    // The repeated key is deliberate input: the list must come through as given, neither merged
    // nor checked against the boss's own pool.
    overrides.allowed_skills = Skills{"curse_rush", "curse_rush"};
    overrides.health_scale = 2.5;
    overrides.damage_scale = 0.5;
    const std::optional<TrainingEncounter> encounter =
        TrainingCatalog::encounter(battle("gorlith", TrainingTier::boss, 0, 6), overrides);
    ASSERT_TRUE(encounter);
    EXPECT_EQ(encounter->allowed_skills, (Skills{"curse_rush", "curse_rush"}));
    // An override replaces the tier's scale and is not multiplied with it. For this boss 2.5 stays
    // 2.5, where stacking on 1.5 would give 3.75.
    EXPECT_DOUBLE_EQ(encounter->health_scale, 2.5);
    EXPECT_DOUBLE_EQ(encounter->damage_scale, 0.5);
}

TEST(TrainingCatalogTest, ShippedEnemiesLoadCleanWithAShapeForEverySkill) {
    for (std::string_view id : TrainingEnemyIds::CURSES) {
        CombatantDefinition definition;
        // load_enemy is used here instead of get_definition because its status can describe what
        // is wrong with a file.
        const LoadStatus status = TrainingCatalog::load_enemy(id, definition);
        EXPECT_TRUE(status.clean()) << status.describe();
        EXPECT_TRUE(has_chinese(definition.display_name)) << id;
        ASSERT_NE(definition.get_technique("punch"), nullptr) << id << " punches on contact";
        for (const auto& technique : definition.techniques) {
            ASSERT_NE(technique, nullptr) << id;
            EXPECT_TRUE(has_chinese(technique->display_name)) << id << " " << technique->id;
            EXPECT_FALSE(technique->description.empty()) << id << " " << technique->id;
            // These two need no entry in the shapes table. The sound file in the fault test
            // likewise has a punch without a shape and still loads.
            if (technique->id == "punch" || technique->id == "domain") {
                continue;
            }
            // Having an entry is not enough: its word must also name a shape the rules know.
            EXPECT_TRUE(
                training_shape_named(definition.passive_parameters.table_entry("shapes", technique->id)))
                << id << " " << technique->id << " has no shape";
        }
    }
}

TEST(TrainingCatalogTest, TheShippedEnemiesUseAllElevenShapes) {
    // Words are gathered over all the curses together, since no single one has to cover every
    // shape. Repeats do no harm because the list is only searched.
    std::vector<std::string> used;
    for (std::string_view id : TrainingEnemyIds::CURSES) {
        const std::optional<CombatantDefinition> definition = TrainingCatalog::get_definition(id);
        ASSERT_TRUE(definition) << id;
        for (const auto& [key, word] : definition->passive_parameters.table("shapes")) {
            used.push_back(word);
        }
    }
    // The check walks the table of shape words instead of a written-out count, so a newly added
    // word fails here until some enemy uses it.
    for (const auto& entry : TRAINING_SHAPE_WORDS.entries) {
        EXPECT_NE(std::find(used.begin(), used.end(), entry.word), used.end()) << entry.word;
    }
}

TEST(TrainingCatalogTest, AnEnemyFileThatCouldNotFightIsNoEnemy) {
    // A gorlith of the shipped shape, with one fault put in by each case.
    const auto file = [](const std::string& shapes, const std::string& rush_numbers, const std::string& id) {
        // rush_numbers is pasted straight after the id of curse_rush, so it has to begin with its
        // own comma. The shapes text goes between the braces and therefore has none at either end.
        return R"({"id":")" + id + R"(","display_name":"测","passive_parameters":{"shapes":{)" + shapes +
               R"(}},"techniques":[{"id":"punch"},{"id":"curse_bolt","projectile_speed":900,"cast_range":900},)"
               R"({"id":"curse_burst","projectile_speed":900,"cast_range":900},{"id":"curse_rush")" +
               rush_numbers + "}]}";
    };
    // These three keys are the whole elite gorlith pool. Leaving one out makes a pool skill
    // without a shape; adding a fourth makes a shape without a technique.
    const std::string good_shapes = R"("curse_bolt":"projectile","curse_rush":"rush","curse_burst":"burst")";
    const std::string good_rush = R"(,"projectile_speed":900,"cast_range":700)";
    struct Case {
        const char* name;
        std::string text;
        const char* field;  // null: the file is fine
    };
    // Each faulty row changes one argument of the sound one. The sound row must pass, which shows
    // that the others fail by their fault and not by the skeleton they share.
    const std::vector<Case> cases{
        {"sound", file(good_shapes, good_rush, "gorlith"), nullptr},
        {"a rush that never moves", file(good_shapes, R"(,"projectile_speed":0,"cast_range":700)", "gorlith"),
         "passive_parameters.shapes.curse_rush"},
        {"a rush with no reach", file(good_shapes, R"(,"projectile_speed":900,"cast_range":0)", "gorlith"),
         "passive_parameters.shapes.curse_rush"},
        {"a shape no rule knows",
         file(R"("curse_bolt":"spiral","curse_rush":"rush","curse_burst":"burst")", good_rush, "gorlith"),
         "passive_parameters.shapes.curse_bolt"},
        {"a pool skill without a shape",
         file(R"("curse_bolt":"projectile","curse_rush":"rush")", good_rush, "gorlith"),
         "passive_parameters.shapes.curse_burst"},
        {"a shape for a skill it lacks",
         file(good_shapes + R"(,"curse_nova":"circle")", good_rush, "gorlith"),
         "passive_parameters.shapes.curse_nova"},
        {"another enemy's id", file(good_shapes, good_rush, "verdis"), "id"},
    };
    for (const Case& c : cases) {
        // Every case gets its own folder and root, so no file carries over from the row before.
        // The override is declared after the folder and so ends before it.
        TempFolder root;
        // The file name stays gorlith.json even when the id inside says verdis; that mismatch is
        // what the last row tests.
        root.write("data/training/enemies/gorlith.json", c.text);
        RootOverride here(root.path().string());
        CombatantDefinition definition;
        const LoadStatus status = TrainingCatalog::load_enemy("gorlith", definition);
        if (c.field == nullptr) {
            EXPECT_TRUE(status.ok()) << c.name << ": " << status.describe();
            EXPECT_TRUE(TrainingCatalog::get_definition("gorlith")) << c.name;
            continue;
        }
        EXPECT_FALSE(status.ok()) << c.name;
        // A bare failure would not do, since some other fault could cause it. The status has to
        // name the very field the row spoiled.
        EXPECT_NE(status.find(c.field), nullptr) << c.name << ": " << status.describe();
        EXPECT_FALSE(TrainingCatalog::get_definition("gorlith")) << c.name;
        // The default node leads to the gorlith, so this request runs into the same spoiled file.
        EXPECT_FALSE(TrainingCatalog::encounter(TrainingNode{})) << c.name;
    }
}

TEST(TrainingCatalogTest, AMissingEnemyFileIsNoEnemy) {
    // Nothing is written to this root, so the enemy's id is a known one and only its file is
    // absent.
    TempFolder root;
    RootOverride here(root.path().string());
    EXPECT_FALSE(TrainingCatalog::get_definition("tormac"));
    EXPECT_FALSE(TrainingCatalog::encounter(battle("tormac", TrainingTier::boss, 2, 6)));
}
