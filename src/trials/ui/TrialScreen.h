// The one screen before a technique duel, with two pages over a shared frame
// (page title, music button, the two fighters and their side buttons, start
// and back). The duel page is a scrolling column, `duel_column`, that the
// root fills with the duel's own settings; the trial page picks one of the
// twelve trials, its level and (for the custom level) its tuning, and shows
// the art, rules, goal and record of the selected trial and the records
// panel of the chosen level. It reads the trial catalogue and the
// achievements file, changes no match and answers only through its events.
// Its inputs are set before it enters the tree.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Signal.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextureRect.h"
#include "trials/TrialCatalog.h"
#include "trials/TrialEntry.h"
#include "trials/TrialRecord.h"
#include "trials/TrialTuning.h"

class TrialScreen : public Control {
  public:
    static constexpr const char* NODE_NAME = "TrialScreen";
    static constexpr const char* TRIAL_CONTENT_NAME = "TrialContent";
    static constexpr const char* SELECTOR_NAME = "TrialSelector";
    static constexpr const char* CARD_PREFIX = "Trial_";
    static constexpr const char* ART_NAME = "TrialArt";
    static constexpr const char* DESCRIPTION_SCROLL_NAME = "TrialDescriptionScroll";
    static constexpr const char* LEVEL_PREFIX = "TrialDifficulty";
    static constexpr const char* RECORDS_BUTTON_NAME = "TrialRecordsButton";
    static constexpr const char* BRIEF_SCROLL_NAME = "BriefScroll";
    static constexpr const char* DUEL_COLUMN_NAME = "DuelColumn";
    static constexpr const char* START_NAME = "StartTrial";
    static constexpr const char* BACK_NAME = "BackButton";
    static constexpr const char* SOUND_NAME = "SoundButton";
    static constexpr std::array<const char*, 2> SIDE_NAMES = {"VeylSelect", "MorrakSelect"};
    static constexpr const char* CUSTOM_PANEL_NAME = "TrialCustomSettings";
    static constexpr const char* CUSTOM_PREFIX = "Custom_";
    static constexpr const char* CUSTOM_DONE_NAME = "CustomDone";
    static constexpr const char* RECORDS_PANEL_NAME = "TrialRecords";
    static constexpr const char* PROGRESS_NAME = "AchievementProgress";
    static constexpr const char* ACHIEVEMENT_SCROLL_NAME = "AchievementScroll";
    static constexpr const char* ACHIEVEMENT_PREFIX = "Achievement_";
    static constexpr const char* CLOSE_RECORDS_NAME = "CloseRecords";

    static constexpr const char* TRIAL_TITLE = "试炼模式";
    static constexpr const char* DUEL_TITLE = "决战模式";
    static constexpr const char* TRIAL_START = "进入试炼  →";
    static constexpr const char* DUEL_START = "进入决战  →";
    static constexpr const char* BACK_TEXT = "返回选择";
    static constexpr const char* SOUND_TEXT = "战斗音乐";
    static constexpr const char* CONTROLLED = "你操控 · ";
    static constexpr const char* OPPONENT = "对手 · ";
    static constexpr std::array<const char*, 2> SIDE_WORDS = {"维尔", "莫拉克"};
    static constexpr const char* SELECTED_MARK = "✓ ";
    static constexpr const char* ACHIEVED_MARK = "  ◆";
    static constexpr const char* GOAL_HEADING = "达成条件";
    static constexpr const char* RECORD_LINE = "◆ 已达成  ·  完成 %lld 次  ·  最快 %.1f 秒";
    static constexpr const char* NO_RECORD_LINE = "未达成 · 首次完成解锁同名成就";
    static constexpr const char* RECORDS_TITLE_SUFFIX = " · 试炼成就";
    static constexpr const char* RECORDS_COUNT = "已达成 %d / %d · 本机记录";
    static constexpr const char* ACHIEVED_CARD = "完成 %lld 次    ·    最快 %.1f 秒";
    static constexpr const char* NOT_ACHIEVED_CARD = "尚未达成";

