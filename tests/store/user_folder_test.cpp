/*
 * Checks which folder UserFolder picks from the environment, and when that folder appears on disk.
 * The path test changes variables in nested scopes, so each case starts from its own settings. The
 * later tests go to the disk, through SettingsStore and ensure(), inside a scratch folder.
 */
#include "engine/store/UserFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/SettingsStore.h"
#include "support/TempFolder.h"

TEST(UserFolder, FollowsTheEnvironment) {
    TempFolder folder;
    const std::string base = folder.path().string();
    {
        // With both variables set the override wins, and it is used as given: "tessaril" is
        // appended to the XDG folder, not to this one.
        ScopedEnv user("TESSARIL_USER_DIR", base + "/chosen");
        ScopedEnv xdg("XDG_DATA_HOME", base + "/xdg");
        EXPECT_EQ(UserFolder::path(), folder / "chosen");
        EXPECT_EQ(UserFolder::file("duel_audio.cfg"), folder / "chosen" / "duel_audio.cfg");
    }
    {
        ScopedEnv user("TESSARIL_USER_DIR", std::nullopt);
        ScopedEnv xdg("XDG_DATA_HOME", base + "/xdg");
        EXPECT_EQ(UserFolder::path(), folder / "xdg" / "tessaril");
    }
    {
        // An empty override and a relative XDG_DATA_HOME are both ignored.
        ScopedEnv user("TESSARIL_USER_DIR", "");
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", base + "/home");
        EXPECT_EQ(UserFolder::path(), folder / "home" / ".local" / "share" / "tessaril");
    }
}

TEST(UserFolder, IsCreatedOnlyWhenFirstWritten) {
    TempFolder folder;
    ScopedEnv user("TESSARIL_USER_DIR", (folder / "fresh" / "nested").string());
    SettingsStore store;
    // Asking for a path and reading from it must leave even the outer "fresh" folder uncreated.
    EXPECT_EQ(store.load(UserFolder::file("free_game_notice.cfg")), ReadStatus::MISSING);
    EXPECT_FALSE(std::filesystem::exists(folder / "fresh"));

    store.set_bool("notice", "acknowledged", true);
    // Here the save has to make both missing levels, "fresh" and "nested", before it can write.
    ASSERT_EQ(store.save(UserFolder::file("free_game_notice.cfg")), StoreError::OK);
    SettingsStore loaded;
    ASSERT_EQ(loaded.load(UserFolder::file("free_game_notice.cfg")), ReadStatus::READ);
    EXPECT_TRUE(loaded.get_bool("notice", "acknowledged", false));
    EXPECT_TRUE(UserFolder::ensure());
}

TEST(UserFolder, EnsureFailsWhereNoFolderCanBe) {
    TempFolder folder;
    // A regular file stands where a parent folder is needed, so nothing can be created beneath it.
    std::ofstream(folder / "file") << "x";
    ScopedEnv user("TESSARIL_USER_DIR", (folder / "file" / "sub").string());
    EXPECT_FALSE(UserFolder::ensure());
}
