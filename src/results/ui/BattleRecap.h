// The statistics page after a fight: its length, both fighters with the
// health they kept, the outcome, the titles the player earned (with a picker
// when there are several), and for either side the totals and a breakdown of
// damage per technique whose rows open one by one. It only reads the frozen
// snapshot it is given, answers through two events and never closes itself:
// the opener frees it on either. The duel scene opens it; the arena and the
// meme brawl open it the same way with their own mode names.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Signal.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "results/BattleSkillRow.h"
#include "results/BattleSnapshot.h"

class BattleRecap : public Control {
  public:
    static constexpr const char* NODE_NAME = "BattleRecap";
    static constexpr const char* SCROLL_NAME = "RecapScroll";
    static constexpr const char* TITLE_NAME = "RecapTitle";
    static constexpr const char* SIDE_PREFIX = "Side";
    static constexpr const char* BODY_NAME = "RecapBody";
    static constexpr const char* JACKPOT_NAME = "JaxtelRecapStats";
    static constexpr const char* SKILL_PREFIX = "Skill_";
    static constexpr const char* EXPAND_PREFIX = "Expand_";
    static constexpr const char* DETAILS_PREFIX = "Details_";
    static constexpr const char* AMOUNT_NAME = "DamageAmount";
    static constexpr const char* BAR_NAME = "Share";
    static constexpr const char* BACK_NAME = "RecapBack";
    static constexpr const char* RETRY_NAME = "RecapRetry";
    static constexpr const char* PICKER_NAME = "TitlePicker";
    static constexpr const char* PICKER_BACK_NAME = "PickerBack";
    static constexpr const char* PICKER_TITLE_PREFIX = "Title_";

    static constexpr Color BLUE = Color::hex("8bd5ff");   // the player
    static constexpr Color PINK = Color::hex("ff789a");   // the opponent, black flashes
    static constexpr Color MUTED = Color::hex("93a5be");  // captions
    static constexpr Color BACKGROUND = Color::hex("090f1c");
    static constexpr Color DIMMED_TAB = Color::hex("8b97ab");
    static constexpr Color TITLE_TEXT = Color::hex("f0e4ba");
    static constexpr Color TITLE_FILL = Color::hex("151c2b");
    static constexpr Color TITLE_BORDER = Color::hex("46423b");
    static constexpr Color PICKER_TEXT = Color::hex("efe1b4");
    static constexpr Color PICKER_SHADE{0.02f, 0.03f, 0.06f, 0.96f};
    static constexpr Color ROW_FILL = Color::hex("111b2c");
    static constexpr Color ROW_BORDER = Color::hex("26344a");
    static constexpr Color BAR_TRACK = Color::hex("263349");
    static constexpr Color RETRY_FILL = Color::hex("badfff");
    static constexpr Color RETRY_TEXT = Color::hex("101b31");
    static constexpr Color HEALING = Color::hex("81dfb4");
    static constexpr Color EVADES = Color::hex("c5b1ff");
    static constexpr Color GOLD = Color::hex("efd58a");

    static constexpr const char* HEADING = "战绩复盘";
    static constexpr const char* DEFAULT_MODE_NAME = "沃斯特决战";
    static constexpr const char* DEFAULT_BACK_LABEL = "返回结算";
    static constexpr const char* RETRY_LABEL = "再战一局  →";
    static constexpr const char* YOU = "你";
    static constexpr const char* OPPONENT = "对手";
    static constexpr const char* HEALTH_LEFT = "  ·  剩余生命 %.0f%%";
    static constexpr const char* WIN = "胜利";
    static constexpr const char* DRAW = "平局";
    static constexpr const char* LOSS = "落败";
    static constexpr const char* OUTCOME_SEPARATOR = "  /  ";
    static constexpr const char* OWN_TAB = "我方数据";
    static constexpr const char* ENEMY_TAB = "敌方数据";
    static constexpr const char* BREAKDOWN = "伤害构成";
    static constexpr const char* NO_ROWS = "本局暂无技能记录";
    static constexpr const char* PICKER_HEADING = "本局获得";
    static constexpr const char* PICKER_BACK = "返回复盘";
    static constexpr const char* OPEN_MARK = "   −";
    static constexpr const char* CLOSED_MARK = "   +";
    static constexpr const char* SHARE_FORMAT = "   /   %.1f%%";
    static constexpr const char* DETAILS_FORMAT = "伤害命中  %d 次     单次均伤  %s";
    // The slot-machine fighter, whose side also shows its jackpot figures.
    static constexpr const char* JACKPOT_FIGHTER = "jaxtel";

