/*
 * Covers the path from JSON on disk to a usable pool. Most tests write small files into a scratch
 * folder and load them, checking both the returned status and what is left in the pool, which is
 * empty after a refused load. Single-entry loads check how fields are parsed and how mistakes are
 * reported by field path. The last tests load the sample data through relative paths and spin it
 * over many seeds to confirm that the rules between its entries hold.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/Rng.h"
#include "roulette/RouletteFiles.h"
#include "roulette/RoulettePool.h"
#include "sorcerer/SorcererState.h"
#include "support/TempFolder.h"

namespace {

// The id is pasted into the JSON without escaping, so it must not contain quotes or backslashes.
// The weight is written by std::to_string with six decimals, so 1 becomes 1.000000.
std::string entry_file(const std::string& id, double weight = 1) {
    return R"({"class": "RouletteEntry", "id": ")" + id + R"(", "weight": )" + std::to_string(weight) +
           R"(, "effects": [{"operation": "ADD_ATTRIBUTE", "attribute": "attack", "value": 2}]})";
}

// Only joins the path and creates nothing, which lets a test ask for a folder that does not exist.
std::string folder_in(const ScratchDir& dir, const std::string& name) {
    return (dir.path() / name).string();
}

TEST(RouletteFolderTest, LoadsEntryFilesInSortedNameOrder) {
    ScratchDir dir;
    // Files are written out of name order, and the ids differ from the file names, so the expected
    // order can only come from sorting. The text file and the nested folder must both be skipped,
    // leaving three entries.
    dir.write("wheel/b_second.json", entry_file("beta"));
    dir.write("wheel/a_first.json", entry_file("alpha"));
    dir.write("wheel/c_third.json", entry_file("gamma"));
    dir.write("wheel/notes.txt", "not data");
    dir.write("wheel/nested/d.json", entry_file("delta"));

    RoulettePool pool;
    ASSERT_EQ(pool.load_directory(folder_in(dir, "wheel")), RouletteStatus::OK);
    ASSERT_EQ(pool.entries.size(), 3u);
    EXPECT_EQ(pool.entries[0].id, "alpha");
    EXPECT_EQ(pool.entries[1].id, "beta");
    EXPECT_EQ(pool.entries[2].id, "gamma");
    EXPECT_EQ(pool.entries[0].effects.size(), 1u);
}

TEST(RouletteFolderTest, AMissingFolderIsReportedAndEmptiesThePool) {
    ScratchDir dir;
    dir.write("ok/a.json", entry_file("alpha"));
    dir.write("plain_file.json", entry_file("alpha"));
    RoulettePool pool;
    // Fills the pool first, so that finding it empty after the failed load below means something.
    ASSERT_EQ(pool.load_directory(folder_in(dir, "ok")), RouletteStatus::OK);

    EXPECT_EQ(pool.load_directory(folder_in(dir, "nowhere")), RouletteStatus::FOLDER_MISSING);
    EXPECT_TRUE(pool.entries.empty());
    // A path to a regular file gets the same status as a missing one, even though the file holds a
    // valid entry.
    EXPECT_EQ(pool.load_directory(folder_in(dir, "plain_file.json")), RouletteStatus::FOLDER_MISSING);
}

// Describes one file placed beside a valid a.json. The name is used in the test name, so it is
// limited to letters, digits and underscores.
struct BadFolderCase {
    const char* name;
    const char* file;
    const char* text;
};

class RouletteBadFolderTest : public ::testing::TestWithParam<BadFolderCase> {};

TEST_P(RouletteBadFolderTest, RefusesTheWholeFolder) {
    ScratchDir dir;
    dir.write("wheel/a.json", entry_file("alpha"));
    dir.write(std::string("wheel/") + GetParam().file, GetParam().text);
    RoulettePool pool;
    // An entry is put in by hand so the final check shows that a refused load clears earlier
    // contents, besides keeping the valid "alpha" out.
    pool.entries.push_back(RouletteEntry{});
    EXPECT_EQ(pool.load_directory(folder_in(dir, "wheel")), RouletteStatus::INVALID_DATA);
    EXPECT_TRUE(pool.entries.empty());
}

// The repeated id clashes with the "alpha" in a.json, so that case is bad only in combination. The
// last row is well-formed JSON, but its top level is an array and not an object.
INSTANTIATE_TEST_SUITE_P(
    Files, RouletteBadFolderTest,
    ::testing::Values(BadFolderCase{"repeated_id", "b.json", R"({"class": "RouletteEntry", "id": "alpha"})"},
                      BadFolderCase{"empty_id", "b.json",
                                    R"({"class": "RouletteEntry", "display_name": "无名"})"},
                      BadFolderCase{"other_class", "b.json", R"({"class": "WheelData", "id": "beta"})"},
                      BadFolderCase{"no_class", "b.json", R"({"id": "beta", "max_health": 900})"},
                      BadFolderCase{"not_json", "b.json", "id = beta"},
                      BadFolderCase{"not_an_object", "b.json", R"(["RouletteEntry"])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouletteFolderTest, TheFightersFolderIsNotARouletteFolder) {
    RoulettePool pool;
    // INVALID_DATA, as opposed to FOLDER_MISSING, means the folder was found and its contents were
    // refused.
    EXPECT_EQ(pool.load_directory("data/duel"), RouletteStatus::INVALID_DATA);
    EXPECT_TRUE(pool.entries.empty());
}

TEST(RouletteFolderTest, FieldsReadFromAFile) {
    ScratchDir dir;
    // Operations may be given by name or by number, and 5 must read as SET_DOMAIN, so reordering
    // the enum would change the meaning of such files. The null effect is accepted without an
    // issue and kept as an empty slot, so the domain effect stays at index 2.
    const std::string path = dir.write("entry.json", R"({
        "class": "RouletteEntry", "id": "gift", "display_name": "馈赠", "color": "#ff0000",
        "enabled": false, "weight": 2.5, "repeatable": false,
        "required_history": ["a"], "excluded_history": ["b", "c"],
        "effects": [
            {"operation": "GRANT_TECHNIQUE", "technique": {"id": "blue", "power": 1.2}},
            null,
            {"operation": 5, "domain": {"id": "quiet_vault", "amplitude": 2, "effect_scene": "fx/vault"}}
        ]})");
    RouletteEntry entry;
    const LoadStatus status = RouletteFiles::load_entry(path, entry);
    ASSERT_TRUE(status.clean()) << status.describe();
    EXPECT_EQ(entry.id, "gift");
    // The file writes the color with a leading # and the expected value omits it, and both forms
    // must give the same color.
    EXPECT_EQ(entry.color, *TintColor::from_hex("ff0000"));
    EXPECT_FALSE(entry.enabled);
    EXPECT_DOUBLE_EQ(entry.weight, 2.5);
    EXPECT_FALSE(entry.repeatable);
    EXPECT_EQ(entry.excluded_history, (std::vector<std::string>{"b", "c"}));
    ASSERT_EQ(entry.effects.size(), 3u);
    EXPECT_EQ(entry.effects[0]->operation, RollEffect::Operation::GRANT_TECHNIQUE);
    EXPECT_EQ(entry.effects[0]->technique->id, "blue");
    EXPECT_FALSE(entry.effects[1].has_value());
    EXPECT_EQ(entry.effects[2]->operation, RollEffect::Operation::SET_DOMAIN);
    EXPECT_EQ(entry.effects[2]->domain->effect_scene, "fx/vault");
}

TEST(RouletteFolderTest, DefaultsAndReportedMistakes) {
    ScratchDir dir;
    const std::string path = dir.write("entry.json", R"({
        "class": "RouletteEntry", "id": "odd", "weight": "heavy",
        "effects": [{"operation": "TELEPORT", "attribute": "luck", "value": 3}, 7]})");
    RouletteEntry entry;
    const LoadStatus status = RouletteFiles::load_entry(path, entry);
    EXPECT_EQ(status.code, LoadStatus::Code::FIELD_ERRORS);
    // A weight of the wrong type falls back to the default of 1.0, and the other fields are still
    // read.
    EXPECT_DOUBLE_EQ(entry.weight, 1.0);
    EXPECT_EQ(entry.color, *TintColor::from_hex("88d5ff"));
    // The bare 7 is not an object and is dropped, unlike null, which keeps its slot. The object
    // with the unknown operation remains, with its two mistakes reported under its index.
    ASSERT_EQ(entry.effects.size(), 1u);
    EXPECT_TRUE(status.has_issue("effects[0].operation", LoadStatus::Issue::Kind::INVALID_VALUE));
    EXPECT_TRUE(status.has_issue("effects[0].attribute", LoadStatus::Issue::Kind::INVALID_VALUE));
    // The misspelt attribute keeps the entry from ever landing.
    EXPECT_FALSE(entry.eligible(SorcererState{}));
}

TEST(RouletteShippedDataTest, SampleFilesLoadCleanly) {
    RoulettePool pool;
    ASSERT_EQ(pool.load_directory("data/roulette/entries"), RouletteStatus::OK);
    // A lower bound, so sample entries can be added without touching this test.
    EXPECT_GE(pool.entries.size(), 8u);
    const auto files = RouletteFiles::data_files(RouletteFiles::resolve_folder("data/roulette/entries"));
    ASSERT_TRUE(files.has_value());
    // Loads each file again on its own, because the folder load gives one status for everything
    // while this one can describe the field at fault.
    for (const auto& file : *files) {
        RouletteEntry entry;
        const LoadStatus status = RouletteFiles::load_entry(file.string(), entry);
        EXPECT_TRUE(status.clean()) << status.describe();
    }

    WheelData wheel;
    const LoadStatus wheel_status = RouletteFiles::load_wheel("data/roulette/wheels/starter", wheel);
    ASSERT_TRUE(wheel_status.clean()) << wheel_status.describe();
    RoulettePool from_wheel;
    EXPECT_EQ(from_wheel.configure(wheel), RouletteStatus::OK);
    EXPECT_EQ(from_wheel.entries.size(), wheel.entries.size());

    SorcererBuild build;
    const LoadStatus build_status = RouletteFiles::load_build("data/roulette/builds/apprentice", build);
    ASSERT_TRUE(build_status.clean()) << build_status.describe();
    EXPECT_FALSE(build.domain.has_value());
}

TEST(RouletteShippedDataTest, SpinningTheSampleBuildKeepsTheEntriesRules) {
    RoulettePool pool;
    ASSERT_EQ(pool.load_directory("data/roulette/entries"), RouletteStatus::OK);
    SorcererBuild build;
    ASSERT_TRUE(RouletteFiles::load_build("data/roulette/builds/apprentice", build).ok());

    for (uint64_t seed = 1; seed <= 25; ++seed) {
        // Each seed gets a new state from the shared build, so history from one run cannot affect
        // the next.
        SorcererState state(build);
        Rng rng(seed);
        for (int i = 0; i < 40; ++i) {
            pool.spin(state, rng);
        }
        // Gives the index of the first landing, or the history's size if the id is absent. If
        // "gift_red" landed at index 3 of 40 without "gift_blue", the comparison would be 40 < 3
        // and the test would fail as it should.
        const auto position = [&](const std::string& id) {
            return std::find(state.history.begin(), state.history.end(), id) - state.history.begin();
        };
        const std::set<std::string> seen(state.history.begin(), state.history.end());
        if (seen.count("gift_red")) {
            EXPECT_LT(position("gift_blue"), position("gift_red"));
        }
        // The two backgrounds exclude each other, so whichever lands first must keep the other out
        // for the rest of the run.
        EXPECT_FALSE(seen.count("old_house") && seen.count("wandering_self_taught"));
        EXPECT_LE(std::count(state.history.begin(), state.history.end(), "gift_blue"), 1);
        for (const auto& [name, value] : state.attributes) {
            EXPECT_GE(value, 0.0) << name;
        }
    }
}

}  // namespace
