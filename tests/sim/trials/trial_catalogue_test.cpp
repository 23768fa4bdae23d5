/*
 * Checks the trial catalogue in two halves: the fixed table of trials and difficulty levels, and
 * the records file that keeps wins and best times. The table tests need no disk, while the others
 * use a fixture with a scratch folder and go through record() to write and records() to read back.
 * Several also open the result directly with SettingsStore, so that a mistake shared by the
 * catalogue's reader and writer would still show. Level 0 is stored under the bare trial id and
 * levels 1 to 3 under the id with a suffix such as @2. A file that cannot be fully read is moved
 * to a numbered copy before a new one is written, and it is put back if that write fails.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"
#include "support/TempFolder.h"
#include "trials/TrialCatalog.h"

namespace {

using Outcome = TrialSaveResult::Outcome;

// Reads the file without going through TrialCatalog. The check is an EXPECT because gtest's fatal
// ASSERT macros only work in functions returning void; after a failed read the caller still gets a
// store and carries on.
SettingsStore load_store(const std::filesystem::path& path) {
    SettingsStore store;
    EXPECT_EQ(store.load(path), ReadStatus::READ);
    return store;
}

// gtest builds a new fixture object for every test, so each one starts with its own folder and no
// records file.
class TrialFileTest : public ::testing::Test {
  protected:
    // The fault hook is static and would outlive the test that set it. Clearing it here also
    // covers a test that leaves early through a failed ASSERT, as TearDown still runs then.
    void TearDown() override { AtomicFile::set_fault_hook({}); }

    std::filesystem::path file() const { return _dir.path() / "trial_achievements.cfg"; }
    // The suffix is added to the whole file name, extension included, and the tests expect
    // numbering to start at 1.
    std::filesystem::path damaged(int n) const {
        return _dir.path() / ("trial_achievements.cfg.damaged." + std::to_string(n));
    }
    void write(const std::string& text) const { _dir.write("trial_achievements.cfg", text); }

    ScratchDir _dir;
};

TEST(TrialCatalogTest, TwelveTrialsInPickerOrderWithTheirSides) {
    // The second value is the side the player fights on. 0 and 1 are fixed, and -1 leaves the
    // choice to the player, as the side_is_choice() checks below confirm for "fists" and "alone".
    // The order of the rows matters because they are compared by index.
    const std::vector<std::pair<std::string, int>> expected = {
        {"limitless", 0}, {"forces", 0},        {"fusion", 0},     {"domain", 0},
        {"alone", 1},     {"infinite_fist", 1}, {"world", 1},      {"fists", -1},
        {"reverse", -1},  {"last", 0},          {"challenger", 1}, {"dead_line", 0}};
    // Has to be fatal, since the loop uses the length of the expected list to index ITEMS.
    ASSERT_EQ(TrialCatalog::ITEMS.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TrialEntry& item = TrialCatalog::ITEMS[i];
        EXPECT_EQ(item.id, expected[i].first);
        EXPECT_EQ(item.side, expected[i].second) << item.id;
        EXPECT_FALSE(item.name.empty() || item.rules.empty() || item.goal.empty()) << item.id;
    }
    EXPECT_TRUE(TrialCatalog::entry("fists")->side_is_choice());
    EXPECT_FALSE(TrialCatalog::entry("alone")->side_is_choice());
}

TEST(TrialCatalogTest, EntriesAreFoundByIdOnly) {
    const auto limitless = TrialCatalog::entry("limitless");
    ASSERT_TRUE(limitless.has_value());
    EXPECT_EQ(limitless->name, "最强的不止澈幕");
    EXPECT_EQ(limitless->goal, "击败莫拉克");
    EXPECT_EQ(TrialCatalog::entry("infinite_fist")->goal, "本局至少打出 3 次黑闪并获胜");
    // Ids match exactly: an empty id finds nothing, and neither does one that differs only in a
    // capital letter.
    EXPECT_FALSE(TrialCatalog::entry("").has_value());
    EXPECT_FALSE(TrialCatalog::entry("Limitless").has_value());
}

TEST(TrialCatalogTest, LevelsAndCustomDefaults) {
    // The custom level has no reaction time of its own, hence the nullopt; the value comes from
    // the player's tuning instead.
    const std::vector<std::pair<std::string, std::optional<double>>> levels = {
        {"普通", 0.3}, {"困难", 0.25}, {"极限", 0.2}, {"自定义", std::nullopt}};
    for (int level = 0; level < TrialCatalog::LEVEL_COUNT; ++level) {
        EXPECT_EQ(TrialCatalog::difficulty(level).name, levels[level].first);
        EXPECT_EQ(TrialCatalog::difficulty(level).reaction, levels[level].second);
    }
    // Levels outside 0 to 3 are clamped and not rejected, so -4 reads as the first level and 9 as
    // the custom one.
    EXPECT_EQ(TrialCatalog::difficulty(-4).name, "普通");
    EXPECT_EQ(TrialCatalog::difficulty(9).name, "自定义");
    EXPECT_EQ(TrialCatalog::CUSTOM_DEFAULTS, (TrialTuning{0.22, 0.75, 1.0, 1.0}));
}

TEST(TrialCatalogTest, SectionNames) {
    EXPECT_EQ(TrialCatalog::section_name("fists", 0), "fists");
    EXPECT_EQ(TrialCatalog::section_name("fists", 2), "fists@2");
    EXPECT_EQ(TrialCatalog::section_name("fists", 3), "fists@3");
    // The level is clamped here too before the name is built: -1 becomes 0 and gives the bare id,
    // 12 becomes 3 and gives the @3 suffix. No section with any other number can come from a stray
    // level.
    EXPECT_EQ(TrialCatalog::section_name("fists", -1), "fists");
    EXPECT_EQ(TrialCatalog::section_name("fists", 12), "fists@3");
}

TEST_F(TrialFileTest, FirstWinThenABetterAndAWorseTime) {
    for (int level = 0; level < 4; ++level) {
        // A file that does not exist yet reads as an empty set of records at every level.
        EXPECT_TRUE(TrialCatalog::records(file(), level).empty());
    }
    ASSERT_TRUE(TrialCatalog::record("limitless", 41.7, file()).ok());
    // A first save must not mistake the missing file for a damaged one and leave a copy behind.
    EXPECT_FALSE(std::filesystem::exists(damaged(1)));
    SettingsStore store = load_store(file());
    EXPECT_EQ(store.sections(), std::vector<std::string>{"limitless"});
    // The fallback of -1 is a value no win count should have, so a missing key cannot pass for a
    // real one.
    EXPECT_EQ(store.get_int("limitless", "wins", -1), 1);
    EXPECT_DOUBLE_EQ(store.get_float("limitless", "best", -1), 41.7);

    // 55.0 is slower than 41.7, so only the win count moves, to 2. The 30.2 that follows is faster
    // and replaces the best as the count reaches 3.
    ASSERT_TRUE(TrialCatalog::record("limitless", 55.0, file()).ok());
    EXPECT_EQ(TrialCatalog::records(file()).at("limitless"), (TrialRecord{2, 41.7}));
    ASSERT_TRUE(TrialCatalog::record("limitless", 30.2, file()).ok());
    EXPECT_EQ(TrialCatalog::records(file()).at("limitless"), (TrialRecord{3, 30.2}));
}

TEST_F(TrialFileTest, EachLevelHasItsOwnSection) {
    ASSERT_TRUE(TrialCatalog::record("limitless", 41.7, file(), 0).ok());
    ASSERT_TRUE(TrialCatalog::record("limitless", 20.0, file(), 2).ok());
    ASSERT_TRUE(TrialCatalog::record("fists", 90.5, file(), 1).ok());
    ASSERT_TRUE(TrialCatalog::record("fists", 70.0, file(), 3).ok());

    const SettingsStore store = load_store(file());
    EXPECT_EQ(store.sections(), (std::vector<std::string>{"limitless", "limitless@2", "fists@1", "fists@3"}));
    // The maps are keyed by the plain trial id, with the level suffix removed: the section
    // limitless@2 comes back as "limitless" when level 2 is asked for. One level's time never
    // shows up in another's map.
    EXPECT_EQ(TrialCatalog::records(file(), 0),
              (std::map<std::string, TrialRecord>{{"limitless", {1, 41.7}}}));
    EXPECT_EQ(TrialCatalog::records(file(), 1), (std::map<std::string, TrialRecord>{{"fists", {1, 90.5}}}));
    EXPECT_EQ(TrialCatalog::records(file(), 2),
              (std::map<std::string, TrialRecord>{{"limitless", {1, 20.0}}}));
    EXPECT_EQ(TrialCatalog::records(file(), 3), (std::map<std::string, TrialRecord>{{"fists", {1, 70.0}}}));
}

TEST_F(TrialFileTest, SectionsItDoesNotKnowAreKeptAndNeverRead) {
    // Four kinds of foreign content: a section unrelated to trials, an extra key inside a known
    // trial, a trial id the catalogue lacks, and a known id with a level that does not exist.
    write(
        "; written by hand\n"
        "[notes]\nauthor = \"玩家\"\nvolume = 3\n"
        "[limitless]\nwins = 4\nbest = 33.5\ncomment = \"keep me\"\n"
        "[secret_trial]\nwins = 9\nbest = 1.0\n"
        "[fists@7]\nwins = 2\n");
    EXPECT_EQ(TrialCatalog::records(file()), (std::map<std::string, TrialRecord>{{"limitless", {4, 33.5}}}));

    // Saving one trial writes the file anew, so everything the catalogue does not understand has
    // to be carried through that rewrite. A save that wrote only the known records would lose it.
    ASSERT_TRUE(TrialCatalog::record("forces", 61.0, file()).ok());
    const SettingsStore store = load_store(file());
    EXPECT_EQ(store.get_string("notes", "author", ""), "玩家");
    EXPECT_EQ(store.get_int("notes", "volume", 0), 3);
    EXPECT_EQ(store.get_string("limitless", "comment", ""), "keep me");
    EXPECT_EQ(store.get_int("secret_trial", "wins", 0), 9);
    EXPECT_EQ(store.get_int("fists@7", "wins", 0), 2);
    EXPECT_EQ(store.get_int("forces", "wins", 0), 1);
}

TEST_F(TrialFileTest, ABestWithoutWinsCountsFromZero) {
    // A section with no wins key still yields a record, with 0 wins. The next win makes it 1, and
    // 95.0 does not beat the 80.0 already there.
    write("[reverse]\nbest = 80.0\n");
    EXPECT_EQ(TrialCatalog::records(file()).at("reverse"), (TrialRecord{0, 80.0}));
    ASSERT_TRUE(TrialCatalog::record("reverse", 95.0, file()).ok());
    EXPECT_EQ(TrialCatalog::records(file()).at("reverse"), (TrialRecord{1, 80.0}));
}

TEST_F(TrialFileTest, NonsenseValuesReadAsNothing) {
    // Negative numbers and text where a number belongs all read as 0, each key on its own: "last"
    // keeps its 2 wins although its best is unusable.
    write("[world]\nwins = -5\nbest = \"fast\"\n[last]\nwins = 2\nbest = -3.0\n");
    EXPECT_EQ(TrialCatalog::records(file()).at("world"), (TrialRecord{0, 0.0}));
    EXPECT_EQ(TrialCatalog::records(file()).at("last"), (TrialRecord{2, 0.0}));
    // A best of 0.0 means that there is none, not an unbeatable time, so 44.0 takes its place. The
    // count likewise restarts from 0 and not from -5.
    ASSERT_TRUE(TrialCatalog::record("world", 44.0, file()).ok());
    EXPECT_EQ(TrialCatalog::records(file()).at("world"), (TrialRecord{1, 44.0}));
}

TEST_F(TrialFileTest, ATimeThatIsNoTimeCountsTheWinButNotTheBest) {
    ASSERT_TRUE(TrialCatalog::record("alone", std::nan(""), file()).ok());
    EXPECT_EQ(TrialCatalog::records(file()).at("alone"), (TrialRecord{1, 0.0}));
    // The key is left out altogether when there is no usable time, so the file never holds a NaN
    // or a made-up zero.
    EXPECT_FALSE(load_store(file()).has_key("alone", "best"));
    ASSERT_TRUE(TrialCatalog::record("alone", 50.0, file()).ok());
    // -1.0 is smaller than 50.0 and would win a bare comparison, so the time has to be checked for
    // validity before it is compared. The win still counts, which makes three.
    ASSERT_TRUE(TrialCatalog::record("alone", -1.0, file()).ok());
    EXPECT_EQ(TrialCatalog::records(file()).at("alone"), (TrialRecord{3, 50.0}));
}

TEST_F(TrialFileTest, AnUnknownTrialTouchesNothing) {
    // The id is checked before any disk work, so not even an empty file appears.
    const TrialSaveResult result = TrialCatalog::record("not_a_trial", 10.0, file());
    EXPECT_EQ(result.outcome, Outcome::UNKNOWN_TRIAL);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(TrialFileTest, AnUnreadableFileIsMovedAsideBeforeANewOneIsWritten) {
    // A folder where the file should be cannot be read as one.
    std::filesystem::create_directories(file());
    // A file inside the folder lets the test show, after the move, that the folder went aside
    // whole and its contents were not deleted.
    _dir.write("trial_achievements.cfg/inside.txt", "old things");
    EXPECT_TRUE(TrialCatalog::records(file()).empty());

    const TrialSaveResult result = TrialCatalog::record("domain", 77.0, file());
    ASSERT_TRUE(result.ok()) << store_error_name(result.store_error);
    ASSERT_EQ(result.damaged_copy, damaged(1));
    EXPECT_EQ(ScratchDir::read(damaged(1) / "inside.txt"), "old things");
    EXPECT_EQ(load_store(file()).sections(), std::vector<std::string>{"domain"});
}

TEST_F(TrialFileTest, ADamagedFileIsKeptAsideAndWhatCouldBeReadCarriesOver) {
    // The first section is sound, and the damage begins at the header that is never closed.
    const std::string old_text = "[forces]\nwins = 4\nbest = 20.5\n[broken\n\x01\x02 garbage\n";
    write(old_text);
    const TrialSaveResult result = TrialCatalog::record("limitless", 41.7, file());
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.damaged_copy, damaged(1));
    // The copy must match the old text exactly, control characters included. It is the original
    // file moved aside, not a rewrite of what could be parsed.
    EXPECT_EQ(ScratchDir::read(damaged(1)), old_text);
    EXPECT_EQ(TrialCatalog::records(file()),
              (std::map<std::string, TrialRecord>{{"forces", {4, 20.5}}, {"limitless", {1, 41.7}}}));
}

TEST_F(TrialFileTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    // Number 1 is taken beforehand, so the search for a free name has to go on to 2.
    _dir.write("trial_achievements.cfg.damaged.1", "first damage");
    write("[[[\n");
    const TrialSaveResult result = TrialCatalog::record("last", 100.0, file());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.damaged_copy, damaged(2));
    EXPECT_EQ(ScratchDir::read(damaged(1)), "first damage");
    EXPECT_EQ(ScratchDir::read(damaged(2)), "[[[\n");
}

TEST_F(TrialFileTest, AFailedWriteIsReportedAndTheOldFileStays) {
    ASSERT_TRUE(TrialCatalog::record("fusion", 64.0, file()).ok());
    const std::string before = ScratchDir::read(file());
    // The failure is injected at each stage of the atomic write in turn. Up to and including the
    // rename, the old file must still be in place byte for byte.
    for (const AtomicFile::Stage stage : {AtomicFile::Stage::OPEN, AtomicFile::Stage::WRITE,
                                          AtomicFile::Stage::SYNC, AtomicFile::Stage::RENAME}) {
        AtomicFile::set_fault_hook(
            [stage](AtomicFile::Stage at, const std::filesystem::path&) { return at == stage; });
        // 10.0 would beat the stored 64.0, so a write that slipped through would change the file
        // and be noticed.
        const TrialSaveResult result = TrialCatalog::record("fusion", 10.0, file());
        EXPECT_EQ(result.outcome, Outcome::WRITE_FAILED);
        EXPECT_NE(result.store_error, StoreError::OK);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(ScratchDir::read(file()), before);
    }
    AtomicFile::set_fault_hook({});
    EXPECT_EQ(TrialCatalog::records(file()).at("fusion"), (TrialRecord{1, 64.0}));
}

TEST_F(TrialFileTest, AFailedWriteOverADamagedFilePutsItBack) {
    // The last line is what makes the file count as damaged, so the save first moves it aside and
    // only then tries to write.
    const std::string old_text = "[challenger]\nwins = 1\nbest = 12.0\n@@@\n";
    write(old_text);
    AtomicFile::set_fault_hook(
        [](AtomicFile::Stage at, const std::filesystem::path&) { return at == AtomicFile::Stage::WRITE; });
    const TrialSaveResult result = TrialCatalog::record("challenger", 9.0, file());
    EXPECT_EQ(result.outcome, Outcome::WRITE_FAILED);
    EXPECT_EQ(result.store_error, StoreError::WRITE_FAILED);
    // No copy is reported because none is left: the moved file has gone back to its old name. A
    // path here would point to nothing.
    EXPECT_FALSE(result.damaged_copy.has_value());
    EXPECT_EQ(ScratchDir::read(file()), old_text);
    EXPECT_FALSE(std::filesystem::exists(damaged(1)));
}

TEST_F(TrialFileTest, TheDefaultPathIsInThePerUserFolder) {
    const char* previous = std::getenv("TESSARIL_USER_DIR");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the same variable.
    const std::string saved = previous ? previous : "";
    setenv("TESSARIL_USER_DIR", _dir.path().c_str(), 1);
    EXPECT_EQ(TrialCatalog::save_path(), file());
    // The results are stored and checked only after the environment is back as it was. These calls
    // leave out the path, so they depend on the variable while they run.
    const bool saved_ok = TrialCatalog::record("dead_line", 58.25).ok();
    const auto records = TrialCatalog::records();
    // A variable that was set but empty is restored as empty; only one that was absent is removed.
    // Testing the saved string instead would confuse the two.
    if (previous) {
        setenv("TESSARIL_USER_DIR", saved.c_str(), 1);
    } else {
        unsetenv("TESSARIL_USER_DIR");
    }
    EXPECT_TRUE(saved_ok);
    EXPECT_EQ(records, (std::map<std::string, TrialRecord>{{"dead_line", {1, 58.25}}}));
    EXPECT_TRUE(std::filesystem::exists(file()));
}

}  // namespace
