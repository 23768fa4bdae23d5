/*
 * Makes AtomicFile::write fail at chosen points, or looks into the folder while a write is under
 * way, and checks what is left on disk. A hook given to AtomicFile::set_fault_hook is called at
 * the stages of a write: returning true makes that stage fail, returning false lets the write go
 * on, so a hook can also just observe or plant files. The hook outlives the call that set it, so
 * tests that set one use the AtomicFileFault fixture, which clears it. The other tests provoke
 * real file system errors, or check which names count as temporaries and when stale ones are
 * removed.
 */
#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/store/JsonFile.h"
#include "engine/store/SettingsStore.h"
#include "store/FolderFiles.h"
#include "support/TempFolder.h"

namespace {

// Turns a fault hook on for one test and always off again.
class AtomicFileFault : public ::testing::Test {
  protected:
    // Runs even when a failed ASSERT leaves the test early. Hooks may capture locals of the test
    // body by reference, so one left in place would refer to dead variables when the next test
    // writes.
    void TearDown() override { AtomicFile::set_fault_hook({}); }
    TempFolder _folder;
};

}  // namespace

TEST_F(AtomicFileFault, EachFailedStepLeavesTheOldFileWhole) {
    struct Case {
        AtomicFile::Stage stage;
        StoreError expected;
    };
    // Pairs each stage with the error that write must return when that stage fails, so a caller
    // can tell the steps apart.
    const std::vector<Case> cases = {
        {AtomicFile::Stage::FOLDER, StoreError::FOLDER_FAILED},
        {AtomicFile::Stage::OPEN, StoreError::OPEN_FAILED},
        {AtomicFile::Stage::WRITE, StoreError::WRITE_FAILED},
        {AtomicFile::Stage::SYNC, StoreError::SYNC_FAILED},
        {AtomicFile::Stage::RENAME, StoreError::RENAME_FAILED},
    };
    const std::filesystem::path path = _folder / "duel_controls.cfg";
    // The old content has to exist before a hook is set; the loop then tries to replace
    // dash_mode=1 with dash_mode=0 and must find the 1 each time.
    ASSERT_EQ(AtomicFile::write(path, "[controls]\ndash_mode=1\n"), StoreError::OK);
    for (const Case& c : cases) {
        // Set anew on each pass because it captures this pass's case. The hook receives the final
        // path, not the temporary's name, which is why comparing it with path works.
        AtomicFile::set_fault_hook([&](AtomicFile::Stage stage, const std::filesystem::path& target) {
            return stage == c.stage && target == path;
        });
        EXPECT_EQ(AtomicFile::write(path, "[controls]\ndash_mode=0\n"), c.expected)
            << store_error_name(c.expected);
        EXPECT_EQ(FolderFiles::read(path), "[controls]\ndash_mode=1\n") << store_error_name(c.expected);
        // No temporary file is left lying about.
        EXPECT_EQ(FolderFiles::names(_folder.path()), std::vector<std::string>{"duel_controls.cfg"});
    }
    // With the hook gone the same path must be writable again: five failed writes may not leave
    // anything that blocks the next one.
    AtomicFile::set_fault_hook({});
    EXPECT_EQ(AtomicFile::write(path, "new"), StoreError::OK);
    EXPECT_EQ(FolderFiles::read(path), "new");
}

TEST_F(AtomicFileFault, SettingsSaveReportsTheFailure) {
    const std::filesystem::path path = _folder / "duel_audio.cfg";
    SettingsStore store;
    store.set_float("audio", "duel_music", 0.5);
    ASSERT_EQ(store.save(path), StoreError::OK);
    AtomicFile::set_fault_hook([](AtomicFile::Stage stage, const std::filesystem::path&) {
        return stage == AtomicFile::Stage::SYNC;
    });
    // From here memory holds 0.1 while the file still holds 0.5. The check below therefore loads
    // into a second store; asking the first one would only show the value in memory.
    store.set_float("audio", "duel_music", 0.1);
    EXPECT_EQ(store.save(path), StoreError::SYNC_FAILED);
    SettingsStore loaded;
    ASSERT_EQ(loaded.load(path), ReadStatus::READ);
    EXPECT_DOUBLE_EQ(loaded.get_float("audio", "duel_music", 0.0), 0.5);
}

