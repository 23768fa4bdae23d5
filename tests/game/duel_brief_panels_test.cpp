// The brief's settings panels, driven by node name as a player presses and
// types: the difficulty row's marks and the custom AI's box, the custom
// sliders' ranges and what they send, the side scales with their own binding
// (values typed past the slider, clamped cooldowns, refused non-numbers),
// group and full resets, the column without a music manager, the technique
// tuning panel and the details page, and settings kept across new briefs.
#include "front/ui/DuelBriefPanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioSettingsFile.h"
#include "game/root_scene_fixture.h"
#include "menu/ArenaSelectScreen.h"

namespace {

using Panels = DuelBriefPanels;

class DuelBriefPanelsTest : public ::testing::Test, public RootSceneFixture {
  protected:
    // Null while no brief is open, for example on the details page. column_names uses the result
    // unchecked, so it needs an open brief.
    BoxContainer* column() const { return brief() ? brief()->duel_column : nullptr; }
    std::vector<std::string> column_names() const {
        std::vector<std::string> names;
        for (const Node* child : column()->children()) {
            names.push_back(child->name());
        }
        return names;
    }
    void open_scales() {
        // The button toggles, so call this with the box closed; on an open box it would close it
        // and fail the check below.
        press(Panels::SCALE_TOGGLE);
        ASSERT_TRUE(find<Control>(Panels::SCALE_OPTIONS)->is_visible());
    }
    // Looks the box up on each call, since a new brief brings new nodes. The name must exist,
    // because the result is used without a null check.
    double box(const std::string& name) const { return find<SpinBox>(name)->value(); }
    double slider(const std::string& name) const { return find<Slider>(name)->value(); }
};

}  // namespace

TEST_F(DuelBriefPanelsTest, TheDifficultyRowMarksTheMatchesLevelAndShowsTheCustomBoxOnlyThere) {
    DuelV2Scene& s = open();
    // Finds the row anew at each call, so the same lambda still works after the brief has been
    // replaced.
    const auto row = [this] { return button_texts(find<Control>(Panels::DIFFICULTY_ROW)); };
    EXPECT_EQ(row(), (std::vector<std::string>{"✓ 普通", "最强", "自定义"}));
    EXPECT_FALSE(find<Control>(Panels::CUSTOM_OPTIONS)->is_visible());

    press(Panels::CUSTOM_DIFFICULTY);
    // The custom level is number 3 in the match, although its button is the last of a row of
    // three.
    EXPECT_EQ(s.match().difficulty, 3);
    EXPECT_EQ(row(), (std::vector<std::string>{"普通", "最强", "✓ 自定义"}));
    EXPECT_TRUE(find<Control>(Panels::CUSTOM_OPTIONS)->is_visible());

    press("Difficulty2");
    EXPECT_EQ(s.match().difficulty, 2);
    EXPECT_EQ(row(), (std::vector<std::string>{"普通", "✓ 最强", "自定义"}));
    EXPECT_FALSE(find<Control>(Panels::CUSTOM_OPTIONS)->is_visible());

    // A new brief opens on the level the match keeps, its custom box open at level 3.
    press(Panels::CUSTOM_DIFFICULTY);
    // Leaves for a new brief while the scene, and with it the match, lives on; the frame after it
    // lets the change take effect before the row is read.
    s._exit();
    frame();
    EXPECT_EQ(row(), (std::vector<std::string>{"普通", "最强", "✓ 自定义"}));
    EXPECT_TRUE(find<Control>(Panels::CUSTOM_OPTIONS)->is_visible());
}

