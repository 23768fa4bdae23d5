/*
 * Resolves resource names to files under a root folder, and checks the platform name and the
 * silent haptics. Most lookups run against a small tree that is built anew for each test, so the
 * results do not depend on the shipped assets. The root comes either from the constructor or, by
 * default, from an environment variable with a built-in fallback.
 */
#include "engine/platform/ResourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/NullHaptics.h"
#include "engine/platform/PlatformInfo.h"
#include "support/TempFolder.h"

namespace {

// The files hold a single character, since only names and places matter here. punch_hit exists as
// both .wav and .mp3 so that the order of extensions can be seen, and a directory called
// folder.png checks that a matching name alone is not enough.
class ResourcePathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"data/duel/veyl.json", "assets/audio/duel/punch_hit.wav",
                                 "assets/audio/duel/punch_hit.mp3", "assets/audio/bgm/mistway.ogg",
                                 "assets/menu/cover.png", "assets/fonts/sans.ttc", "plain/README"}) {
            const std::filesystem::path path = _root / name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }
        std::filesystem::create_directories(_root.path() / "assets" / "folder.png");
    }
    TempFolder _root;
};

}  // namespace

TEST_F(ResourcePathsTest, FindsFilesByNameWithOrWithoutExtension) {
    const ResourcePaths paths(_root.path());
    struct Case {
        const char* name;
        std::optional<const char*> found;
    };
    // Names with a ".." step are refused even when the path would end inside the root, as
    // data/../data/duel/veyl does.
    const Case cases[] = {
        {"data/duel/veyl", "data/duel/veyl.json"},
        {"data/duel/veyl.json", "data/duel/veyl.json"},
        {"assets/audio/duel/punch_hit", "assets/audio/duel/punch_hit.wav"},  // the list's order decides
        {"assets/audio/duel/punch_hit.mp3", "assets/audio/duel/punch_hit.mp3"},
        {"assets/audio/bgm/mistway.mp3", "assets/audio/bgm/mistway.ogg"},  // shipped under another format
        {"assets/menu/cover", "assets/menu/cover.png"},
        {"assets/fonts/sans", "assets/fonts/sans.ttc"},
        {"plain/README", "plain/README"},
        {"data/duel/morrak", std::nullopt},
        {"assets/folder", std::nullopt},  // a folder named like an image is no image
        {"plain/README.txt", std::nullopt},
        {"", std::nullopt},
        {"../outside", std::nullopt},
        {"data/../data/duel/veyl", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::filesystem::path> found = paths.resolve(c.name);
        if (c.found) {
            ASSERT_TRUE(found.has_value()) << c.name;
            EXPECT_EQ(*found, _root.path() / *c.found) << c.name;
        } else {
            EXPECT_FALSE(found.has_value()) << c.name << " -> " << found.value_or("").string();
        }
    }
    const std::filesystem::path absolute = _root.path() / "data/duel/veyl.json";
    EXPECT_FALSE(paths.resolve(absolute.string())) << "absolute names are refused";
}

TEST_F(ResourcePathsTest, RootFromTheEnvironment) {
    {
        // The inner block ends this override before the next one starts, so the two settings of
        // the same variable do not overlap.
        ScopedEnv root(ResourcePaths::ROOT_VARIABLE, _root.path().string());
        EXPECT_EQ(ResourcePaths::default_root(), _root.path());
        EXPECT_TRUE(ResourcePaths().resolve("data/duel/veyl"));
    }
    ScopedEnv root(ResourcePaths::ROOT_VARIABLE, std::nullopt);
    EXPECT_EQ(ResourcePaths::default_root(), std::filesystem::path(TESSARIL_ROOT_DIR));
    EXPECT_TRUE(ResourcePaths().resolve("project.cfg"));
}

TEST_F(ResourcePathsTest, RestrictedExtensionList) {
    const ResourcePaths paths(_root.path());
    // The order of the caller's list decides: .mp3 stands first and wins here, while the default
    // list picks the .wav for the same name. The list also limits the search, so veyl, which
    // exists only as .json, is not found.
    constexpr std::string_view AUDIO[] = {".mp3", ".wav"};
    EXPECT_EQ(paths.resolve("assets/audio/duel/punch_hit", AUDIO),
              _root.path() / "assets/audio/duel/punch_hit.mp3");
    EXPECT_FALSE(paths.resolve("data/duel/veyl", AUDIO));
}

TEST(PlatformInfo, NamesTheSystemAndHasNoVibrator) {
    EXPECT_EQ(PlatformInfo::os_name(), "Linux");
    EXPECT_FALSE(PlatformInfo::is_android());
    NullHaptics haptics;
    EXPECT_FALSE(haptics.supported());
    // Has no result to check; the call only has to return on a system without a vibrator.
    haptics.vibrate(60);
}