TEST(AtomicFile, RealFailuresWithoutAHook) {
    // Root ignores permission bits, so use paths no one can write.
    TempFolder folder;
    const std::filesystem::path blocker = folder / "plain_file";
    ASSERT_EQ(AtomicFile::write(blocker, "x"), StoreError::OK);
    // The parent of child.cfg is a regular file, so no folder can be made or used there and the
    // write ends at the folder step. The next line asks the same one level deeper, where the
    // obstacle is not the direct parent.
    EXPECT_EQ(AtomicFile::write(blocker / "child.cfg", "y"), StoreError::FOLDER_FAILED);
    EXPECT_EQ(AtomicFile::write(blocker / "deeper" / "child.cfg", "y"), StoreError::FOLDER_FAILED);

    // A folder where the file should be: the rename fails and the folder stays.
    std::filesystem::create_directory(folder / "occupied.cfg");
    std::ofstream(folder / "occupied.cfg" / "inside") << "keep";
    // A file cannot be renamed over a folder, so the error only shows at the last step, after the
    // content was written elsewhere. The file inside proves that the folder was not cleared to
    // make room.
    EXPECT_EQ(AtomicFile::write(folder / "occupied.cfg", "z"), StoreError::RENAME_FAILED);
    EXPECT_EQ(FolderFiles::read(folder / "occupied.cfg" / "inside"), "keep");
    EXPECT_EQ(AtomicFile::write(folder.path(), "z"), StoreError::RENAME_FAILED);
    EXPECT_EQ(AtomicFile::write("", "z"), StoreError::OPEN_FAILED);
}

TEST(AtomicFile, CreatesMissingFoldersAndReplacesWhole) {
    TempFolder folder;
    const std::filesystem::path path = folder / "a" / "b" / "save.json";
    // The long text comes first on purpose: 100000 bytes followed by 5. Writing in place without
    // truncating would leave 99995 old bytes behind "short".
    ASSERT_EQ(AtomicFile::write(path, std::string(100000, 'x')), StoreError::OK);
    ASSERT_EQ(AtomicFile::write(path, "short"), StoreError::OK);
    EXPECT_EQ(FolderFiles::read(path), "short");
    EXPECT_EQ(FolderFiles::names(folder / "a" / "b"), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileFault, ALeftoverUnderAnyNameOfThisProcessNeverBlocksASave) {
    // A killed run with this very process id left temporaries behind under
    // every name a per-run counter would choose; they turn up after the
    // clean-up, so the save has to step around them.
    const std::filesystem::path path = _folder / "duel_audio.cfg";
    const std::string pid = std::to_string(::getpid());
    std::vector<std::filesystem::path> planted;
    AtomicFile::set_fault_hook([&](AtomicFile::Stage stage, const std::filesystem::path&) {
        // The OPEN stage comes after the clean-up of stale files, so what is planted here is still
        // there when the temporary is created. The empty check plants the 200 names, counters 0 to
        // 199, only once even if the stage is reported again.
        if (stage == AtomicFile::Stage::OPEN && planted.empty()) {
            for (int n = 0; n < 200; ++n) {
                planted.push_back(_folder / (".duel_audio.cfg.tmp." + pid + "." + std::to_string(n)));
                std::ofstream(planted.back()) << "not ours";
            }
        }
        // Nothing is made to fail; the save itself has to find a free name.
        return false;
    });
    EXPECT_EQ(AtomicFile::write(path, "first"), StoreError::OK);
    EXPECT_EQ(FolderFiles::read(path), "first");
    for (const std::filesystem::path& file : planted) {
        // Opening an existing temporary for writing, or removing it to free the name, would show
        // here as changed or missing content.
        EXPECT_EQ(FolderFiles::read(file), "not ours") << "deleted a file it did not create: " << file;
    }
    // By the next save they are stale leftovers, and go.
    AtomicFile::set_fault_hook({});
    EXPECT_EQ(AtomicFile::write(path, "second"), StoreError::OK);
    EXPECT_EQ(FolderFiles::names(_folder.path()), std::vector<std::string>{"duel_audio.cfg"});
}

TEST_F(AtomicFileFault, TemporaryNamesKeepTheirPrefixAndDifferEveryTime) {
    const std::filesystem::path path = _folder / "save.cfg";
    std::set<std::string> seen;
    AtomicFile::set_fault_hook([&](AtomicFile::Stage stage, const std::filesystem::path&) {
        // At this stage the temporary exists under its own name and has not yet been renamed, so a
        // folder listing can catch it. From the second save on save.cfg is listed too and has to
        // be left out.
        if (stage == AtomicFile::Stage::SYNC) {
            for (const std::string& name : FolderFiles::names(_folder.path())) {
                if (name != "save.cfg") {
                    EXPECT_TRUE(AtomicFile::is_temporary_name(name, "save.cfg")) << name;
                    EXPECT_NE(name.find(".tmp."), std::string::npos) << name;
                    seen.insert(name);
                }
            }
        }
        return false;
    });
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(AtomicFile::write(path, "x"), StoreError::OK);
    }
    AtomicFile::set_fault_hook({});
    // A set drops repeats, so 20 entries after 20 saves mean that a temporary was seen each time
    // and that no name was used twice.
    EXPECT_EQ(seen.size(), 20u);
}

