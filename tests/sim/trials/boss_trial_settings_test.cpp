// The boss trials' settings resource: the shipped file, a missing or broken
// one, and the clamps that keep its numbers usable.
#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"
#include "trials/BossTrialSettings.h"

namespace {

using Code = LoadStatus::Code;
using Kind = LoadStatus::Issue::Kind;

const std::string ROOT = TESSARIL_ROOT_DIR;

// Every field away from its class default, so a field a file leaves out shows up.
BossTrialSettings scrambled() {
    // The value 7 only works as a marker while no class default equals it. A field added to the
    // class has to be added to these chains as well, or the shipped-file test cannot tell that the
    // file leaves it out.
    BossTrialSettings s;
    s.opening_damage_multiplier = s.opening_warning = s.opening_speed = s.opening_radius = 7.0;
    s.opening_range = s.blue_extra_duration = s.veyl_health_trigger = s.unlimited_damage = 7.0;
    s.unlimited_radius = s.unlimited_warning = s.world_unlock_seconds = s.world_cooldown_multiplier = 7.0;
    s.world_damage_multiplier = s.quorvath_health_multiplier = s.morrak_health_trigger = 7.0;
    s.finisher_damage_multiplier = s.finisher_warning = s.finisher_lock_seconds = 7.0;
    // Set apart from the chains of doubles because this one is a whole-number count.
    s.blue_field_limit = 7;
    return s;
}

TEST(BossTrialSettingsTest, TheShippedFileLoadsCleanAtTheClassDefaults) {
    BossTrialSettings loaded = scrambled();
    // The object starts out full of sevens, so the equality check below passes only if load() has
    // replaced every one of them. Starting from a default object would hide a key that never
    // arrives.
    const LoadStatus status = loaded.load(ROOT + "/data/trials/boss_trials");
    ASSERT_TRUE(status.clean()) << status.describe();
    EXPECT_EQ(loaded, BossTrialSettings{});

    // The shared instance has a status of its own, so a failed load behind shared() would show
    // here even though the values fell back to the defaults and still compared equal.
    EXPECT_TRUE(BossTrialSettings::shared_status().clean()) << BossTrialSettings::shared_status().describe();
    EXPECT_EQ(BossTrialSettings::shared(), BossTrialSettings{});
    // Comparing addresses proves that shared() hands out one object by reference and not a fresh
    // copy on each call.
    EXPECT_EQ(&BossTrialSettings::shared(), &BossTrialSettings::shared());
}

TEST(BossTrialSettingsTest, AMissingOrUnreadableFileKeepsTheDefaults) {
    ScratchDir dir;
    // The text breaks off after a complete key and value. The comparison with a default object
    // below means that a parse which stops halfway must not leave anything behind.
    const std::string not_json = dir.write("broken.json", "{ \"opening_speed\": 12, ");
    // This is valid JSON, but its top level is an array. Fields can only be looked up in an
    // object, so it counts as MALFORMED just like broken syntax.
    const std::string not_object = dir.write("list.json", "[1, 2, 3]");
    struct Case {
        std::string path;
        Code code;
    };
    const Case cases[] = {
        {(dir.path() / "absent").string(), Code::MISSING_FILE},
        {not_json, Code::MALFORMED},
        {not_object, Code::MALFORMED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new object for each case, so that nothing read in one can carry over to the next.
        BossTrialSettings settings;
        const LoadStatus status = settings.load(c.path);
        EXPECT_EQ(status.code, c.code) << status.describe();
        EXPECT_EQ(settings, BossTrialSettings{});
    }
}

TEST(BossTrialSettingsTest, WrongTypesKeepTheirDefaultsAndTheRestIsRead) {
    ScratchDir dir;
    // One file mixes three values of the wrong type, two good ones and one unknown key, which
    // shows that each field is judged separately and a bad one does not stop the rest from being
    // read.
    const std::string file = dir.write("boss.json", R"({
        "opening_warning": "soon",
        "blue_field_limit": 2.5,
        "unlimited_radius": null,
        "world_unlock_seconds": 14,
        "finisher_warning": 0.9,
        "finisher_lock": 0.2
    })");
    BossTrialSettings settings;
    const LoadStatus status = settings.load(file);
    // FIELD_ERRORS differs from MALFORMED: the file itself was readable, so its good fields still
    // apply.
    EXPECT_EQ(status.code, Code::FIELD_ERRORS) << status.describe();
    EXPECT_TRUE(status.has_issue("opening_warning", Kind::WRONG_TYPE));
    // This check carries the weight for 2.5. Truncating it would also give 2, the same as the
    // default, so the value test further down could not tell a rejected number from a rounded one.
    EXPECT_TRUE(status.has_issue("blue_field_limit", Kind::WRONG_TYPE));
    // An explicit null is reported as a wrong type; it is not treated as if the key had been left
    // out.
    EXPECT_TRUE(status.has_issue("unlimited_radius", Kind::WRONG_TYPE));
    EXPECT_TRUE(status.has_issue("finisher_lock", Kind::UNKNOWN_FIELD));  // a typo is reported
    EXPECT_DOUBLE_EQ(settings.opening_warning, 0.8);
    EXPECT_EQ(settings.blue_field_limit, 2);
    EXPECT_DOUBLE_EQ(settings.unlimited_radius, 900.0);
    EXPECT_DOUBLE_EQ(settings.world_unlock_seconds, 14.0);
    EXPECT_DOUBLE_EQ(settings.finisher_warning, 0.9);
    // The file's 0.2 sits under the misspelled key, so 0.18 shows that the near match was not
    // applied to this field.
    EXPECT_DOUBLE_EQ(settings.finisher_lock_seconds, 0.18);
}

TEST(BossTrialSettingsTest, NumbersOutsideTheirRangeAreClamped) {
    struct Case {
        const char* field;
        double written;
        // A plain function pointer is enough because the lambdas in the table capture nothing. It
        // lets one loop read a different member for each row.
        double (*read)(const BossTrialSettings&);
        double expected;
    };
    // The lower limits differ by field: warnings stop at 0.01, the speed at 1, the health
    // multiplier at 0.1, and several others may be exactly 0. Only the veyl_health_trigger row
    // tests an upper limit, where 1.5 comes down to 1.
    const Case cases[] = {
        {"opening_speed", 0, [](const BossTrialSettings& s) { return s.opening_speed; }, 1.0},
        {"opening_warning", 0, [](const BossTrialSettings& s) { return s.opening_warning; }, 0.01},
        {"opening_range", -50, [](const BossTrialSettings& s) { return s.opening_range; }, 0.0},
        {"blue_extra_duration", -3, [](const BossTrialSettings& s) { return s.blue_extra_duration; }, 0.0},
        {"veyl_health_trigger", 1.5, [](const BossTrialSettings& s) { return s.veyl_health_trigger; }, 1.0},
        {"morrak_health_trigger", -0.2, [](const BossTrialSettings& s) { return s.morrak_health_trigger; },
         0.0},
        {"unlimited_warning", 0, [](const BossTrialSettings& s) { return s.unlimited_warning; }, 0.01},
        {"world_cooldown_multiplier", -1,
         [](const BossTrialSettings& s) { return s.world_cooldown_multiplier; }, 0.0},
        {"quorvath_health_multiplier", 0,
         [](const BossTrialSettings& s) { return s.quorvath_health_multiplier; }, 0.1},
        {"finisher_warning", 0, [](const BossTrialSettings& s) { return s.finisher_warning; }, 0.01},
        {"finisher_lock_seconds", -1, [](const BossTrialSettings& s) { return s.finisher_lock_seconds; },
         0.0},
        {"blue_field_limit", 0,
         [](const BossTrialSettings& s) { return static_cast<double>(s.blue_field_limit); }, 1.0},
        {"blue_field_limit", -4,
         [](const BossTrialSettings& s) { return static_cast<double>(s.blue_field_limit); }, 1.0},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // std::to_string writes a double with six decimals, so the count rows reach the loader as
        // 0.000000 and -4.000000. They must still pass as whole numbers and be clamped, unlike the
        // 2.5 above, which has a real fraction and is a wrong type.
        const std::string file =
            dir.write("one.json", "{\"" + std::string(c.field) + "\": " + std::to_string(c.written) + "}");
        BossTrialSettings settings;
        const LoadStatus status = settings.load(file);
        // A clamp is not a failure: ok() stays true while the issue is still listed, so a caller
        // who wants to know about adjusted numbers has to look at the issues or at clean().
        EXPECT_TRUE(status.ok()) << status.describe();
        EXPECT_TRUE(status.has_issue(c.field, Kind::OUT_OF_RANGE)) << status.describe();
        EXPECT_DOUBLE_EQ(c.read(settings), c.expected);
    }
}

// The field can be written directly after loading, which bypasses the loader's clamp. The accessor
// therefore applies the lower limit again: 0 and -7 both give 1, while 5 passes through unchanged.
TEST(BossTrialSettingsTest, ABlueFieldLimitBelowOneCountsAsOne) {
    BossTrialSettings settings;
    EXPECT_EQ(settings.blue_fields_allowed(), 2);
    settings.blue_field_limit = 0;
    EXPECT_EQ(settings.blue_fields_allowed(), 1);
    settings.blue_field_limit = -7;
    EXPECT_EQ(settings.blue_fields_allowed(), 1);
    settings.blue_field_limit = 5;
    EXPECT_EQ(settings.blue_fields_allowed(), 5);
}

}  // namespace
