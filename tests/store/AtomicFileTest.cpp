/*
 * Checks that an atomic write either replaces its target whole or leaves the old content untouched
 * and names the step that failed. Failures come from two sources: a fault hook that makes a chosen
 * stage fail, and real paths that cannot be written. The hook is static state shared by all writes
 * in the process, so the tests that set it use a fixture that clears it afterwards. One test goes
 * through SettingsStore to show that the same error reaches its caller.
 */
#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "store/TempFolder.h"

namespace {

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Directory order is unspecified, so a caller expecting more than one name would have to sort the
// result first.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Turns a fault hook on for one test and always off again.
class AtomicFileFault : public ::testing::Test {
  protected:
    // Runs even when an assertion ends the test early, so a hook cannot leak into the next one.
    void TearDown() override { AtomicFile::set_fault_hook({}); }
    TempFolder _folder;
};

}  // namespace

TEST_F(AtomicFileFault, EachFailedStepLeavesTheOldFileWhole) {
    struct Case {
        AtomicFile::Stage stage;
        StoreError expected;
    };
    const std::vector<Case> cases = {
        {AtomicFile::Stage::FOLDER, StoreError::FOLDER_FAILED},
        {AtomicFile::Stage::OPEN, StoreError::OPEN_FAILED},
        {AtomicFile::Stage::WRITE, StoreError::WRITE_FAILED},
        {AtomicFile::Stage::SYNC, StoreError::SYNC_FAILED},
        {AtomicFile::Stage::RENAME, StoreError::RENAME_FAILED},
    };
    const std::filesystem::path path = _folder / "duel_controls.cfg";
    ASSERT_EQ(AtomicFile::write(path, "[controls]\ndash_mode=1\n"), StoreError::OK);
    for (const Case& c : cases) {
        // Returning true fails the step. Matching the target as well as the stage also checks that
        // the hook is given the final path, not a temporary one.
        AtomicFile::set_fault_hook([&](AtomicFile::Stage stage, const std::filesystem::path& target) {
            return stage == c.stage && target == path;
        });
        EXPECT_EQ(AtomicFile::write(path, "[controls]\ndash_mode=0\n"), c.expected)
            << store_error_name(c.expected);
        EXPECT_EQ(read_file(path), "[controls]\ndash_mode=1\n") << store_error_name(c.expected);
        // No temporary file is left lying about.
        EXPECT_EQ(names_in(_folder.path()), std::vector<std::string>{"duel_controls.cfg"});
    }
    // With the hook gone the same path can be written again, so five failures in a row left
    // nothing that blocks a later save.
    AtomicFile::set_fault_hook({});
    EXPECT_EQ(AtomicFile::write(path, "new"), StoreError::OK);
    EXPECT_EQ(read_file(path), "new");
}

TEST_F(AtomicFileFault, SettingsSaveReportsTheFailure) {
    const std::filesystem::path path = _folder / "duel_audio.cfg";
    SettingsStore store;
    store.set_float("audio", "duel_music", 0.5);
    ASSERT_EQ(store.save(path), StoreError::OK);
    AtomicFile::set_fault_hook([](AtomicFile::Stage stage, const std::filesystem::path&) {
        return stage == AtomicFile::Stage::SYNC;
    });
    store.set_float("audio", "duel_music", 0.1);
    EXPECT_EQ(store.save(path), StoreError::SYNC_FAILED);
    // A fresh store reads from disk; the first one still holds 0.1 in memory. The default of 0.0
    // differs from both values, so a missing key would show too.
    SettingsStore loaded;
    ASSERT_EQ(loaded.load(path), ReadStatus::READ);
    EXPECT_DOUBLE_EQ(loaded.get_float("audio", "duel_music", 0.0), 0.5);
}

TEST(AtomicFile, RealFailuresWithoutAHook) {
    // Root ignores permission bits, so use paths no one can write.
    TempFolder folder;
    const std::filesystem::path blocker = folder / "plain_file";
    ASSERT_EQ(AtomicFile::write(blocker, "x"), StoreError::OK);
    // A plain file stands where a folder is needed, so the parent cannot be made, whether it is
    // one level down or two.
    EXPECT_EQ(AtomicFile::write(blocker / "child.cfg", "y"), StoreError::FOLDER_FAILED);
    EXPECT_EQ(AtomicFile::write(blocker / "deeper" / "child.cfg", "y"), StoreError::FOLDER_FAILED);

    // A folder where the file should be: the rename fails and the folder stays.
    std::filesystem::create_directory(folder / "occupied.cfg");
    // The file inside gives the check below something to lose if the write were to clear the
    // folder out of its way.
    std::ofstream(folder / "occupied.cfg" / "inside") << "keep";
    EXPECT_EQ(AtomicFile::write(folder / "occupied.cfg", "z"), StoreError::RENAME_FAILED);
    EXPECT_EQ(read_file(folder / "occupied.cfg" / "inside"), "keep");
    EXPECT_EQ(AtomicFile::write(folder.path(), "z"), StoreError::RENAME_FAILED);
    EXPECT_EQ(AtomicFile::write("", "z"), StoreError::OPEN_FAILED);
}

TEST(AtomicFile, CreatesMissingFoldersAndReplacesWhole) {
    TempFolder folder;
    const std::filesystem::path path = folder / "a" / "b" / "save.json";
    ASSERT_EQ(AtomicFile::write(path, std::string(100000, 'x')), StoreError::OK);
    // Five bytes over 100000: writing in place without truncating would leave 99995 old ones
    // behind the new text.
    ASSERT_EQ(AtomicFile::write(path, "short"), StoreError::OK);
    EXPECT_EQ(read_file(path), "short");
    EXPECT_EQ(names_in(folder / "a" / "b"), std::vector<std::string>{"save.json"});
}