TEST(AtomicFile, TemporaryNamesAreToldApartFromOtherFiles) {
    struct Case {
        const char* name;
        bool temporary;
    };
    // The accepted shape is a dot, the file name, ".tmp.", a number, a dot and a non-empty tail.
    // The tail may not be just anything: in ".save.cfg.tmp.5.tmp.1.2" it would be "tmp.1.2", and
    // accepting that would delete a temporary that belongs to another file.
    const std::vector<Case> cases = {
        {".save.cfg.tmp.123.0", true},  // the old per-run counter
        {".save.cfg.tmp.4242.9f0c11aa00d3b2e1", true},
        {"save.cfg", false},
        {"save.cfg.tmp.1.2", false},  // not hidden
        {".save.cfg.tmp.", false},
        {".save.cfg.tmp.12", false},
        {".save.cfg.tmp.12.", false},
        {".save.cfg.tmp.x1.2", false},
        {".save.cfg.tmp.5.tmp.1.2", false},  // a temporary of "save.cfg.tmp.5"
        {".other.cfg.tmp.1.2", false},
        {".save.cfg.damaged.1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtomicFile::is_temporary_name(c.name, "save.cfg"), c.temporary) << c.name;
    }
}

TEST(AtomicFile, StaleTemporariesGoOnTheNextSaveOrLoadAndNothingElseDoes) {
    TempFolder folder;
    const std::vector<std::string> stale = {".cfg_a.cfg.tmp.1.0", ".cfg_a.cfg.tmp.777.abcdef0123456789"};
    // Near misses that must survive all the clean-ups below: they are written once, while the
    // stale files are planted again before each one.
    const std::vector<std::string> others = {"cfg_a.cfg.damaged.1", ".cfg_b.cfg.tmp.1.0",
                                             ".cfg_a.cfg.tmp.5.tmp.1.0", "notes.txt"};
    const auto plant = [&] {
        for (const std::string& name : stale) {
            std::ofstream(folder / name) << std::string(1000, 's');
        }
    };
    for (const std::string& name : others) {
        std::ofstream(folder / name) << "other";
    }
    // Compares the whole sorted listing, so both a file too many and a file wrongly deleted fail
    // the test.
    const auto only_others_and = [&](std::vector<std::string> expected) {
        expected.insert(expected.end(), others.begin(), others.end());
        std::vector<std::string> names = FolderFiles::names(folder.path());
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    };

    plant();
    SettingsStore store;
    store.set_int("s", "k", 1);
    ASSERT_EQ(store.save(folder / "cfg_a.cfg"), StoreError::OK);
    only_others_and({"cfg_a.cfg"});

    plant();
    SettingsStore loaded;
    EXPECT_EQ(loaded.load(folder / "cfg_a.cfg"), ReadStatus::READ);
    only_others_and({"cfg_a.cfg"});

    plant();
    // The return value counts the files removed, here the two planted ones and none of the four
    // others.
    EXPECT_EQ(AtomicFile::remove_stale_temporaries(folder / "cfg_a.cfg"), 2);
    only_others_and({"cfg_a.cfg"});

    // A save killed before its first rename leaves no file, only a leftover;
    // loading the missing file clears it too.
    std::ofstream(folder / ".cfg_c.cfg.tmp.9.1") << "cut off";
    EXPECT_EQ(loaded.load(folder / "cfg_c.cfg"), ReadStatus::MISSING);
    only_others_and({"cfg_a.cfg"});
}

TEST_F(AtomicFileFault, ATemporaryThisProcessIsFillingIsNeverTakenForStale) {
    const std::filesystem::path path = _folder / "training_run.json";
    std::vector<std::string> during;
    AtomicFile::set_fault_hook([&](AtomicFile::Stage stage, const std::filesystem::path&) {
        // Just before the rename the content is complete but the target does not exist yet, so a
        // read reports MISSING. Neither that read nor the explicit clean-up may remove the
        // temporary, or the rename would have nothing to move.
        if (stage == AtomicFile::Stage::RENAME) {
            // A load of the same file while this save is in flight.
            EXPECT_EQ(JsonFile::read(path).status, ReadStatus::MISSING);
            EXPECT_EQ(AtomicFile::remove_stale_temporaries(path), 0);
            during = FolderFiles::names(_folder.path());
        }
        return false;
    });
    EXPECT_EQ(JsonFile::write(path, nlohmann::ordered_json{{"version", 1}}), StoreError::OK);
    AtomicFile::set_fault_hook({});
    // Stops the test before during[0] is read from an empty list, which would also be the result
    // if the hook had never reached the rename.
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(AtomicFile::is_temporary_name(during[0], "training_run.json"));
    EXPECT_EQ(FolderFiles::names(_folder.path()), std::vector<std::string>{"training_run.json"});
}
