// Recording a trial success over a damaged achievements file, cut off by a
// kill at each step of the save and at random moments of a child that saves
// in a loop: the file is always there, whole, the old one or the new one.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"
#include "support/ForkedChild.h"
#include "support/TempFolder.h"
#include "trials/TrialCatalog.h"

namespace {

// Five wins of "limitless" and a line the reader has to skip.
const std::string DAMAGED = "[limitless]\nwins=5\nbest=40.0\n#ok\n!! a line the reader skips\n";

// The file a success over DAMAGED writes: one win more and the better time.
bool is_the_new_file(const std::filesystem::path& path) {
    SettingsStore store;
    return store.load(path) == ReadStatus::READ && store.skipped_lines() == 0 &&
           store.get_int("limitless", "wins", 0) == 6 && store.get_float("limitless", "best", 0.0) == 30.0;
}

int temporaries_in(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += AtomicFile::is_temporary_name(entry.path().filename().string(), "trial_achievements.cfg");
    }
    return count;
}

}  // namespace

TEST(TrialSaveKillTest, AKillAtAnyStepOfTheSaveLeavesTheDamagedFileInPlace) {
    ScratchDir dir;
    const std::filesystem::path file = dir.path() / "trial_achievements.cfg";
    for (const AtomicFile::Stage stage :
         {AtomicFile::Stage::FOLDER, AtomicFile::Stage::OPEN, AtomicFile::Stage::WRITE,
          AtomicFile::Stage::SYNC, AtomicFile::Stage::RENAME}) {
        dir.write("trial_achievements.cfg", DAMAGED);
        const ForkedChild::End end = ForkedChild::run([&] {
            AtomicFile::set_fault_hook([stage](AtomicFile::Stage at, const std::filesystem::path&) {
                if (at == stage) {
                    ForkedChild::die_now();
                }
                return false;
            });
            TrialCatalog::record("limitless", 30.0, file);
        });
        ASSERT_EQ(end, ForkedChild::End::KILLED);
        ASSERT_TRUE(std::filesystem::exists(file))
            << "the records vanished, stage " << static_cast<int>(stage);
        EXPECT_EQ(ScratchDir::read(file), DAMAGED) << static_cast<int>(stage);
        EXPECT_EQ(TrialCatalog::records(file).at("limitless").wins, 5);
    }
    // The next success counts on from the records, and clears the leftovers.
    const TrialSaveResult result = TrialCatalog::record("limitless", 30.0, file);
    ASSERT_TRUE(result.ok());
    ASSERT_TRUE(result.damaged_copy.has_value());
    EXPECT_EQ(ScratchDir::read(*result.damaged_copy), DAMAGED);
    EXPECT_TRUE(is_the_new_file(file));
    EXPECT_EQ(temporaries_in(dir.path()), 0);
}

TEST(TrialSaveKillTest, RandomKillsNeverLoseTheRecords) {
    ScratchDir dir;
    const std::filesystem::path file = dir.path() / "trial_achievements.cfg";
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay_us(0, 10000);
    dir.write("trial_achievements.cfg", DAMAGED);
    for (int round = 0; round < 60; ++round) {
        ForkedChild::run(
            [&] {
                for (;;) {
                    // The damaged file comes back whole, and a success is recorded over it.
                    AtomicFile::write(file, DAMAGED);
                    TrialCatalog::record("limitless", 30.0, file);
                }
            },
            std::chrono::microseconds(delay_us(rng)));
        ASSERT_TRUE(std::filesystem::exists(file))
            << "seed " << seed << ", round " << round << ": the records vanished";
        const bool whole = ScratchDir::read(file) == DAMAGED || is_the_new_file(file);
        ASSERT_TRUE(whole) << "seed " << seed << ", round " << round << ":\n" << ScratchDir::read(file);
    }
    ASSERT_TRUE(TrialCatalog::record("limitless", 30.0, file).ok());
    EXPECT_EQ(temporaries_in(dir.path()), 0);
}