TEST_F(DuelBriefPanelsTest, TheCustomSlidersHaveTheirRangesAndSendOneSettingWithTheOthersKept) {
    DuelV2Scene& s = open();
    struct Range {
        const char* slider;
        // The slider's limits are in the match's own units and the box's in what the player reads.
        // Reaction uses seconds in both, while the other two show percent: 0.5 to 2.0 in steps of
        // 0.05 becomes 50 to 200 in steps of 5. The last number is the box's opening value.
        double low, high, step, box_low, box_high, box_step, value;
        const char* suffix;
    };
    for (const Range& r : {
             Range{"CustomReaction", 0.01, 0.6, 0.01, 0.01, 0.6, 0.01, 0.22, "秒"},
             Range{"CustomDamageScale", 0.5, 2.0, 0.05, 50.0, 200.0, 5.0, 100.0, "%"},
             Range{"CustomQuorvathThreshold", 0.3, 0.9, 0.01, 30.0, 90.0, 1.0, 65.0, "%"},
         }) {
        SCOPED_TRACE(r.slider);
        const auto* sl = find<Slider>(r.slider);
        const auto* bx = find<SpinBox>(std::string(r.slider) + "Input");
        ASSERT_NE(sl, nullptr);
        ASSERT_NE(bx, nullptr);
        EXPECT_DOUBLE_EQ(sl->min_value(), r.low);
        EXPECT_DOUBLE_EQ(sl->max_value(), r.high);
        EXPECT_DOUBLE_EQ(sl->step(), r.step);
        // Compared with a tolerance because the box's figures may come from multiplying by 100,
        // which need not be exact in floating point.
        EXPECT_NEAR(bx->min_value(), r.box_low, 1e-9);
        EXPECT_NEAR(bx->max_value(), r.box_high, 1e-9);
        EXPECT_NEAR(bx->step(), r.box_step, 1e-9);
        EXPECT_NEAR(bx->value(), r.value, 1e-9);
        EXPECT_EQ(bx->suffix(), r.suffix);
    }

    press(Panels::CUSTOM_DIFFICULTY);
    // Noted beforehand because the custom settings go to the match together: a change to one must
    // carry the others along as they were.
    const double gap = s.match().custom_attack_gap;
    type("CustomQuorvathThresholdInput", "80");
    EXPECT_NEAR(s.match().custom_quorvath_threshold, 0.8, 1e-9);
    EXPECT_NEAR(s.match().custom_reaction, 0.22, 1e-9);
    EXPECT_NEAR(s.match().custom_damage_scale, 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.match().custom_attack_gap, gap) << "the attack gap goes back unchanged";
    // Goes the other way round, from slider to box: 1.5 has to reach the match and also show as
    // 150.
    find<Slider>("CustomDamageScale")->set_value(1.5);
    EXPECT_NEAR(s.match().custom_damage_scale, 1.5, 1e-9);
    EXPECT_NEAR(box("CustomDamageScaleInput"), 150.0, 1e-9);
    type("CustomReactionInput", "5");
    EXPECT_NEAR(s.match().custom_reaction, 0.6, 1e-9) << "a typed value stays in the range";
}

