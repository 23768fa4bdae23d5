// The arena's adjustments to the fighters it shares with the technique duel:
// what they replace, what they refuse to touch, and that the duel's own
// definitions stay as their files say.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "arena/ArenaMatch.h"
#include "arena/ArenaSharedFighters.h"
#include "data/DataLoader.h"
#include "fighters/FighterRoster.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// TESSARIL_ROOT_DIR is a macro that has to be defined outside this source. Only the last test
// reads ROOT, to reach the shipped adjustments and the fighters' own data files; the others build
// their input in memory or in a temporary folder.
const std::string ROOT = TESSARIL_ROOT_DIR;

// Parses a fresh object on each call, so a test can let apply change one copy and compare it with
// an untouched second one. Techniques are an array here, while the adjustments address them
// through an object keyed by technique id.
json definition() {
    return json::parse(R"({
        "id": "duel_veyl", "attack": 63, "max_health": 5200,
        "passive_parameters": {"clearveil_discount": 0.35, "other": 2},
        "techniques": [{"id": "punch", "power": 1.0, "cast_range": 225},
                       {"id": "infinity", "upkeep_per_second": 1.2}]
    })");
}

TEST(ArenaSharedFightersTest, AdjustmentsReplaceSingleFieldsAndNothingElse) {
    // Mixes valid changes with three that must be refused: replacing the fighter's id, replacing a
    // technique's id, and naming a technique the fighter does not have. The refused ones sit
    // beside valid fields, which shows that one bad entry does not discard its neighbours.
    const ArenaSharedFighters adjustments = ArenaSharedFighters::of(json::parse(R"({
        "duel_veyl": {"attack": 50, "id": "someone_else",
                      "passive_parameters": {"clearveil_discount": 0.2},
                      "techniques": {"infinity": {"upkeep_per_second": 4, "id": "punch"},
                                     "no_such_move": {"power": 9}}},
        "duel_morrak": {"attack": 1}
    })"));
    json veyl = definition();
    LoadStatus status;
    adjustments.apply(FighterRoster::VEYL_ID, veyl, &status);

    EXPECT_EQ(veyl["attack"], 50);
    EXPECT_EQ(veyl["max_health"], 5200) << "fields the file does not name stay";
    EXPECT_EQ(veyl["id"], "duel_veyl") << "every rule reads the id: it is never replaced";
    EXPECT_EQ(veyl["passive_parameters"]["clearveil_discount"], 0.2);
    EXPECT_EQ(veyl["passive_parameters"]["other"], 2);
    EXPECT_EQ(veyl["techniques"][1]["upkeep_per_second"], 4);
    // Had the nested id been accepted, two techniques would now answer to "punch" and lookups by
    // id would be ambiguous.
    EXPECT_EQ(veyl["techniques"][1]["id"], "infinity");
    // Compares the whole first technique, so a change written to the wrong array element is caught
    // whichever field it touched.
    EXPECT_EQ(veyl["techniques"][0], definition()["techniques"][0]);
    EXPECT_EQ(veyl["techniques"].size(), 2u) << "an adjustment adds no technique";
    EXPECT_TRUE(status.has_issue("duel_veyl.id", LoadStatus::Issue::Kind::INVALID_VALUE));
    EXPECT_TRUE(
        status.has_issue("duel_veyl.techniques.no_such_move", LoadStatus::Issue::Kind::INVALID_VALUE));

    json other = definition();
    // No status is passed: reporting is optional for the caller.
    adjustments.apply("kestrin", other);
    EXPECT_EQ(other, definition()) << "a fighter the file does not name is left alone";
}

