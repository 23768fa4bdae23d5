// The meme data: the shipped rules and six characters load without a note;
// a file that is missing, spoilt or lacks a value the battle needs refuses
// the match with a warning instead of running it on guesses; an arena side
// too short for the bodies is restored with the one warning the game writes.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "meme_brawl/MemeMatch.h"
#include "sim/meme_brawl/MemeFixture.h"

namespace {

using meme_test::DataCopy;
using meme_test::WarningCatcher;

// Shown text is Chinese: it holds bytes beyond ASCII.
bool has_chinese(const std::string& text) {
    // The cast matters: where char is signed, bytes above 0x7F are negative and would never reach
    // 0xE4. In UTF-8 the common Chinese characters begin with a byte from E4 to E9, so 热 (E7 83
    // AD) passes on its first byte, while é (C3 A9) does not.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0xE4; });
}

// The data names an image without its extension and relative to the project root, so both are
// added here; a missing file gives false, not an exception.
bool image_exists(const std::string& resource) {
    return std::filesystem::is_regular_file(std::string(TESSARIL_ROOT_DIR) + "/" + resource + ".png");
}

// A refused match says so, warns, and neither starts nor steps.
void expect_refused(const std::string& folder, const std::string& mentions) {
    // The catcher has to exist before the match, because the rules are loaded, and the warning
    // written, while the match is constructed.
    WarningCatcher warnings;
    MemeMatch match(folder);
    EXPECT_FALSE(match.ready()) << mentions;
    EXPECT_NE(match.rules.refusal.find(mentions), std::string::npos) << match.rules.refusal;
    // ASSERT, not EXPECT: back() on an empty list is undefined, so the helper must leave here when
    // nothing was warned. It only leaves the helper, and the calling test goes on.
    ASSERT_FALSE(warnings.lines.empty()) << mentions;
    EXPECT_NE(warnings.lines.back().find(mentions), std::string::npos) << warnings.lines.back();
    EXPECT_FALSE(match.start({0, 1}, 1));
    match.advance(0.1);
    EXPECT_TRUE(match.actors.empty());
    EXPECT_EQ(match.steps, 0);
}

TEST(MemeRulesTest, ShippedDataLoadsCleanWithEveryNameAndImage) {
    WarningCatcher warnings;
    for (int index = 0; index < MemeRoster::COUNT; ++index) {
        MemeCharacter character;
        const LoadStatus status =
            character.load(meme_test::SHIPPED + "/" + std::string(MemeRoster::KEYS[index]), index);
        EXPECT_TRUE(status.clean()) << status.describe();
        EXPECT_EQ(character.key, MemeRoster::KEYS[index]);
        EXPECT_TRUE(has_chinese(character.character_name)) << character.key;
        EXPECT_TRUE(has_chinese(character.skill.name)) << character.key;
        EXPECT_FALSE(character.contributor.empty()) << character.key;
        EXPECT_TRUE(image_exists(character.portrait)) << character.portrait;
        EXPECT_TRUE(image_exists(character.intro_portrait)) << character.intro_portrait;
    }
    MemeMatch match;
    EXPECT_TRUE(match.ready()) << match.rules.refusal;
    // One catcher spans the direct loads and the default match, so a warning from either fails
    // here.
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_TRUE(
        image_exists(match.rules.character(meme_test::index_of(MemeRoster::OSTRAND)).awakened_portrait));
    // The defaults that restore a short side must fit the bodies of the shipped arena.
    EXPECT_GE(MemeRules::DEFAULT_WIDTH, match.rules.arena.radius * 2.0 + 1.0);
    EXPECT_GE(match.rules.arena.time_limit, 30.0);
}

// Three ways to be unreadable: no file, text that stops in the middle, and valid JSON of the wrong
// shape. Each block edits its own copy of the data, so one fault cannot hide behind another.
TEST(MemeRulesTest, UnreadableRulesRefuseTheMatch) {
    {
        DataCopy data;
        data.remove("rules");
        expect_refused(data.folder(), "rules.json");
    }
    {
        DataCopy data;
        data.write_text("rules", "{\"arena\": {\"radius\": 40,");
        expect_refused(data.folder(), "not valid JSON");
    }
    {
        DataCopy data;
        // The array holds as many values as the arena has required numbers, yet they are not taken
        // by position: the arena must be an object with named keys.
        data.write_text("rules", "{\"arena\": [1, 2, 3, 4, 5]}");
        expect_refused(data.folder(), "arena");
    }
}

TEST(MemeRulesTest, EveryArenaNumberIsRequired) {
    // The copy is made inside the loop, so exactly one key is missing in each round and the
    // refusal must name that one, such as arena.radius.
    for (const char* key : {"radius", "width", "height", "collision_cooldown", "time_limit"}) {
        DataCopy data;
        nlohmann::json rules = data.read("rules");
        rules["arena"].erase(key);
        data.write("rules", rules);
        expect_refused(data.folder(), std::string("arena.") + key);
    }
    DataCopy data;
    nlohmann::json rules = data.read("rules");
    rules["arena"]["time_limit"] = "long";
    data.write("rules", rules);
    expect_refused(data.folder(), "arena.time_limit");
}

TEST(MemeRulesTest, EachCharacterNeedsTheNumbersOfItsOwnSkill) {
    struct Case {
        const char* key;
        const char* field;
    };
    // Each field is taken from a character whose skill needs it. With pull_duration erased from
    // half_veyl the refusal must hold skill.pull_duration; the last case shows that a skill's
    // name, which is text, is required just like the numbers.
    for (const Case c :
         {Case{"half_veyl", "pull_duration"}, Case{"half_veyl", "kick_damage"},
          Case{"morrak_blob", "projectile_speed"}, Case{"garvo_vibraslap", "black_flash_chance"},
          Case{"falkun", "max_summons"}, Case{"ostrand", "first_delay"}, Case{"ostrand", "cooldown"},
          Case{"sevra_blob", "duration"}, Case{"sevra_blob", "dodge_chance"}, Case{"falkun", "name"}}) {
        DataCopy data;
        nlohmann::json character = data.read(c.key);
        character["skill"].erase(c.field);
        data.write(c.key, character);
        expect_refused(data.folder(), std::string("skill.") + c.field);
    }
    {
        DataCopy data;
        data.remove("sevra_blob");
        expect_refused(data.folder(), "sevra_blob.json");
    }
    {
        DataCopy data;
        nlohmann::json character = data.read("morrak_blob");
        character.erase("skill");
        data.write("morrak_blob", character);
        expect_refused(data.folder(), "skill");
    }
}

TEST(MemeRulesTest, KeysOfAnotherSkillAreNotRequiredAndBaseNumbersHaveDefaults) {
    DataCopy data;
    nlohmann::json character = data.read("half_veyl");
    character.erase("hp");
    character.erase("contributor");
    character["skill"]["damage"] = 12;  // another skill's key: read, never used
    data.write("half_veyl", character);
    MemeMatch match(data.folder());
    ASSERT_TRUE(match.ready()) << match.rules.refusal;
    // Index 0 is the edited half_veyl, so the two erased base values show here as their defaults.
    const MemeCharacter& loaded = match.rules.character(0);
    EXPECT_DOUBLE_EQ(loaded.hp, 1200.0);
    EXPECT_EQ(loaded.contributor, "热心网友");
    EXPECT_FALSE(loaded.skill.first_delay.has_value());
    // Without a first_delay, the first use waits for the ordinary cooldown.
    EXPECT_DOUBLE_EQ(loaded.skill.initial_cooldown(), loaded.skill.cooldown);
}

TEST(MemeRulesTest, ValuesOutsideTheirRangeAreClampedAndTheBattleRuns) {
    DataCopy data;
    nlohmann::json character = data.read("sevra_blob");
    character["skill"]["dodge_chance"] = 5;
    character["skill"]["damage_ticks"] = 0;
    data.write("sevra_blob", character);
    nlohmann::json rules = data.read("rules");
    rules["arena"]["radius"] = 5000;  // wider than any arena
    data.write("rules", rules);
    MemeMatch match(data.folder());
    ASSERT_TRUE(match.ready()) << match.rules.refusal;
    EXPECT_DOUBLE_EQ(match.rules.character(5).skill.dodge_chance, 1.0);
    // Zero parts is raised to one, so the drag still has a part to deal its damage in.
    EXPECT_EQ(match.rules.character(5).skill.drag_parts(), 1);
    EXPECT_DOUBLE_EQ(match.rules.arena.radius, MemeRules::MAX_RADIUS);
    ASSERT_TRUE(match.start({5, 0}, 3));
    // The loop has no cap of its own: it relies on the battle ending by itself even with clamped
    // numbers.
    while (!match.ended) {
        match.advance(MemeMatch::MAX_FRAME_DELTA);
    }
    EXPECT_TRUE(std::isfinite(match.actors[0].hp) && std::isfinite(match.actors[1].hp));
}

TEST(MemeRulesTest, ShortArenaSidesAreRestoredWithOneWarningEach) {
    DataCopy data;
    nlohmann::json rules = data.read("rules");
    rules["arena"]["radius"] = 40;
    rules["arena"]["width"] = 10;
    rules["arena"]["height"] = 80;  // one short of 2 x 40 + 1
    data.write("rules", rules);
    WarningCatcher warnings;
    MemeMatch match(data.folder());
    ASSERT_TRUE(match.ready()) << match.rules.refusal;
    EXPECT_DOUBLE_EQ(match.rules.arena.width, 900.0);
    EXPECT_DOUBLE_EQ(match.rules.arena.height, 1100.0);
    ASSERT_EQ(warnings.lines.size(), 2U);
    EXPECT_EQ(warnings.lines[0], "斗蛐蛐场地 width 必须大于角色直径，已恢复默认尺寸。");
    EXPECT_EQ(warnings.lines[1], "斗蛐蛐场地 height 必须大于角色直径，已恢复默认尺寸。");

    rules["arena"]["height"] = 81;  // exactly the minimum is enough
    data.write("rules", rules);
    WarningCatcher again;
    const MemeMatch fitting(data.folder());
    EXPECT_DOUBLE_EQ(fitting.rules.arena.height, 81.0);
    // The width in the file is still 10, so its warning remains; only the one for the height is
    // gone.
    EXPECT_EQ(again.lines.size(), 1U);
}

}  // namespace
