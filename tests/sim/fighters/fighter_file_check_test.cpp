// Fighter files that would quietly take a fighter out of the fight: no id, no
// techniques its rules use, numbers far outside any sane range, another
// fighter's id. Each is reported by file and field, and the start check
// refuses to fight on it. Files that cannot be read say why.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/CombatantDefinition.h"
#include "data/DataCheck.h"
#include "data/DataLoader.h"
#include "fighters/FighterRequirements.h"
#include "fighters/FighterRoster.h"
#include "support/ForkedChild.h"
#include "support/RootOverride.h"
#include "support/TempFolder.h"

namespace {

using Code = LoadStatus::Code;
using Kind = LoadStatus::Issue::Kind;

// Fixed at build time, so shipped() reads the real data even in a test that has already put a
// RootOverride in place.
const std::string ROOT = TESSARIL_ROOT_DIR;

// Parses the file afresh on each call, so a test can break its copy without touching another case.
// The parse throws if the file cannot be opened, which fails the test before any check runs.
nlohmann::json shipped(const std::string& word) {
    std::ifstream in(ROOT + "/data/duel/" + word + ".json");
    return nlohmann::json::parse(in);
}

const RosterEntry& entry_of(std::string_view id) {
    const RosterEntry* entry = FighterRoster::find(id);
    EXPECT_NE(entry, nullptr) << id;
    return *entry;
}

}  // namespace

// One DataCheck gathers the status of each fighter in turn, so a single bad file is enough to fail
// the ready check after the loop.
TEST(FighterFileCheckTest, EveryShippedFighterMeetsItsRulesNeeds) {
    DataCheck check;
    for (const RosterEntry* entry : FighterRequirements::checked_fighters()) {
        CombatantDefinition definition;
        const LoadStatus status = FighterRequirements::load(*entry, definition);
        EXPECT_TRUE(status.clean()) << status.describe();
        EXPECT_EQ(definition.id, entry->id);
        check.add(status);
    }
    // Every roster fighter, the arena's as well as the technique duel's three.
    EXPECT_EQ(FighterRequirements::checked_fighters().size(), static_cast<size_t>(FighterRoster::COUNT));
    EXPECT_TRUE(check.ready());
    EXPECT_EQ(check.notice(), "");
}

