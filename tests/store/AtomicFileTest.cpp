#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "store/TempFolder.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
        {AtomicFile::Stage::folder, StoreError::folder_failed},
        {AtomicFile::Stage::open, StoreError::open_failed},
        {AtomicFile::Stage::write, StoreError::write_failed},
        {AtomicFile::Stage::sync, StoreError::sync_failed},
        {AtomicFile::Stage::rename, StoreError::rename_failed},
    };
    const std::filesystem::path path = _folder / "duel_controls.cfg";
    ASSERT_EQ(AtomicFile::write(path, "[controls]\ndash_mode=1\n"), StoreError::ok);
    for (const Case& c : cases) {
        AtomicFile::set_fault_hook([&](AtomicFile::Stage stage, const std::filesystem::path& target) {
            return stage == c.stage && target == path;
        });
        EXPECT_EQ(AtomicFile::write(path, "[controls]\ndash_mode=0\n"), c.expected)
            << store_error_name(c.expected);
        EXPECT_EQ(read_file(path), "[controls]\ndash_mode=1\n") << store_error_name(c.expected);
        // No temporary file is left lying about.
        EXPECT_EQ(names_in(_folder.path()), std::vector<std::string>{"duel_controls.cfg"});
    }
    AtomicFile::set_fault_hook({});
    EXPECT_EQ(AtomicFile::write(path, "new"), StoreError::ok);
    EXPECT_EQ(read_file(path), "new");
}

TEST_F(AtomicFileFault, SettingsSaveReportsTheFailure) {
    const std::filesystem::path path = _folder / "duel_audio.cfg";
    SettingsStore store;
    store.set_float("audio", "duel_music", 0.5);
    ASSERT_EQ(store.save(path), StoreError::ok);
    AtomicFile::set_fault_hook([](AtomicFile::Stage stage, const std::filesystem::path&) {
        return stage == AtomicFile::Stage::sync;
    });
    store.set_float("audio", "duel_music", 0.1);
    EXPECT_EQ(store.save(path), StoreError::sync_failed);
    SettingsStore loaded;
    ASSERT_EQ(loaded.load(path), ReadStatus::read);
    EXPECT_DOUBLE_EQ(loaded.get_float("audio", "duel_music", 0.0), 0.5);
}

TEST(AtomicFile, RealFailuresWithoutAHook) {
    // Root ignores permission bits, so use paths no one can write.
    TempFolder folder;
    const std::filesystem::path blocker = folder / "plain_file";
    ASSERT_EQ(AtomicFile::write(blocker, "x"), StoreError::ok);
    EXPECT_EQ(AtomicFile::write(blocker / "child.cfg", "y"), StoreError::folder_failed);
    EXPECT_EQ(AtomicFile::write(blocker / "deeper" / "child.cfg", "y"), StoreError::folder_failed);

    // A folder where the file should be: the rename fails and the folder stays.
    std::filesystem::create_directory(folder / "occupied.cfg");
    std::ofstream(folder / "occupied.cfg" / "inside") << "keep";
    EXPECT_EQ(AtomicFile::write(folder / "occupied.cfg", "z"), StoreError::rename_failed);
    EXPECT_EQ(read_file(folder / "occupied.cfg" / "inside"), "keep");
    EXPECT_EQ(AtomicFile::write(folder.path(), "z"), StoreError::rename_failed);
    EXPECT_EQ(AtomicFile::write("", "z"), StoreError::open_failed);
}

TEST(AtomicFile, CreatesMissingFoldersAndReplacesWhole) {
    TempFolder folder;
    const std::filesystem::path path = folder / "a" / "b" / "save.json";
    ASSERT_EQ(AtomicFile::write(path, std::string(100000, 'x')), StoreError::ok);
    ASSERT_EQ(AtomicFile::write(path, "short"), StoreError::ok);
    EXPECT_EQ(read_file(path), "short");
    EXPECT_EQ(names_in(folder / "a" / "b"), std::vector<std::string>{"save.json"});
}
