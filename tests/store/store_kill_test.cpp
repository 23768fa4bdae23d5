// Saves cut off by a kill: at each step of a write and at random moments of a
// child process that saves in a loop. The file must always be the whole old
// or the whole new version, and no temporary may outlive the next save.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"
#include "store/FolderFiles.h"
#include "support/ForkedChild.h"
#include "support/TempFolder.h"

namespace {

// A settings file of about 200 KB, so a write takes long enough to be cut.
SettingsStore version(int number) {
    SettingsStore store;
    store.set_int("meta", "version", number);
    for (int i = 0; i < 2000; ++i) {
        // Each version fills its values with its own letter, 'b' for 1 and 'c' for 2, so a file
        // mixed from two versions matches neither. The values alone come to 2000 * 90 = 180000
        // bytes.
        store.set_string("keys", "key_" + std::to_string(i),
                         std::string(90, static_cast<char>('a' + number)));
    }
    return store;
}

// Only the stages listed here are tried, so a new one has to be added to be covered.
const AtomicFile::Stage STAGES[] = {AtomicFile::Stage::FOLDER, AtomicFile::Stage::OPEN,
                                    AtomicFile::Stage::WRITE, AtomicFile::Stage::SYNC,
                                    AtomicFile::Stage::RENAME};

}  // namespace

TEST(StoreKillTest, AKillAtAnyStepLeavesTheOldFileAndTheNextSaveClearsUp) {
    TempFolder folder;
    const std::filesystem::path path = folder / "duel_audio.cfg";
    const SettingsStore old_version = version(1);
    const SettingsStore new_version = version(2);
    for (const AtomicFile::Stage stage : STAGES) {
        // Each pass starts from a complete old file, whatever the previous stage did.
        ASSERT_EQ(old_version.save(path), StoreError::OK);
        const ForkedChild::End end = ForkedChild::run([&] {
            // Set inside the child, so the hook exists only in that process and the parent's own
            // saves and loads run without it. The hook is called before its step takes effect:
            // even a kill at RENAME must leave the old file.
            AtomicFile::set_fault_hook([stage](AtomicFile::Stage at, const std::filesystem::path&) {
                if (at == stage) {
                    ForkedChild::die_now();
                }
                return false;
            });
            new_version.save(path);
        });
        // If the child ended in some other way, the stage was never reached and the checks below
        // would prove nothing.
        ASSERT_EQ(end, ForkedChild::End::KILLED) << static_cast<int>(stage);
        // Compares the bytes before the load, because the load also clears away the leftover
        // temporary.
        EXPECT_EQ(FolderFiles::read(path), old_version.to_text()) << static_cast<int>(stage);

        SettingsStore loaded;
        ASSERT_EQ(loaded.load(path), ReadStatus::READ);
        EXPECT_EQ(loaded.get_int("meta", "version", 0), 1);
        EXPECT_EQ(FolderFiles::names(folder.path()), std::vector<std::string>{"duel_audio.cfg"})
            << "the load leaves a killed save's temporary behind, stage " << static_cast<int>(stage);
    }
}

TEST(StoreKillTest, RandomKillsOfASavingLoopNeverLeaveHalfAFile) {
    TempFolder folder;
    const std::filesystem::path path = folder / "duel_controls.cfg";
    const std::vector<std::string> versions = {version(0).to_text(), version(1).to_text(),
                                               version(2).to_text()};
    // A new seed on each run tries other moments; the messages print it. It fixes only the delays,
    // not how far the child gets in that time.
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    // In microseconds. A very short delay may kill the child before its first save is done, which
    // is why version 0, written by the parent, also counts as whole.
    std::uniform_int_distribution<int> delay_us(0, 12000);
    ASSERT_EQ(version(0).save(path), StoreError::OK);
    int killed = 0;
    for (int round = 0; round < 60; ++round) {
        const ForkedChild::End end = ForkedChild::run(
            [&] {
                const SettingsStore one = version(1);
                const SettingsStore two = version(2);
                // Has no exit, so only the kill can end the child. It switches between two
                // versions so that an old and a new file are different at each save.
                for (;;) {
                    one.save(path);
                    two.save(path);
                }
            },
            std::chrono::microseconds(delay_us(rng)));
        killed += end == ForkedChild::End::KILLED ? 1 : 0;
        const std::string now = FolderFiles::read(path);
        const bool whole = now == versions[0] || now == versions[1] || now == versions[2];
        ASSERT_TRUE(whole) << "seed " << seed << ", round " << round << ": " << now.size() << " bytes";

        // Puts version 0 back for the next round, and this save must also remove what the killed
        // child left behind.
        ASSERT_EQ(version(0).save(path), StoreError::OK);
        EXPECT_EQ(FolderFiles::names(folder.path()), std::vector<std::string>{"duel_controls.cfg"})
            << "seed " << seed << ", round " << round;
    }
    // One kill per round; fewer would mean that a child ended by itself and its round tested no
    // interruption.
    EXPECT_EQ(killed, 60);
}