    static constexpr Color SIDE_TINTS[2] = {Color::hex("7ed7ff"), Color::hex("ff809c")};
    static constexpr Color PLAIN_TEXT = Color::hex("bdd4ff");
    static constexpr Color PLAIN_ACCENT = Color::hex("94b9ef");
    static constexpr Color START_ACCENT = Color::hex("97ceff");
    static constexpr Color CUSTOM_ACCENT = Color::hex("b28bff");

    // Every literal rectangle of the screen and its two panels, in canvas pixels.
    struct Layout {
        static constexpr Rect2 SCREEN{{0.0, 0.0}, DesignCanvas::DESIGN_SIZE};
        static constexpr Rect2 PAGE_TITLE{64.0, 65.0, 650.0, 105.0};
        static constexpr Rect2 SOUND{754.0, 80.0, 262.0, 85.0};
        // The frames and side buttons stand at x = 64 + 522 x side.
        static constexpr double SIDE_STEP = 522.0;
        static constexpr Rect2 PORTRAIT_FRAME{64.0, 220.0, 430.0, 290.0};
        static constexpr Rect2 PORTRAIT_ART{5.0, 5.0, 420.0, 209.0};  // inside the frame
        static constexpr double PORTRAIT_SHOWN = 0.62;                // the top share of the image
        static constexpr Rect2 SIDE_BUTTON{64.0, 434.0, 430.0, 76.0};
        static constexpr Rect2 VS{497.0, 310.0, 86.0, 85.0};

        static constexpr Rect2 TRIAL_HEADING{64.0, 537.0, 952.0, 54.0};
        static constexpr Rect2 SELECTOR{64.0, 600.0, 952.0, 198.0};
        static constexpr Vec2d CARD_MIN{430.0, 84.0};
        static constexpr Vec2d CARD_SPACING{16.0, 12.0};
        static constexpr Rect2 ART{64.0, 825.0, 952.0, 460.0};
        static constexpr Rect2 DETAIL{64.0, 1308.0, 952.0, 352.0};
        static constexpr Rect2 DESCRIPTION{24.0, 20.0, 904.0, 312.0};  // inside the detail panel
        static constexpr Rect2 LEVEL_HEADING{64.0, 1685.0, 952.0, 55.0};
        // Levels 0 to 2 stand at x = 64 + 325 x level; the custom level below them.
        static constexpr double LEVEL_STEP = 325.0;
        static constexpr Rect2 LEVEL{64.0, 1760.0, 302.0, 120.0};
        static constexpr Rect2 CUSTOM_LEVEL{64.0, 1910.0, 450.0, 92.0};
        static constexpr Rect2 RECORDS_BUTTON{566.0, 1910.0, 450.0, 92.0};

        static constexpr Rect2 BRIEF_SCROLL{64.0, 585.0, 952.0, 1480.0};
        static constexpr Rect2 START{64.0, 2140.0, 450.0, 125.0};
        static constexpr Rect2 BACK{566.0, 2140.0, 450.0, 125.0};
        // Where the credit line stands on each page: under the buttons on the
        // trial page, between the fighters and the settings on the duel page.
        static constexpr double CREDIT_TRIAL_Y = 2270.0;
        static constexpr double CREDIT_DUEL_Y = 520.0;

        static constexpr Rect2 CUSTOM_PANEL{60.0, 340.0, 960.0, 760.0};
        static constexpr Rect2 CUSTOM_COLUMN{90.0, 390.0, 900.0, 660.0};

        static constexpr Rect2 RECORDS_TITLE{64.0, 100.0, 952.0, 100.0};
        static constexpr Rect2 RECORDS_COUNT{64.0, 220.0, 952.0, 58.0};
        static constexpr Rect2 PROGRESS{64.0, 302.0, 952.0, 12.0};
        static constexpr Rect2 ACHIEVEMENTS{64.0, 365.0, 952.0, 1690.0};
        static constexpr Rect2 CLOSE_RECORDS{64.0, 2120.0, 952.0, 118.0};
    };

