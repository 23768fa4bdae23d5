/*
 * Checks how JSON files become fighter definitions and duel settings, and what is left when a file
 * or a field is bad. Most tests write a small file into a scratch folder, load it, then compare
 * the returned LoadStatus with the values that ended up in the object. Trouble with the file as a
 * whole gives one status code and leaves the object as it was. Trouble with a single field is
 * recorded as an issue under that field's path, while the fields around it still load. The class
 * defaults are pinned here too, because they fill whatever a file leaves out or gets wrong.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "data/CombatantDefinition.h"
#include "data/DataLoader.h"
#include "duel/v2/DuelV2Settings.h"
#include "support/RootOverride.h"
#include "support/TempFolder.h"

namespace {

using Code = LoadStatus::Code;
using Kind = LoadStatus::Issue::Kind;

TEST(DataLoaderTest, ResourcePathsResolveUnderTheRoot) {
    ScratchDir dir;
    // Relative paths resolve against this root while the override lives, so the test reads the
    // scratch folder and not the real data.
    const RootOverride root(dir.path().string());
    // The .json ending is added only where it is missing, so both spellings name the same file.
    EXPECT_EQ(DataLoader::resolve("data/duel/veyl"), (dir.path() / "data/duel/veyl.json").string());
    EXPECT_EQ(DataLoader::resolve("data/duel/veyl.json"), (dir.path() / "data/duel/veyl.json").string());
    // An absolute path skips the root but still gets its ending.
    EXPECT_EQ(DataLoader::resolve("/elsewhere/x"), "/elsewhere/x.json");

    dir.write("data/duel/someone.json", R"({"id": "someone", "display_name": "某人"})");
    CombatantDefinition definition;
    const LoadStatus status = DataLoader::load_definition("data/duel/someone", definition);
    EXPECT_TRUE(status.clean()) << status.describe();
    EXPECT_EQ(definition.id, "someone");
    EXPECT_DOUBLE_EQ(definition.radius, 60.0);  // left out, so the class default
}

TEST(DataLoaderTest, ColoursReadAsHexOrComponents) {
    // Hex 80 is 128, so the blue channel is 128/255; six digits carry no alpha, which becomes 1.
    EXPECT_EQ(TintColor::from_hex("#ff0080"), (TintColor{1.0, 0.0, 128.0 / 255.0, 1.0}));
    EXPECT_EQ(TintColor::from_hex("FF0080"), TintColor::from_hex("#ff0080"));
    // Five digits are one short, and g is not a hex digit: both give an empty optional rather than
    // some fallback colour.
    EXPECT_FALSE(TintColor::from_hex("ff008").has_value());
    EXPECT_FALSE(TintColor::from_hex("gg0080").has_value());
    EXPECT_EQ(TintColor::from_hex("8fd8ff")->to_hex(), "8fd8ff");
}

TEST(DataLoaderTest, AMissingFileKeepsTheDefaults) {
    ScratchDir dir;
    LoadStatus status;
    const CombatantDefinition definition =
        DataLoader::definition_or_default((dir.path() / "nobody").string(), &status);
    EXPECT_EQ(status.code, Code::MISSING_FILE);
    // The status names the resolved path, ending included, and not the path as it was asked for.
    EXPECT_EQ(status.file, (dir.path() / "nobody.json").string());
    EXPECT_FALSE(status.ok());
    EXPECT_DOUBLE_EQ(definition.max_health, 1000.0);
    EXPECT_DOUBLE_EQ(definition.radius, 60.0);
    EXPECT_TRUE(definition.techniques.empty());

    // A folder where the file should be is something that cannot be read.
    std::filesystem::create_directories(dir.path() / "folder.json");
    CombatantDefinition other;
    EXPECT_EQ(DataLoader::load_definition((dir.path() / "folder").string(), other).code, Code::UNREADABLE);
}

TEST(DataLoaderTest, MalformedFilesAreRefusedWhole) {
    ScratchDir dir;
    // In order: a string that never closes, an empty file, two valid JSON texts whose top level is
    // not an object, a trailing comma, and bytes that cannot occur in UTF-8.
    const char* broken[] = {"{\"id\": \"cut off", "",          "[1, 2, 3]", "\"just text\"",
                            "{\"a\": 1,}",        "\xff\xfe{}"};
    int index = 0;
    for (const char* text : broken) {
        const std::string file = dir.write("broken" + std::to_string(index++) + ".json", text);
        CombatantDefinition definition;
        // A marker set before the load: if the loader touched the definition before refusing the
        // file, this id would be gone.
        definition.id = "kept";
        const LoadStatus status = DataLoader::load_definition(file, definition);
        EXPECT_EQ(status.code, Code::MALFORMED) << text;
        EXPECT_EQ(status.file, file);
        EXPECT_EQ(definition.id, "kept") << text;
    }
}

// One file holds many faults at once, which shows that a bad field does not stop the reading of
// those after it. Issue paths use dots for nested keys and a zero-based index for list entries, as
// in techniques[0].windup.
TEST(DataLoaderTest, WrongTypesKeepTheirDefaultsAndAreNamed) {
    ScratchDir dir;
    const std::string file = dir.write("wrong.json", R"({
        "id": 7,
        "display_name": "错型",
        "max_health": "lots",
        "attack": 70,
        "radius": null,
        "color": "not a colour",
        "repair_uses_current_health": "yes",
        "passive_parameters": {"clearveil_discount": 0.3, "flag": true, "shapes": {"a": "rush"}, "weights": [1, 2]},
        "techniques": [
            {"id": "blue", "windup": "slow", "cooldown": 2.0, "combo_multipliers": []},
            42,
            {"class": "Mystery", "id": "odd"}
        ]
    })");
    CombatantDefinition definition;
    const LoadStatus status = DataLoader::load_definition(file, definition);

    EXPECT_EQ(status.code, Code::FIELD_ERRORS) << status.describe();
    EXPECT_TRUE(status.has_issue("id", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("max_health", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("radius", Kind::WRONG_TYPE));
    // A string is an accepted type for a colour, yet one that does not parse as hex is still
    // reported as WRONG_TYPE.
    EXPECT_TRUE(status.has_issue("color", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("repair_uses_current_health", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("passive_parameters.flag", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("techniques[0].windup", Kind::WRONG_TYPE));
    // An empty list has the right type but nothing in it to use, hence INVALID_VALUE; the default
    // list of a single 1.0 stays.
    EXPECT_TRUE(status.has_issue("techniques[0].combo_multipliers", Kind::INVALID_VALUE));
    EXPECT_TRUE(status.has_issue("techniques[1]", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("techniques[2].class", Kind::INVALID_VALUE));

    // What could be read was read; everything else kept its default.
    EXPECT_EQ(definition.id, "");
    EXPECT_EQ(definition.display_name, "错型");
    EXPECT_DOUBLE_EQ(definition.max_health, 1000.0);
    EXPECT_DOUBLE_EQ(definition.attack, 70.0);
    EXPECT_DOUBLE_EQ(definition.radius, 60.0);
    EXPECT_EQ(definition.color, TintColor{});
    EXPECT_FALSE(definition.repair_uses_current_health);
    EXPECT_DOUBLE_EQ(definition.passive("clearveil_discount"), 0.3);
    // A passive entry that was refused reads as 0.0, so a caller of passive() cannot tell it from
    // a real zero.
    EXPECT_DOUBLE_EQ(definition.passive("flag"), 0.0);
    EXPECT_EQ(definition.passive_parameters.table_entry("shapes", "a"), "rush");
    EXPECT_EQ(definition.passive_parameters.list("weights"), (std::vector<double>{1, 2}));
    // Of the three entries only the first survives. The number 42 and the unknown class are
    // dropped outright, whereas blue loses just its bad fields and keeps its cooldown of 2.0.
    ASSERT_EQ(definition.techniques.size(), 1u);
    const DuelTechniqueData* blue = definition.get_technique("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_DOUBLE_EQ(blue->windup, 0.0);
    EXPECT_DOUBLE_EQ(blue->cooldown, 2.0);
    EXPECT_EQ(blue->combo_multipliers, (std::vector<double>{1.0}));
}

TEST(DataLoaderTest, OutOfRangeValuesAreClampedAndUnknownFieldsNoted) {
    ScratchDir dir;
    const std::string file = dir.write("range.json", R"({
        "id": "ranged",
        "radius": 0,
        "energy_regen": -3,
        "repair_health_ratio": 0.9,
        "max_health": -100,
        "spelling_mistake": 1,
        "techniques": [
            {"class": "DuelDomainData", "id": "domain", "cooldown": 500, "tick_interval": 0,
             "break_damage_ratio": 2, "heal_ratio": -1, "windupp": 0.2}
        ]
    })");
    CombatantDefinition definition;
    const LoadStatus status = DataLoader::load_definition(file, definition);
    // Unknown fields are notes; clamped numbers would change the fight, so a
    // fighter file with any is in error, though the clamped values stand.
    EXPECT_EQ(status.code, Code::FIELD_ERRORS) << status.describe();
    EXPECT_FALSE(status.clean());
    // A number outside its range is moved to the nearest limit and reported; a field with an
    // unknown name is only reported.
    EXPECT_TRUE(status.has_issue("radius", Kind::OUT_OF_RANGE));
    EXPECT_TRUE(status.has_issue("spelling_mistake", Kind::UNKNOWN_FIELD));
    EXPECT_TRUE(status.has_issue("techniques[0].windupp", Kind::UNKNOWN_FIELD));
    // Each value lands on the limit it overshot: radius 0 rises to 1, a repair ratio of 0.9 falls
    // to 0.5, and a maximum health of -100 rises to 1.
    EXPECT_DOUBLE_EQ(definition.radius, 1.0);
    EXPECT_DOUBLE_EQ(definition.energy_regen, 0.0);
    EXPECT_DOUBLE_EQ(definition.repair_health_ratio, 0.5);
    EXPECT_DOUBLE_EQ(definition.max_health, 1.0);
    // The class entry in the file makes this technique a DuelDomainData, which is what this lookup
    // returns.
    const DuelDomainData* domain = definition.get_domain_technique();
    ASSERT_NE(domain, nullptr);
    EXPECT_DOUBLE_EQ(domain->cooldown, 120.0);
    // A tick interval of zero is raised to 0.01, so the time between ticks stays above zero.
    EXPECT_DOUBLE_EQ(domain->tick_interval, 0.01);
    EXPECT_DOUBLE_EQ(domain->break_damage_ratio, 1.0);
    EXPECT_DOUBLE_EQ(domain->heal_ratio, 0.0);
}

TEST(DataLoaderTest, TechniqueListsSkipEmptySlotsAndResolveDuplicatesToTheFirst) {
    ScratchDir dir;
    const std::string file = dir.write("list.json", R"({
        "id": "listed",
        "techniques": [null, {"id": "red", "power": 2}, {"id": "red", "power": 9}, {"id": "punch"}],
        "color": [0.5, 0.25, 1.0]
    })");
    CombatantDefinition definition;
    const LoadStatus status = DataLoader::load_definition(file, definition);
    EXPECT_TRUE(status.clean()) << status.describe();
    // Nothing is dropped or merged on loading: the null and both red entries keep their places,
    // and the status stays clean.
    ASSERT_EQ(definition.techniques.size(), 4u);
    EXPECT_EQ(definition.techniques[0], nullptr);
    ASSERT_NE(definition.get_technique("red"), nullptr);
    // The lookup has to step over the null in slot 0, then stops at the first red, with power 2
    // and not 9.
    EXPECT_DOUBLE_EQ(definition.get_technique("red")->power, 2.0);
    EXPECT_EQ(definition.get_technique("heal"), nullptr);
    EXPECT_EQ(definition.get_technique(""), nullptr);
    // red exists but is plain technique data, so asking for it as a domain gives null.
    EXPECT_EQ(definition.get_domain_technique("red"), nullptr);
    EXPECT_EQ(definition.color, (TintColor{0.5, 0.25, 1.0, 1.0}));

    // Copies keep the empty slot and clone the rest.
    const CombatantDefinition copy = definition;
    ASSERT_EQ(copy.techniques.size(), 4u);
    EXPECT_EQ(copy.techniques[0], nullptr);
    // Different pointers show that the copy owns its own techniques, so a change to one definition
    // does not reach the other.
    EXPECT_NE(copy.get_technique("red"), definition.get_technique("red"));
}

// Changing a default changes every fighter file that leaves the field out, so a deliberate change
// has to be made here as well.
TEST(DataLoaderTest, TheClassDefaultsOfADefinition) {
    const CombatantDefinition definition;
    EXPECT_DOUBLE_EQ(definition.max_health, 1000.0);
    EXPECT_DOUBLE_EQ(definition.attack, 50.0);
    EXPECT_DOUBLE_EQ(definition.defense, 0.0);
    EXPECT_DOUBLE_EQ(definition.max_energy, 100.0);
    EXPECT_DOUBLE_EQ(definition.speed, 280.0);
    EXPECT_DOUBLE_EQ(definition.radius, 60.0);
    EXPECT_DOUBLE_EQ(definition.energy_regen, 4.0);
    EXPECT_DOUBLE_EQ(definition.repair_health_ratio, 0.08);
    EXPECT_EQ(definition.physical_adaptation_category, "blunt");
    // The whole map is compared, so a sixth entry in values() fails this too; radius and
    // energy_regen are not part of it.
    EXPECT_EQ(definition.values(), (std::map<std::string, double>{{"max_health", 1000.0},
                                                                  {"attack", 50.0},
                                                                  {"defense", 0.0},
                                                                  {"max_energy", 100.0},
                                                                  {"speed", 280.0}}));
    const DuelTechniqueData technique;
    EXPECT_DOUBLE_EQ(technique.power, 1.0);
    EXPECT_DOUBLE_EQ(technique.cooldown, 0.8);
    EXPECT_DOUBLE_EQ(technique.cast_range, 1500.0);
    EXPECT_DOUBLE_EQ(technique.heal_ratio, 0.02);
    EXPECT_DOUBLE_EQ(technique.healing_damage_multiplier, 0.6);
    EXPECT_EQ(technique.hit_sound, "user_punch");
    EXPECT_EQ(technique.combo_multipliers, (std::vector<double>{1.0}));
    const DuelDomainData domain;
    EXPECT_DOUBLE_EQ(domain.tick_interval, 0.08);
    EXPECT_DOUBLE_EQ(domain.close_tick_damage, 12.0);
    EXPECT_DOUBLE_EQ(domain.far_tick_damage, 9.0);
    EXPECT_DOUBLE_EQ(domain.broken_burnout, 6.0);
}

TEST(DataLoaderTest, BrokenSettingsKeepTheirDefaults) {
    ScratchDir dir;
    const std::string file = dir.write("v2_settings.json", R"({
        "arena": [300, "tall"],
        "dash_speed": 0,
        "infinity_outer": 100,
        "infinity_inner": 150,
        "adaptation_seconds": [5, 4],
        "world_learn_seconds": [0, 1, 2],
        "evasion_window": 9
    })");
    DuelV2Settings settings;
    const LoadStatus status = settings.load(file);
    EXPECT_EQ(status.code, Code::FIELD_ERRORS) << status.describe();
    EXPECT_TRUE(status.has_issue("arena", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("infinity_inner", Kind::INVALID_VALUE));
    EXPECT_TRUE(status.has_issue("adaptation_seconds", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("dash_speed", Kind::OUT_OF_RANGE));
    // One bad element rejects the pair: the valid 300 is not kept either.
    EXPECT_EQ(settings.arena, (Vec2{2400, 3200}));
    EXPECT_DOUBLE_EQ(settings.dash_speed, 1.0);  // never a zero to divide by
    // An outer distance of 100 would lie inside the inner one of 150. The issue is filed under
    // infinity_inner, and the two end up in order again, 600 outside 150.
    EXPECT_DOUBLE_EQ(settings.infinity_outer, 600.0);
    EXPECT_DOUBLE_EQ(settings.infinity_inner, 150.0);
    // Two numbers cannot fill a triple, so the whole default stays, with no mix of old and new
    // values.
    EXPECT_EQ(settings.adaptation_seconds, (std::array<double, 3>{12, 10, 8}));
    // A triple of the right length is clamped element by element: only the 0 moves, to 0.01.
    EXPECT_EQ(settings.world_learn_seconds, (std::array<double, 3>{0.01, 1, 2}));
    EXPECT_DOUBLE_EQ(settings.evasion_window, 0.5);

    DuelV2Settings untouched;
    EXPECT_EQ(untouched.load((dir.path() / "absent").string()).code, Code::MISSING_FILE);
    EXPECT_DOUBLE_EQ(untouched.dash_speed, 3250.0);
}

TEST(DataLoaderTest, SettingsTriplesFollowTheDifficulty) {
    const DuelV2Settings settings;
    EXPECT_DOUBLE_EQ(settings.adaptation_seconds_for(0), 12.0);
    EXPECT_DOUBLE_EQ(settings.adaptation_seconds_for(1), 10.0);
    EXPECT_DOUBLE_EQ(settings.adaptation_seconds_for(2), 8.0);
    // Index 3 is a case of its own: clamping it to the last entry would give 8.0 instead of 10.0.
    EXPECT_DOUBLE_EQ(settings.adaptation_seconds_for(3), 10.0);  // custom uses the middle
    EXPECT_DOUBLE_EQ(settings.world_learn_seconds_for(3), 2.2);
    EXPECT_DOUBLE_EQ(settings.world_learn_seconds_for(-4), 3.0);
    // Other indexes outside the triple do not share that rule: 9 gives 1.5, not the middle value
    // of 2.2.
    EXPECT_DOUBLE_EQ(settings.world_learn_seconds_for(9), 1.5);
}

}  // namespace
