// The technique duel's settings as the root builds them into the brief's
// column: the difficulty row and the custom AI's sliders, the two battle
// volumes (when the music manager exists), the per-side scales in three
// groups behind a toggle, and the button to the technique tuning panel; and
// the two pages the brief opens, the tuning panel and the details page of
// the live settings. Every control writes straight into the one match
// through its configuration calls, and every row starts from the match's
// current values, so a new brief shows what the last one left.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/core/DesignCanvas.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"

class DuelV2Match;

class DuelBriefPanels {
  public:
    // What the column's buttons ask of the root.
    struct Hooks {
        std::function<void(int)> choose_difficulty;
        std::function<void()> show_details;
        std::function<void()> show_technique_settings;
    };

    // Node names that the root and the music modal look up.
    static constexpr const char* DIFFICULTY_ROW = "DifficultyOptions";
    static constexpr const char* CUSTOM_DIFFICULTY = "CustomDifficulty";
    static constexpr const char* CUSTOM_OPTIONS = "CustomOptions";
    static constexpr const char* MUSIC_SLIDER = "DuelMusicSlider";
    static constexpr const char* SFX_SLIDER = "DuelSfxSlider";
    static constexpr const char* SCALE_TOGGLE = "SideScaleToggle";
    static constexpr const char* SCALE_OPTIONS = "SideScaleOptions";
    static constexpr const char* RESET_SCALES = "ResetSideScales";
    static constexpr const char* RESET_GROUP_PREFIX = "ResetScaleGroup";
    static constexpr const char* DETAILS_BUTTON = "DetailsButton";
    static constexpr const char* TECHNIQUE_BUTTON = "TechniqueSettingsButton";
    static constexpr const char* TECHNIQUE_PANEL = "TechniqueSettings";
    static constexpr const char* TECHNIQUE_PREFIX = "Technique_";
    static constexpr const char* TECHNIQUE_RESET = "TechniqueReset";
    static constexpr const char* TECHNIQUE_DONE = "TechniqueDone";

    // The three offered levels: the first and last rows of the difficulty table, then custom.
    static constexpr std::array<int, 3> DIFFICULTY_LEVELS{0, 2, 3};
    static constexpr const char* CUSTOM_NAME = "自定义";
    static constexpr const char* CHECK = "✓ ";

    static constexpr std::array<Color, 2> SIDE_COLORS{Color::hex("66c4ff"), Color::hex("ff6689")};
    static constexpr Color SUMMON_COLOR = Color::hex("ffd465");
    static constexpr Color BRIEF_ACCENT = Color::hex("94b9ef");
    static constexpr Color CUSTOM_ACCENT = Color::hex("b28bff");
    static constexpr Color VOLUME_ACCENT = Color::hex("66c4ff");
    static constexpr double SIDE_SCALE_VALUE_FONT_SIZE = 36.0;
    static constexpr double SIDE_SCALE_INPUT_WIDTH = 220.0;

    // One group of side scales: its title, colour, node-name prefix and keys.
    struct ScaleGroup {
        const char* title;
        Color accent;
        const char* prefix;
        int key_count;
    };
    static constexpr std::array<std::string_view, 4> SCALE_KEYS{"health", "damage", "energy", "cooldown"};
    static constexpr std::array<ScaleGroup, 3> SCALE_GROUPS{{
        {"维尔", SIDE_COLORS[0], "Veyl", 4},
        {"莫拉克", SIDE_COLORS[1], "Morrak", 4},
        {"召唤奎尔瓦", SUMMON_COLOR, "Quorvath", 2},
    }};
    static constexpr int SUMMON_GROUP = 2;

    // The technique tuning panel's literal rectangles, in canvas pixels.
    struct Layout {
        static constexpr Rect2 SCREEN{{0.0, 0.0}, DesignCanvas::DESIGN_SIZE};
        static constexpr Rect2 TECHNIQUE_TITLE{64.0, 70.0, 952.0, 100.0};
        static constexpr Rect2 TECHNIQUE_LIST{64.0, 200.0, 952.0, 1880.0};
        static constexpr Rect2 TECHNIQUE_RESET{64.0, 2130.0, 450.0, 120.0};
        static constexpr Rect2 TECHNIQUE_DONE{566.0, 2130.0, 450.0, 120.0};
    };

    // Fills the brief's column from the match (the audio row only when the
    // music manager is in the tree).
    static void fill(BoxContainer* column, DuelV2Match& match, const Hooks& hooks);
    // Marks the match's level in the difficulty row under `under` and shows
    // the custom AI's box exactly at the custom level.
    static void show_difficulty(Control* under, const DuelV2Match& match);
    // The details page's lines of the live settings, into a panel's column.
    static void fill_details(BoxContainer* column, const DuelV2Match& match);
    // The technique tuning panel over `screen`, once; null when one is open.
    static Control* open_technique_settings(Control* screen, DuelV2Match& match);

    // The brief's button look: 120 px high, bold 34 px, the cut-corner skin.
    static void _style_brief_button(Button& button, const Color& accent, bool selected = false,
                                    bool primary = false);
    // The untuned percent of a technique box's field (100, or 0 for cooldown and timing).
    static double untuned(std::string_view field);
    // The slider and box names of one side-scale row.
    static std::string scale_slider_name(int group, std::string_view key);
    static std::string scale_input_name(int group, std::string_view key);
    static std::string technique_name(int side, std::string_view key, std::string_view field);
    // The percent a side-scale key rests at (100, or 0 for cooldown).
    static double scale_default(std::string_view key);

  private:
    static void _difficulty_row(BoxContainer* column, const DuelV2Match& match, const Hooks& hooks);
    static void _custom_options(BoxContainer* column, DuelV2Match& match);
    static void _custom_slider(BoxContainer* column, DuelV2Match& match, const std::string& title,
                               std::string_view setting, double low, double high, double step,
                               double current);
    static void _update_custom_setting(DuelV2Match& match, std::string_view setting, double value);
    static void _audio_row(BoxContainer* column);
    static void _brief_volume_slider(BoxContainer* column, const std::string& title, const char* node_name,
                                     double value, std::function<void(double)> update);
    static void _side_scales(BoxContainer* column, DuelV2Match& match, const Hooks& hooks);
    static void _side_scale_row(BoxContainer* column, DuelV2Match& match, int group, std::string_view key);
    static void _configure_scale(DuelV2Match& match, int group, std::string_view key, double percent);
    static void _reset_side_scales(Control* options, DuelV2Match& match);
    static void _reset_scale_group(Control* options, DuelV2Match& match, int group);
    static void _technique_rows(BoxContainer* list, DuelV2Match& match, int side);
    static void _reset_techniques(Control* panel, DuelV2Match& match);
    static Button* _wide_button(BoxContainer* column, const std::string& title, const char* name);
};
