/*
 * Reads settings files and checks the values that come out, both from the shipped project.cfg and
 * from small files written to a temporary folder. A setting is looked up as section/key, and
 * reduced motion can also be overridden by an environment variable. Tests that read reduced motion
 * therefore pin that variable first, so the machine's own environment cannot change the result.
 */
#include "engine/platform/ProjectSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/ResourcePaths.h"
#include "support/TempFolder.h"

TEST(ProjectSettings, ShippedFileHasVersionMotionAndLink) {
    ScopedEnv motion(ProjectSettings::REDUCED_MOTION_VARIABLE, std::nullopt);
    const ProjectSettings settings(std::filesystem::path(TESSARIL_ROOT_DIR) / "project.cfg");
    ASSERT_EQ(settings.status(), ReadStatus::READ);
    EXPECT_EQ(settings.version(), "1.0.0");
    EXPECT_FALSE(settings.reduced_motion());
    EXPECT_TRUE(settings.has(ProjectSettings::REDUCED_MOTION));
    // No real site yet: the address is present and empty, which the game reads as "none".
    EXPECT_TRUE(settings.has(ProjectSettings::OFFICIAL_URL));
    EXPECT_EQ(settings.official_url(), "");
    EXPECT_EQ(ProjectSettings::shared().version(), "1.0.0");
}

TEST(ProjectSettings, ReducedMotionFromFileAndEnvironment) {
    TempFolder folder;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the settings read it.
    std::ofstream(folder / "on.cfg") << "[gui]\naccessibility/reduced_motion=true\n";
    const ProjectSettings on(folder / "on.cfg");
    const ProjectSettings absent(folder / "absent.cfg");
    EXPECT_EQ(absent.status(), ReadStatus::MISSING);
    EXPECT_EQ(absent.version(), "");

    struct Case {
        std::optional<std::string> env;
        bool with_file_on;
        bool with_file_absent;
    };
    // A recognised word wins over the file in both directions: "0" turns off what the file turns
    // on, and "1" works without a file. Unset, empty and unknown values such as "maybe" fall back
    // to the file, or to false when there is none.
    const Case cases[] = {
        {std::nullopt, true, false}, {"1", true, true},      {"0", false, false}, {"true", true, true},
        {"off", false, false},       {"maybe", true, false}, {"", true, false},
    };
    for (const Case& c : cases) {
        ScopedEnv motion(ProjectSettings::REDUCED_MOTION_VARIABLE, c.env);
        EXPECT_EQ(on.reduced_motion(), c.with_file_on) << c.env.value_or("(unset)");
        EXPECT_EQ(absent.reduced_motion(), c.with_file_absent) << c.env.value_or("(unset)");
    }
}

TEST(ProjectSettings, SettingNamesSplitAtTheFirstSlash) {
    TempFolder folder;
    std::ofstream(folder / "p.cfg") << "[application]\nconfig/version=\"2.3.4\"\nplain=3\n";
    const ProjectSettings settings(folder / "p.cfg");
    EXPECT_EQ(settings.version(), "2.3.4");
    ASSERT_TRUE(settings.get("application/plain"));
    // The unquoted 3 is stored as an int64_t; std::get throws if the value holds another type.
    EXPECT_EQ(std::get<int64_t>(*settings.get("application/plain")), 3);
    EXPECT_FALSE(settings.get("application"));
    EXPECT_FALSE(settings.get("nothing/at/all"));
}