TEST(ArenaSharedFightersTest, PartsOfTheWrongShapeChangeNothing) {
    LoadStatus status;
    const ArenaSharedFighters adjustments = ArenaSharedFighters::of(json::parse(R"({
        "duel_veyl": {"techniques": [1, 2], "passive_parameters": 3},
        "duel_morrak": 7
    })"),
                                                                    &status);
    // The number given for this fighter is rejected while the adjustments are being read, so the
    // issue is already in the status before any apply.
    EXPECT_FALSE(adjustments.adjusts(FighterRoster::MORRAK_ID));
    EXPECT_TRUE(status.has_issue("duel_morrak", LoadStatus::Issue::Kind::WRONG_TYPE));
    json veyl = definition();
    adjustments.apply(FighterRoster::VEYL_ID, veyl, &status);
    EXPECT_EQ(veyl, definition());
    EXPECT_FALSE(ArenaSharedFighters::of(json::array()).adjusts(FighterRoster::VEYL_ID));
}

TEST(ArenaSharedFightersTest, AMissingOrBrokenFileAdjustsNothing) {
    TempFolder folder;
    folder.write("broken.json", "{ not json");
    // The file is written as broken.json but named here without its extension, so reaching the
    // malformed text depends on load adding it. In both cases the failure shows up in the status,
    // and the object returned can still be applied as a no-op.
    for (const std::string& path : {(folder / "absent").string(), (folder / "broken").string()}) {
        LoadStatus status;
        const ArenaSharedFighters adjustments = ArenaSharedFighters::load(path, &status);
        EXPECT_FALSE(status.ok()) << path;
        json veyl = definition();
        adjustments.apply(FighterRoster::VEYL_ID, veyl);
        EXPECT_EQ(veyl, definition()) << path;
    }
}

TEST(ArenaSharedFightersTest, TheShippedFileNamesOnlyRealFieldsAndTheDuelKeepsItsOwnDefinitions) {
    LoadStatus status;
    const ArenaSharedFighters shipped =
        ArenaSharedFighters::load(ROOT + "/" + std::string(ArenaSharedFighters::RESOURCE), &status);
    // Stops here on failure, because adjustments that failed to load change nothing and the loop
    // below would then compare plain definitions.
    ASSERT_TRUE(status.clean()) << status.describe();
    const ArenaMatch::Definitions& arena = ArenaMatch::shipped_definitions();
    const ArenaMatch::Definitions& unadjusted = ArenaMatch::unadjusted_definitions();
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        json object;
        ASSERT_TRUE(DataLoader::read_object(ROOT + "/" + std::string(entry.data_path), object).ok());
        LoadStatus applied;
        // Rebuilds the expected arena fighter by hand, adjusting the raw JSON first and parsing it
        // second, so the comparison does not rest on the match's own table. A shipped entry naming
        // an unknown technique would leave an issue in applied.
        shipped.apply(entry.id, object, &applied);
        EXPECT_TRUE(applied.clean()) << entry.id << ": " << applied.describe();
        CombatantDefinition adjusted;
        DataLoader::read_definition(object, adjusted, applied);
        EXPECT_TRUE(applied.clean()) << entry.id << ": " << applied.describe();

        const CombatantDefinition& in_arena = *arena[static_cast<size_t>(entry.index)];
        EXPECT_EQ(in_arena.max_health, adjusted.max_health) << entry.id;
        EXPECT_EQ(in_arena.attack, adjusted.attack) << entry.id;
        const CombatantDefinition duel =
            DataLoader::definition_or_default(ROOT + "/" + std::string(entry.data_path));
        EXPECT_EQ(unadjusted[static_cast<size_t>(entry.index)]->max_health, duel.max_health) << entry.id;
        EXPECT_EQ(unadjusted[static_cast<size_t>(entry.index)]->attack, duel.attack) << entry.id;
        // A fighter without an entry must have the same health and attack in both modes, which
        // also catches an adjustment landing on the wrong roster index.
        if (!shipped.adjusts(entry.id)) {
            EXPECT_EQ(in_arena.max_health, duel.max_health) << entry.id;
            EXPECT_EQ(in_arena.attack, duel.attack) << entry.id;
        }
    }
}

}  // namespace