TEST_F(DuelBriefPanelsTest, SideScalesTakeTypedValuesPastTheSliderAndRefuseNonNumbers) {
    DuelV2Scene& s = open();
    EXPECT_EQ(shown_button(Panels::SCALE_TOGGLE)->text(), "数值自定义调节");
    open_scales();
    EXPECT_EQ(shown_button(Panels::SCALE_TOGGLE)->text(), "收起数值调节");

    type("VeylHealthInput", "2500");
    // The box holds percent and the match a factor, so 2500 becomes 25.0. The slider ends at 1000,
    // and its stop there must not write 1000 back into the box or the match.
    EXPECT_DOUBLE_EQ(s.match().side_scales[0].health, 25.0);
    EXPECT_DOUBLE_EQ(slider("VeylHealthSlider"), 1000.0) << "the slider rests at its end";
    EXPECT_DOUBLE_EQ(box("VeylHealthInput"), 2500.0);

    type("MorrakCooldownInput", "150");
    // Unlike health, a cooldown stops at 100 percent, so the 150 is cut to 100 in the box and to
    // 1.0 in the match.
    EXPECT_DOUBLE_EQ(s.match().side_scales[1].cooldown, 1.0);
    EXPECT_DOUBLE_EQ(box("MorrakCooldownInput"), 100.0);

    // "1e400" looks like a number but is too large for a double, so it is refused along with the
    // words and the empty text. Each time both the match and the box keep the last good value.
    for (const char* junk : {"1e400", "nan", "inf", "abc", ""}) {
        SCOPED_TRACE(junk);
        type("VeylHealthInput", junk);
        EXPECT_DOUBLE_EQ(s.match().side_scales[0].health, 25.0);
        EXPECT_DOUBLE_EQ(box("VeylHealthInput"), 2500.0);
    }

    // Dragging from the end comes back down through the box.
    find<Slider>("VeylHealthSlider")->set_value(400.0);
    // The slider had rested at 1000 while the value was 2500. Moving it takes over from the typed
    // value: 400 percent becomes 4.0.
    EXPECT_DOUBLE_EQ(s.match().side_scales[0].health, 4.0);
    EXPECT_DOUBLE_EQ(box("VeylHealthInput"), 400.0);

    type("QuorvathDamageInput", "40");
    EXPECT_DOUBLE_EQ(s.match().quorvath_scales.damage, 0.4);
    EXPECT_EQ(find<Slider>("QuorvathEnergySlider"), nullptr) << "the summon has health and damage only";
    EXPECT_EQ(find<Slider>("QuorvathCooldownSlider"), nullptr);

    press(Panels::SCALE_TOGGLE);
    EXPECT_FALSE(find<Control>(Panels::SCALE_OPTIONS)->is_visible());
}

TEST_F(DuelBriefPanelsTest, AGroupsResetTouchesOnlyItsGroupAndTheFullResetAllThree) {
    DuelV2Scene& s = open();
    open_scales();
    for (const char* input : {"VeylHealthInput", "VeylDamageInput", "VeylEnergyInput", "MorrakHealthInput",
                              "MorrakDamageInput", "MorrakEnergyInput", "QuorvathHealthInput"}) {
        type(input, "300");
    }
    // Set apart from the others because a cooldown cannot take 300; 40 is within its range and
    // reads as 0.4.
    type("VeylCooldownInput", "40");
    type("MorrakCooldownInput", "40");

    press("ResetScaleGroup1");
    // A reference into the match, not a copy, so the checks below read the values left by the
    // reset.
    const SideScale& morrak = s.match().side_scales[1];
    EXPECT_DOUBLE_EQ(morrak.health, 1.0);
    EXPECT_DOUBLE_EQ(morrak.damage, 1.0);
    EXPECT_DOUBLE_EQ(morrak.energy, 1.0);
    EXPECT_DOUBLE_EQ(morrak.cooldown, 0.0);
    // The untouched state is not one number: 100 percent for health, damage and energy, but 0 for
    // the cooldown. Slider and box are both checked, since a reset has to bring the two back along
    // with the match.
    for (const auto& [name, value] : std::vector<std::pair<std::string, double>>{{"MorrakHealth", 100.0},
                                                                                 {"MorrakDamage", 100.0},
                                                                                 {"MorrakEnergy", 100.0},
                                                                                 {"MorrakCooldown", 0.0}}) {
        EXPECT_DOUBLE_EQ(box(name + "Input"), value) << name;
        EXPECT_DOUBLE_EQ(slider(name + "Slider"), value) << name;
    }
    // The neighbours keep their typed values, 300 as 3.0 and 40 as 0.4, so the reset did not reach
    // past its own group.
    EXPECT_DOUBLE_EQ(s.match().side_scales[0].health, 3.0);
    EXPECT_DOUBLE_EQ(s.match().side_scales[0].cooldown, 0.4);
    EXPECT_DOUBLE_EQ(s.match().quorvath_scales.health, 3.0);
    EXPECT_DOUBLE_EQ(box("VeylHealthInput"), 300.0);

    press(Panels::RESET_SCALES);
    EXPECT_DOUBLE_EQ(s.match().side_scales[0].health, 1.0);
    EXPECT_DOUBLE_EQ(s.match().side_scales[0].cooldown, 0.0);
    EXPECT_DOUBLE_EQ(s.match().quorvath_scales.health, 1.0);
    EXPECT_DOUBLE_EQ(box("QuorvathHealthInput"), 100.0);
}