// Each case takes a sound file and breaks one thing, or swaps the whole file, then loads it in the
// fighter's place and expects one named field, first in the status and then in what the player
// would be shown.
TEST(FighterFileCheckTest, FilesThatWouldQuietlyDisableAFighterAreFieldErrors) {
    struct Case {
        const char* name;
        std::string_view fighter;
        nlohmann::json file;
        // A fault within a list entry is named by position, as in techniques[1].power. Something
        // the fighter's rules ask for is named by technique id, as in techniques.blue, since a
        // missing technique has no position.
        const char* field;
        Kind kind;
    };
    const std::string_view veyl = FighterRoster::VEYL_ID;
    const std::string_view morrak = FighterRoster::MORRAK_ID;
    nlohmann::json huge_power = shipped("veyl");
    // 1e308 still fits in a double, so it survives dump() and parsing as a number and reaches the
    // range check. An infinity would be written out as null.
    huge_power["techniques"][1]["power"] = 1e308;
    nlohmann::json negative_power = shipped("morrak");
    negative_power["techniques"][3]["power"] = -1e308;
    nlohmann::json huge_health = shipped("veyl");
    huge_health["max_health"] = 1e300;
    nlohmann::json huge_attack = shipped("morrak");
    huge_attack["attack"] = 1e308;
    nlohmann::json no_blue = shipped("veyl");
    // On an array, erase takes an index; entry 1 of this file is blue.
    no_blue["techniques"].erase(1);
    nlohmann::json plain_domain = shipped("morrak");
    for (nlohmann::json& technique : plain_domain["techniques"]) {
        if (technique["id"] == "domain") {
            // Replaces the whole entry with just an id and a name. The domain can still be found,
            // so the expected fault is its class and not a missing techniques.domain.
            technique = {{"id", "domain"}, {"display_name", "伏魔御厨子"}};
        }
    }
    nlohmann::json no_drain = shipped("morrak");
    no_drain["passive_parameters"].erase("amplification_drain");
    nlohmann::json wild_discount = shipped("veyl");
    wild_discount["passive_parameters"]["clearveil_discount"] = 5.0;
    nlohmann::json nameless = shipped("veyl");
    nameless["techniques"][0].erase("id");
    // The fighters of one family each have a kit of their own.
    nlohmann::json no_hairpin = shipped("kestrin");
    // Searches by id, so the case does not depend on the order of the file. The renamed entry
    // stays in the list, yet the rules look for hairpin and must report that as missing.
    for (nlohmann::json& technique : no_hairpin["techniques"]) {
        if (technique["id"] == "hairpin") {
            technique["id"] = "hair_pin";
        }
    }
    nlohmann::json no_nail_cap = shipped("kestrin");
    no_nail_cap["passive_parameters"].erase("max_nails");
    nlohmann::json still_flow = shipped("brennik");
    // Zero is where a power or a discount is clamped to in the clamping test below, but for this
    // parameter it already lies outside the range.
    still_flow["passive_parameters"]["flow_attack_speed"] = 0.0;
    nlohmann::json two_tiers = shipped("jaxtel");
    // Braces holding plain numbers become the JSON array [60, 40]; only pairs that start with a
    // string would become an object.
    two_tiers["passive_parameters"]["preview_weights"] = {60, 40};
    nlohmann::json no_chances = shipped("jaxtel");
    no_chances["passive_parameters"].erase("preview_chances");
    nlohmann::json short_punches = shipped("jaxtel");
    for (nlohmann::json& technique : short_punches["techniques"]) {
        if (technique["id"] == "punch") {
            technique["combo_multipliers"] = {1.0, 1.2};
        }
    }
    nlohmann::json empty_chain = shipped("dovren");
    // Spelled out because empty braces would give null, not an empty list. The key is present, so
    // the expected kind is INVALID_VALUE.
    empty_chain["passive_parameters"]["combo_multipliers"] = nlohmann::json::array();
    // An absent id is MISSING_FIELD, while an empty one or another fighter's is INVALID_VALUE. The
    // other_fighter file is sound in itself and fails only because it sits in veyl's place.
    const Case cases[] = {
        {"empty", veyl, nlohmann::json::object(), "id", Kind::MISSING_FIELD},
        {"empty_id", morrak, {{"id", ""}}, "id", Kind::INVALID_VALUE},
        {"other_fighter", veyl, shipped("morrak"), "id", Kind::INVALID_VALUE},
        {"huge_power", veyl, huge_power, "techniques[1].power", Kind::OUT_OF_RANGE},
        {"negative_power", morrak, negative_power, "techniques[3].power", Kind::OUT_OF_RANGE},
        {"huge_health", veyl, huge_health, "max_health", Kind::OUT_OF_RANGE},
        {"huge_attack", morrak, huge_attack, "attack", Kind::OUT_OF_RANGE},
        {"no_blue", veyl, no_blue, "techniques.blue", Kind::MISSING_FIELD},
        {"plain_domain", morrak, plain_domain, "techniques.domain.class", Kind::INVALID_VALUE},
        {"no_drain", morrak, no_drain, "passive_parameters.amplification_drain", Kind::MISSING_FIELD},
        {"wild_discount", veyl, wild_discount, "passive_parameters.clearveil_discount", Kind::OUT_OF_RANGE},
        {"nameless", veyl, nameless, "techniques[0].id", Kind::MISSING_FIELD},
        {"no_hairpin", FighterRoster::KESTRIN_ID, no_hairpin, "techniques.hairpin", Kind::MISSING_FIELD},
        {"no_nail_cap", FighterRoster::KESTRIN_ID, no_nail_cap, "passive_parameters.max_nails",
         Kind::MISSING_FIELD},
        {"still_flow", FighterRoster::BRENNIK_ID, still_flow, "passive_parameters.flow_attack_speed",
         Kind::OUT_OF_RANGE},
        {"two_tiers", FighterRoster::JAXTEL_ID, two_tiers, "passive_parameters.preview_weights",
         Kind::INVALID_VALUE},
        {"no_chances", FighterRoster::JAXTEL_ID, no_chances, "passive_parameters.preview_chances",
         Kind::MISSING_FIELD},
        {"short_punches", FighterRoster::JAXTEL_ID, short_punches, "techniques.punch.combo_multipliers",
         Kind::INVALID_VALUE},
        {"empty_chain", FighterRoster::DOVREN_ID, empty_chain, "passive_parameters.combo_multipliers",
         Kind::INVALID_VALUE},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file from an earlier one can be picked up. It is
        // declared before the override and therefore outlives it.
        ScratchDir dir;
        const RootOverride root(dir.path().string());
        const RosterEntry& entry = entry_of(c.fighter);
        dir.write(std::string(entry.data_path) + ".json", c.file.dump());
        CombatantDefinition definition;
        const LoadStatus status = FighterRequirements::load(entry, definition);
        // An out-of-range number counts as an error even though loading carries on with a clamped
        // value.
        EXPECT_EQ(status.code, Code::FIELD_ERRORS) << c.name << "\n" << status.describe();
        EXPECT_TRUE(status.has_issue(c.field, c.kind)) << c.name << "\n" << status.describe();

        DataCheck check;
        check.add(status);
        EXPECT_FALSE(check.ready()) << c.name;
        const std::string file_name = std::filesystem::path(status.file).filename().string();
        // The exact match also settles which problem is shown when there are several: for the file
        // that is just {}, the id comes first.
        EXPECT_EQ(check.notice(), std::string(DataCheck::NOTICE_PREFIX) + file_name + " · " + c.field)
            << c.name;
        EXPECT_NE(check.report().find(c.field), std::string::npos) << c.name;
    }
}