    // One row of the custom-tuning panel: the key of `trial_custom` it edits,
    // its caption, the range and step the slider and box share, and whether
    // the box shows the value as a percentage (the stored value x 100).
    struct CustomRow {
        std::string_view key;
        std::string_view caption;
        double low;
        double high;
        double step;
        bool percent;
        std::string_view suffix;
        std::string_view mapping;
    };
    static const std::array<CustomRow, 3> CUSTOM_ROWS;

    TrialScreen();

    // --- inputs, set before the screen enters the tree ---
    std::string selected = "limitless";
    int side = 0;
    int trial_difficulty = 0;
    TrialTuning trial_custom = TrialCatalog::CUSTOM_DEFAULTS;
    int duel_side = 0;
    bool trial_enabled = true;

    // --- output: the duel page's column, empty until the root fills it ---
    BoxContainer* duel_column = nullptr;

    // The catalogue's records at the chosen level, by trial id.
    std::map<std::string, TrialRecord> records;

    Signal<std::string, int, int, TrialTuning> start_requested;
    Signal<> duel_start_requested;
    Signal<int> duel_side_changed;
    Signal<> back_requested;
    Signal<> sound_requested;

    // Shows the trial page (true) or the duel page (false).
    void set_mode(bool trial, bool animate = true);
    // Relabels, locks and tints the two side buttons for the current page, side and trial.
    void update_roles();

    // --- what the buttons do, for the tests ---
    void choose_level(int level, bool open_custom = true);
    void select_trial(const std::string& id, bool animate);
    void press_side(int value);
    void open_custom_settings();
    void close_custom_settings();
    void open_records();
    void close_records();

    // A trial's value of one custom key as `trial_custom` stores it.
    static double custom_value(const TrialTuning& tuning, std::string_view key);
    static void set_custom_value(TrialTuning& tuning, std::string_view key, double value);

    Button* side_button(int side_index) const;
    Button* level_button(int level) const;
    Button* card(const std::string& id) const;
    Button* start_button() const { return _start; }
    Button* back_button() const { return _back; }
    Button* records_button() const { return _records_button; }
    Label* page_title() const { return _page_title; }
    Label* heading() const { return _heading; }
    Label* rules() const { return _rules; }
    Label* goal() const { return _goal; }
    Label* record_line() const { return _record; }
    TextureRect* art() const { return _art; }
    Control* trial_content() const { return _trial_content; }
    ScrollContainer* brief_scroll() const { return _brief_scroll; }
    Control* custom_panel() const { return _custom.get(); }
    Control* records_panel() const { return _records.get(); }

  protected:
    void enter_tree() override;
    void unhandled_input(InputEvent& event) override;

  private:
    void _build();
    void _build_frame();
    void _build_trial_page();
    void _build_duel_page();
    void _build_shared_buttons();
    Button* _plain_button(Control* parent, const std::string& text, const Rect2& rect,
                          const Color& text_color = PLAIN_TEXT);
    void _style_card(Button& card, const TrialEntry& entry, bool chosen);
    void _reload_records();
    void _custom_row(BoxContainer* column, const CustomRow& row);
    void _achievement_card(BoxContainer* column, const TrialEntry& entry);
    void _place_credit();
    const TrialEntry* _selected_entry() const;
    bool _side_fixed() const;
    int _controlled_side() const;

    bool _built = false;
    Label* _page_title = nullptr;
    std::array<Button*, 2> _sides{};
    Control* _trial_content = nullptr;
    ScrollContainer* _selector = nullptr;
    std::map<std::string, Button*, std::less<>> _cards;
    TextureRect* _art = nullptr;
    Label* _heading = nullptr;
    Label* _rules = nullptr;
    Label* _goal = nullptr;
    Label* _record = nullptr;
    std::array<Button*, TrialCatalog::LEVEL_COUNT> _levels{};
    Button* _records_button = nullptr;
    ScrollContainer* _brief_scroll = nullptr;
    Button* _start = nullptr;
    Button* _back = nullptr;
    NodeRef<Control> _custom;
    NodeRef<Control> _records;
};