TEST_F(DuelBriefPanelsTest, WithoutAMusicManagerTheColumnGoesFromTheDifficultyToTheScales) {
    open(false);
    // The whole list is compared, so this fixes the order of the children as well as the absence
    // of the volume rows.
    EXPECT_EQ(column_names(), (std::vector<std::string>{"DifficultyTitle", Panels::DIFFICULTY_ROW,
                                                        Panels::CUSTOM_OPTIONS, Panels::SCALE_TOGGLE,
                                                        Panels::SCALE_OPTIONS, Panels::TECHNIQUE_BUTTON}));
    EXPECT_EQ(find<Slider>(Panels::MUSIC_SLIDER), nullptr);
}

TEST_F(DuelBriefPanelsTest, TheVolumeRowsSetTheBattleVolumesAndSaveThem) {
    open();
    EXPECT_EQ(column_names(),
              (std::vector<std::string>{"DifficultyTitle", Panels::DIFFICULTY_ROW, Panels::CUSTOM_OPTIONS,
                                        "AudioOptions", Panels::SCALE_TOGGLE, Panels::SCALE_OPTIONS,
                                        Panels::TECHNIQUE_BUTTON}));
    EXPECT_DOUBLE_EQ(slider(Panels::MUSIC_SLIDER), 100.0);
    // One volume is typed and the other dragged, so both ways in are shown to reach the manager
    // and the file.
    type(std::string(Panels::MUSIC_SLIDER) + "Input", "35");
    find<Slider>(Panels::SFX_SLIDER)->set_value(60.0);
    EXPECT_NEAR(music->get_duel_music_volume(), 0.35, 1e-9);
    EXPECT_NEAR(music->get_duel_sfx_volume(), 0.6, 1e-9);
    // Read back from disk with the brief still open, so saving does not wait for the panel to
    // close.
    const AudioSettings saved = AudioSettingsFile::read(AudioSettingsFile::default_path());
    EXPECT_NEAR(saved.duel_volume, 0.35, 1e-9);
    EXPECT_NEAR(saved.duel_sfx_volume, 0.6, 1e-9);
}