TEST(FighterFileCheckTest, AnEmptyFileIsCheckedAgainstTheFighterItShouldHold) {
    ScratchDir dir;
    const RootOverride root(dir.path().string());
    dir.write("data/duel/morrak.json", "{}");
    CombatantDefinition morrak;
    // The file names no fighter, so the list of needs can only come from the roster entry. One
    // load must report all of them and not stop at the first.
    const LoadStatus empty = FighterRequirements::load(entry_of(FighterRoster::MORRAK_ID), morrak);
    EXPECT_TRUE(empty.has_issue("id", Kind::MISSING_FIELD));
    for (const char* key :
         {"punch", "dismantle", "cleave", "world", "world_finish", "super", "domain", "heal"}) {
        EXPECT_TRUE(empty.has_issue(std::string("techniques.") + key, Kind::MISSING_FIELD)) << key;
    }
    EXPECT_TRUE(empty.has_issue("passive_parameters.amplification_transition", Kind::MISSING_FIELD));
    EXPECT_EQ(empty.file, (dir.path() / "data/duel/morrak.json").string());

    // Outside the roster the loader still asks for the id.
    CombatantDefinition other;
    EXPECT_TRUE(DataLoader::load_definition(dir.write("loose.json", "{}"), other)
                    .has_issue("id", Kind::MISSING_FIELD));
}

TEST(FighterFileCheckTest, OutOfRangeNumbersAreClampedToSaneValues) {
    ScratchDir dir;
    const RootOverride root(dir.path().string());
    nlohmann::json file = shipped("veyl");
    file["techniques"][1]["power"] = 1e308;
    file["techniques"][2]["power"] = -1e308;
    file["speed"] = 1e9;
    // Below the range here; the wild_discount case above goes past the other end with 5.0.
    file["passive_parameters"]["clearveil_discount"] = -2.0;
    dir.write("data/duel/veyl.json", file.dump());
    CombatantDefinition definition;
    // The status is ignored on purpose: this test looks at the definition, which is filled in
    // despite the errors.
    FighterRequirements::load(entry_of(FighterRoster::VEYL_ID), definition);
    EXPECT_DOUBLE_EQ(definition.get_technique("blue")->power, 100.0);
    EXPECT_DOUBLE_EQ(definition.get_technique("red")->power, 0.0);
    EXPECT_DOUBLE_EQ(definition.speed, 10000.0);
    EXPECT_DOUBLE_EQ(definition.passive("clearveil_discount"), 0.0);
}

TEST(FighterFileCheckTest, NotesAloneStillStopTheStart) {
    LoadStatus noted;
    noted.file = "/data/duel/veyl.json";
    noted.add(Kind::UNKNOWN_FIELD, "windupp", "ignored");
    // An unknown field leaves the status ok, but ready() is stricter and turns false on it.
    ASSERT_TRUE(noted.ok());
    DataCheck check;
    check.add(LoadStatus{});
    EXPECT_TRUE(check.ready());
    check.add(noted);
    EXPECT_FALSE(check.ready());
    EXPECT_EQ(check.notice(), std::string(DataCheck::NOTICE_PREFIX) + "veyl.json · windupp");
}

TEST(FighterFileCheckTest, AFolderOrABlockedFileIsUnreadableNotMissing) {
    ScratchDir dir;
    // The loader adds .json to the path it is given, so the folder must bear that ending to be
    // found in the file's place.
    std::filesystem::create_directories(dir.path() / "folder.json");
    CombatantDefinition definition;
    const LoadStatus folder = DataLoader::load_definition((dir.path() / "folder").string(), definition);
    EXPECT_EQ(folder.code, Code::UNREADABLE);
    EXPECT_EQ(folder.message, "a folder, not a file");

    const LoadStatus absent = DataLoader::load_definition((dir.path() / "absent").string(), definition);
    EXPECT_EQ(absent.code, Code::MISSING_FILE);
    EXPECT_EQ(absent.message, "no such file");

    // Permissions do not hold back root, so the blocked read runs as nobody.
    const std::string blocked = dir.write("blocked.json", R"({"id": "someone"})");
    std::filesystem::permissions(blocked, std::filesystem::perms::none);
    int code = -1;
    // Giving up root cannot be undone, so it happens in a child process and the test runner keeps
    // its rights.
    const ForkedChild::End end = ForkedChild::run(
        [&] {
            // The group goes first, because after setuid the process may no longer change it. A
            // run that is not root skips both, as the file's permissions already hold it back.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(100);
            }
            CombatantDefinition other;
            const LoadStatus status = DataLoader::load_definition(blocked, other);
            // Exit code 0 means both code and message were right. Otherwise it is the status code
            // plus one, so that a status code of 0 still shows as a failure; the last check takes
            // the one off again, so an exit of 3 is reported as code 2.
            const bool right = status.code == Code::UNREADABLE && status.message == "permission denied";
            ::_exit(right ? 0 : 1 + static_cast<int>(status.code));
        },
        std::nullopt, &code);
    ASSERT_EQ(end, ForkedChild::End::EXITED);
    ASSERT_NE(code, 100) << "could not give up root";
    EXPECT_EQ(code, 0) << "reported as code " << code - 1;
}