    // Every literal rectangle of the page, in canvas pixels.
    struct Layout {
        static constexpr Rect2 SCREEN{{0.0, 0.0}, DesignCanvas::DESIGN_SIZE};
        static constexpr Rect2 HEADING{64.0, 56.0, 600.0, 90.0};
        static constexpr Rect2 DURATION{820.0, 75.0, 196.0, 60.0};
        static constexpr Rect2 SCROLL{64.0, 180.0, 952.0, 1820.0};
        // The credit lines stand between the scroll and the footer, so none of
        // them draws over the buttons: the update line moves up over the
        // credit; the free-entry notice keeps its place under the footer.
        static constexpr Rect2 UPDATE{64.0, 2012.0, 952.0, 44.0};
        static constexpr Rect2 CREDIT{64.0, 2070.0, 952.0, 50.0};
        static constexpr Rect2 FOOTER{64.0, 2150.0, 952.0, 120.0};
        static constexpr Rect2 PICKER_SCROLL{64.0, 200.0, 952.0, 1750.0};
        static constexpr Rect2 PICKER_BACK{64.0, 2110.0, 952.0, 120.0};
    };

    BattleRecap();

    // --- inputs, set before the page enters the tree ---
    BattleSnapshot snapshot;          // a copy of the frozen battle
    std::vector<std::string> titles;  // the titles to offer, usually the player's side's
    std::string mode_name = DEFAULT_MODE_NAME;
    std::string back_label = DEFAULT_BACK_LABEL;

    // --- state ---
    int selected_side = 0;  // starts at the snapshot's player side
    int selected_title = 0;
    std::array<std::map<std::string, bool, std::less<>>, 2> expanded;  // per side: skill id -> open

    Signal<> back_requested;
    Signal<> retry_requested;

    // --- formatting ---
    // Rounded to a whole number (halves away from zero), commas between
    // groups of three digits; never negative (and 0 for a value that is not a number).
    static std::string format_number(double value);
    // Whole minutes and remaining whole seconds, "%02d:%02d".
    static std::string format_duration(double seconds);
    // `part` as a percentage of `total`, counting a total below 1 as 1; 0..100.
    static double share(double part, double total);
    // The side's rows, most damage first, equal damage by row key.
    static std::vector<BattleSkillRow> ordered_rows(const BattleSnapshotSide& side);
    static Color row_tint(std::string_view id);
    // What the row's count line says on its left.
    static std::string count_text(const BattleSkillRow& row);
    // The title button's text and size: the chant badge on three lines of its
    // items, any other title as it stands.
    static std::string title_text(const std::string& title);
    static double title_size(const std::string& title);

    // --- what the tests and the opener press ---
    void select_side(int side);
    void toggle_row(const std::string& id);
    void open_title_picker();
    void close_title_picker();
    void choose_title(int index);
    bool title_picker_open() const { return static_cast<bool>(_picker); }

    Button* tab(int side) const;
    BoxContainer* body() const { return _body; }
    Button* title_button() const { return _title; }
    Control* title_picker() const { return _picker.get(); }
    Button* back_button() const { return _back; }
    Button* retry_button() const { return _retry; }

  protected:
    void enter_tree() override;
    void unhandled_input(InputEvent& event) override;

  private:
    void _build();
    void _card(BoxContainer* row, int side);
    void _tab_row(BoxContainer* column);
    void _footer();
    void _rebuild_body();
    void _metric(BoxContainer* row, const std::string& caption, const std::string& value, double size,
                 const Color& color);
    void _skill_row(const BattleSkillRow& row, double total);
    const BattleSnapshotSide& _side(int side) const;
    int _player() const;
    void _show_title();

    bool _built = false;
    BoxContainer* _body = nullptr;
    Button* _title = nullptr;
    std::array<Button*, 2> _tabs{};
    Button* _back = nullptr;
    Button* _retry = nullptr;
    NodeRef<Control> _picker;
};