TEST_F(DuelBriefPanelsTest, TheTechniquePanelTunesTheMatchOpensOnceAndResetsToUntuned) {
    DuelV2Scene& s = open();
    press(Panels::TECHNIQUE_BUTTON);
    ASSERT_NE(find<Control>(Panels::TECHNIQUE_PANEL), nullptr);
    // Asks for the panel again while it is open. A second one would sit beside the first under the
    // brief and raise the count below to 2.
    s._show_technique_settings();
    frame();
    int panels = 0;
    for (const Node* child : brief()->children()) {
        panels += child->name() == Panels::TECHNIQUE_PANEL ? 1 : 0;
    }
    EXPECT_EQ(panels, 1);

    // Every tunable key of each side has its rows; the fusion has range and damage only.
    for (int side = 0; side < 2; ++side) {
        for (const std::string_view key : DuelV2Match::TUNABLE_TECHNIQUES[side]) {
            for (const char* field : {"range", "damage", "cooldown", "timing"}) {
                // For "purple" the cooldown and timing boxes must be missing; for other keys all
                // four must exist. Comparing presence with expectation catches an extra row as
                // well as a lost one.
                const bool expected = key != "purple" || std::string_view(field) == "range" ||
                                      std::string_view(field) == "damage";
                EXPECT_EQ(find<SpinBox>(Panels::technique_name(side, key, field)) != nullptr, expected)
                    << side << " " << key << " " << field;
            }
        }
    }

    // Taken before any tuning, as the base for the halved value and for the return after the
    // reset.
    const double cooldown = s.match().fighters[1].definition.get_technique("dismantle")->cooldown;
    type("Technique_1_dismantle_cooldown", "150");
    // Technique tuning is stored in percent, as typed, unlike the side scales, where 100 percent
    // is kept as 1.0.
    EXPECT_DOUBLE_EQ(*s.match().technique_tuning[1].at("dismantle").cooldown, 100.0)
        << "clamped to the range";
    type("Technique_1_dismantle_cooldown", "50");
    EXPECT_DOUBLE_EQ(*s.match().technique_tuning[1].at("dismantle").cooldown, 50.0);
    // The percentage is taken off the cooldown: 50 leaves half of it, and 0, the value after a
    // reset, leaves it whole.
    EXPECT_NEAR(s.match().fighters[1].definition.get_technique("dismantle")->cooldown, cooldown * 0.5, 1e-9)
        << "the match reset at once and applied the tuning";
    // Tunes the other side too, so the reset below has something to clear in both maps.
    type("Technique_0_blue_range", "250");

    press(Panels::TECHNIQUE_RESET);
    // Reset means no entries at all, rather than entries filled with neutral values.
    EXPECT_TRUE(s.match().technique_tuning[0].empty());
    EXPECT_TRUE(s.match().technique_tuning[1].empty());
    EXPECT_DOUBLE_EQ(box("Technique_0_blue_range"), 100.0);
    EXPECT_DOUBLE_EQ(slider("Technique_0_blue_rangeSlider"), 100.0);
    EXPECT_DOUBLE_EQ(box("Technique_1_dismantle_cooldown"), 0.0);
    // Emptying the maps is not enough: the fighter's own data must be back at its first cooldown
    // as well.
    EXPECT_NEAR(s.match().fighters[1].definition.get_technique("dismantle")->cooldown, cooldown, 1e-9);

    press(Panels::TECHNIQUE_DONE);
    EXPECT_EQ(find<Control>(Panels::TECHNIQUE_PANEL), nullptr);
}

TEST_F(DuelBriefPanelsTest, TheDetailsPageShowsTheLiveSettingsAndComesBackToANewBrief) {
    DuelV2Scene& s = open();
    press(Panels::TECHNIQUE_BUTTON);
    type("Technique_1_dismantle_damage", "200");
    press(Panels::TECHNIQUE_DONE);
    open_scales();
    type("MorrakHealthInput", "2500");
    press(Panels::DETAILS_BUTTON);

    EXPECT_EQ(brief(), nullptr) << "the details page replaces the brief";
    const std::vector<std::string> lines = label_texts(overlay());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "操作与术式");
    EXPECT_EQ(lines[1], "当前角色资源中的实时配置");
    // Fetched after the tuning, so the power compared below is the one now in force and not the
    // fighter's untuned figure.
    const DuelTechniqueData* dismantle = s.match().fighters[1].definition.get_technique("dismantle");
    ASSERT_NE(dismantle, nullptr);
    const auto* line = find<Label>("Technique1_dismantle");
    ASSERT_NE(line, nullptr);
    // Builds the expected text with the same number formatter as the page, so the check does not
    // depend on how many decimals are shown.
    EXPECT_TRUE(line->text().starts_with(dismantle->display_name + "：" +
                                         ArenaSelectScreen::_number(dismantle->power) + "倍攻击"))
        << line->text();
    EXPECT_NE(find<Label>("Fighter0"), nullptr);
    EXPECT_TRUE(find<Label>("Fighter1")
                    ->text()
                    .starts_with(s.match().fighters[1].definition.display_name + " · 生命 "));

    press("DetailsBack");
    ASSERT_NE(brief(), nullptr);
    EXPECT_FALSE(find<Control>(Panels::SCALE_OPTIONS)->is_visible()) << "the box starts closed again";
    // The new brief fills its boxes from the match, so the typed 2500 is still there, with the
    // slider again resting at its end of 1000.
    EXPECT_DOUBLE_EQ(box("MorrakHealthInput"), 2500.0);
    EXPECT_DOUBLE_EQ(slider("MorrakHealthSlider"), 1000.0);
}
