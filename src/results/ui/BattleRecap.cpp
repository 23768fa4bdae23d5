/*
 * Builds the recap screen once, when the node first enters the tree, from the snapshot, titles,
 * mode name and back label, which therefore have to be set before that. The heading, cards,
 * outcome and footer then stay as built, while the body under the tabs is thrown away and rebuilt
 * whenever a side is selected or a row is toggled. Because of that, the open rows are remembered
 * in `expanded` and not in the widgets. The title plate opens a picker laid over the screen, and
 * its choice comes back through selected_title. Going back and retrying are only emitted as
 * signals for others to act on.
 */
#include "results/ui/BattleRecap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/VBoxContainer.h"
#include "menu/AuthorCredit.h"
#include "menu/DisplayKit.h"
#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"
#include "results/BattleRecord.h"

namespace {

constexpr double HEADING_SIZE = 60.0;
constexpr double DURATION_SIZE = 36.0;
constexpr double COLUMN_SPACING = 40.0;
constexpr double CARD_SPACING = 30.0;
constexpr double PORTRAIT_HEIGHT = 245.0;
constexpr double NAME_SIZE = 40.0;
constexpr double CARD_LINE_SIZE = 29.0;
constexpr double OUTCOME_SIZE = 30.0;
constexpr double TITLE_MIN_HEIGHT = 230.0;
constexpr double TITLE_SIZE = 62.0;
// Smaller than TITLE_SIZE because the badge it serves is set on three lines.
constexpr double BADGE_SIZE = 48.0;
constexpr double TAB_SPACING = 16.0;
constexpr double TAB_HEIGHT = 102.0;
constexpr double BODY_SPACING = 32.0;
constexpr double TOTALS_SPACING = 24.0;
constexpr double TOTALS_SIZE = 100.0;
constexpr double FIGURES_SPACING = 22.0;
constexpr double FIGURES_SIZE = 44.0;
constexpr double METRIC_SPACING = 12.0;
constexpr double CAPTION_SIZE = 30.0;
constexpr double BREAKDOWN_SIZE = 42.0;
constexpr double NO_ROWS_SIZE = 32.0;
constexpr double ROW_INSET = 26.0;
constexpr double ROW_SPACING = 16.0;
constexpr double ROW_NAME_SIZE = 38.0;
constexpr double ROW_LINE_SIZE = 30.0;
constexpr double AMOUNT_SIZE = 34.0;
constexpr double BAR_HEIGHT = 9.0;
constexpr double BAR_RADIUS = 4.0;
constexpr double FOOTER_SPACING = 24.0;
constexpr double FOOTER_FONT_SIZE = 38.0;
constexpr double PICKER_SPACING = 24.0;
constexpr double PICKER_HEADING_SIZE = 60.0;
constexpr double PICKER_TITLE_SIZE = 42.0;
constexpr double PICKER_TITLE_HEIGHT = 180.0;
// How far a touch may move in the two scroll areas before it counts as a drag, so that a slightly
// slipping finger still presses the buttons inside them.
constexpr double DRAG_DEAD_ZONE = 14.0;
// Far beyond any battle's figures, and well inside what a 64-bit integer holds.
constexpr double LARGEST_SHOWN = 1e15;

// The pattern must consume exactly one double. Output longer than 95 characters is cut off, since
// snprintf never writes past the buffer.
std::string printed(const char* pattern, double value) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Colours multiplied channel by channel: how a tab is dimmed.
Color tinted(const Color& color, const Color& tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// Infinity and values that are not numbers count as 0 throughout the recap, so that sorting,
// dividing and converting to integers stay well defined.
double finite_or_zero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

StyleBox title_style() {
    return MenuStyle::panel_style(BattleRecap::TITLE_FILL, BattleRecap::TITLE_BORDER, 18.0, 1.0, 0.0);
}

// A wrapping button drawn as the title plate in every state.
std::unique_ptr<Button> title_plate(const std::string& text, double size, double min_height) {
    auto button = std::make_unique<Button>(text);
    button->set_font(DisplayKit::brush_font());
    button->set_font_size(size);
    button->set_autowrap(true);
    button->set_all_styles(title_style());
    // Keyboard focus shows as a gold outline alone. It is set after set_all_styles so that the
    // call cannot replace it.
    StyleBox focus = StyleBox::empty();
    focus.border = ExtractionUi::GOLD;
    focus.border_width = 3.0;
    focus.corner_radius = 18.0;
    button->set_style(ButtonState::FOCUS, focus);
    for (ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED}) {
        button->set_font_color(state, BattleRecap::TITLE_TEXT);
    }
    button->set_custom_minimum_size({0.0, min_height});
    return button;
}

Label* add_label(BoxContainer* parent, const std::string& text, double size, const Color& color) {
    return parent->add(ExtractionUi::label(text, size, color));
}

}  // namespace

BattleRecap::BattleRecap() : Control(NODE_NAME) {
    set_rect(Layout::SCREEN);
    set_mouse_filter(MouseFilter::STOP);
}

// --- formatting -------------------------------------------------------------------------

std::string BattleRecap::format_number(double value) {
    // The limits come before the cast because converting a double outside the range of long long
    // is undefined. Negative figures show as 0, and so does infinity, which finite_or_zero catches
    // before the upper limit applies.
    const double shown = std::min(std::max(0.0, finite_or_zero(value)), LARGEST_SHOWN);
    const std::string digits = std::to_string(static_cast<long long>(std::round(shown)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three. For
        // 1234567 that is at i = 1 (six left) and i = 4 (three left), giving 1,234,567; i = 0 is
        // skipped so that 123 gets no leading comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

std::string BattleRecap::format_duration(double seconds) {
    const double shown = std::min(std::max(0.0, finite_or_zero(seconds)), LARGEST_SHOWN);
    // Rounded down, so 125.9 seconds show as 02:05. Minutes do not roll over into hours: 3600
    // seconds show as 60:00, and the field simply grows wider from 100 minutes on.
    const auto whole = static_cast<long long>(std::floor(shown));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

double BattleRecap::share(double part, double total) {
    // A total below 1 is treated as 1, which avoids dividing by zero for a side that dealt
    // nothing. So 250 of 1000 gives 25, but 0.5 of 0.5 gives 50. The clamp holds the result to 100
    // when a row exceeds the total.
    const double divisor = std::max(1.0, finite_or_zero(total));
    return std::clamp(finite_or_zero(part) / divisor * 100.0, 0.0, 100.0);
}

std::vector<BattleSkillRow> BattleRecap::ordered_rows(const BattleSnapshotSide& side) {
    std::vector<BattleSkillRow> rows;
    for (const auto& [key, row] : side.skills) {
        rows.push_back(row);
        // The id names the row's widgets and is the key into `expanded`, so a row stored without
        // one takes its map key. Rows are copies, and the snapshot is left as it was.
        if (rows.back().id.empty()) {
            rows.back().id = key;
        }
    }
    // Highest damage first, with equal damage ordered by id so that the rows keep their places
    // from one rebuild to the next. Damage that is not a number has to be replaced first: it would
    // break the strict ordering std::sort relies on.
    std::sort(rows.begin(), rows.end(), [](const BattleSkillRow& a, const BattleSkillRow& b) {
        const double da = finite_or_zero(a.damage), db = finite_or_zero(b.damage);
        return da != db ? da > db : a.id < b.id;
    });
    return rows;
}

// The tint colours both the row's name and its bar. Ids are matched exactly, and an id not listed
// here falls back to blue.
Color BattleRecap::row_tint(std::string_view id) {
    if (id == "black_flash") {
        return PINK;
    }
    if (id == "purple" || id == "unlimited" || id == "domain") {
        return Color::hex("b79bff");
    }
    if (id == "punch" || id == "precision" || id == "collapse") {
        return GOLD;
    }
    if (id == "red" || id == "fire" || id == "blood_poison") {
        return Color::hex("ff9c7e");
    }
    return BLUE;
}

std::string BattleRecap::count_text(const BattleSkillRow& row) {
    // These two ids get a fixed caption in place of a cast count. The others show their casts,
    // with a different verb for "purple", and a negative count is shown as 0.
    if (row.id == "blood_poison") {
        return "持续伤害";
    }
    if (row.id == "wall") {
        return "碰撞伤害";
    }
    return (row.id == "purple" ? "生成 " : "释放 ") + std::to_string(std::max(0, row.casts)) + " 次";
}

std::string BattleRecap::title_text(const std::string& title) {
    if (title != BattleRecord::CHANT_BADGE) {
        return title;
    }
    // The badge is spread over three lines: two bracketed items, two more, then the fifth item
    // without brackets. This relies on CHANT_BADGE_ITEMS having at least five entries.
    const auto& items = BattleRecord::CHANT_BADGE_ITEMS;
    const auto bracketed = [](std::string_view item) {
        return std::string(BattleRecord::BADGE_OPEN) + std::string(item) +
               std::string(BattleRecord::BADGE_CLOSE);
    };
    return bracketed(items[0]) + bracketed(items[1]) + "\n" + bracketed(items[2]) + bracketed(items[3]) +
           "\n" + std::string(items[4]);
}

double BattleRecap::title_size(const std::string& title) {
    return title == BattleRecord::CHANT_BADGE ? BADGE_SIZE : TITLE_SIZE;
}

// --- building ----------------------------------------------------------------------------

int BattleRecap::_player() const {
    // Any value other than 1 counts as side 0, so the result is a valid index into the two sides
    // and 1 - _player() is the opponent.
    return snapshot.player == 1 ? 1 : 0;
}

const BattleSnapshotSide& BattleRecap::_side(int side) const {
    return snapshot.sides[side == 1 ? 1 : 0];
}

Button* BattleRecap::tab(int side) const {
    return _tabs[side == 1 ? 1 : 0];
}

void BattleRecap::enter_tree() {
    // Entering the tree again keeps the existing widgets and the selected side. On the first entry
    // the viewer's own side is selected, which replaces a side chosen by an earlier select_side.
    if (!_built) {
        _built = true;
        selected_side = _player();
        _build();
    }
}

void BattleRecap::_build() {
    auto* background = make_child<ColorRect>(BACKGROUND, "Background");
    background->set_rect(Layout::SCREEN);
    background->set_mouse_filter(MouseFilter::IGNORE);

    Label* heading = add(ExtractionUi::label(HEADING, HEADING_SIZE, Color::white()));
    heading->set_name("Heading");
    heading->set_rect(Layout::HEADING);
    heading->set_vertical_alignment(VerticalAlignment::CENTER);

    Label* duration = add(ExtractionUi::label(format_duration(snapshot.duration), DURATION_SIZE, MUTED));
    duration->set_name("Duration");
    duration->set_autowrap(false);
    duration->set_rect(Layout::DURATION);
    duration->set_alignment(HorizontalAlignment::RIGHT, VerticalAlignment::CENTER);

    auto* scroll = make_child<ScrollContainer>(SCROLL_NAME);
    scroll->set_rect(Layout::SCROLL);
    scroll->set_horizontal_mode(ScrollMode::DISABLED);
    scroll->set_dead_zone(DRAG_DEAD_ZONE);
    VBoxContainer* column = ExtractionUi::scroll_column(scroll, "RecapColumn", COLUMN_SPACING);

    auto* cards = column->make_child<HBoxContainer>("MatchUp");
    cards->set_separation(CARD_SPACING);
    _card(cards, _player());
    _card(cards, 1 - _player());

    // The draw is tested first, since a winner of -1 would otherwise compare unequal to the player
    // and read as a loss.
    const char* outcome = snapshot.winner < 0 ? DRAW : (snapshot.winner == _player() ? WIN : LOSS);
    add_label(column, outcome + std::string(OUTCOME_SEPARATOR) + mode_name, OUTCOME_SIZE, MUTED)
        ->set_name("Outcome");

    if (!titles.empty()) {
        // The empty check above is needed for the clamp too: with no titles its upper bound would
        // be -1, below the lower one, which std::clamp does not allow. Without titles no plate is
        // made and _title is left unset.
        selected_title = std::clamp(selected_title, 0, static_cast<int>(titles.size()) - 1);
        _title = column->add(title_plate("", TITLE_SIZE, TITLE_MIN_HEIGHT));
        _title->set_name(TITLE_NAME);
        _title->listen(_title->pressed, [this] { open_title_picker(); });
        _show_title();
    }

    // The tabs come before the body is filled because _rebuild_body also recolours them, and _body
    // has to be assigned before that call, which returns at once when it is null.
    _tab_row(column);
    _body = column->make_child<VBoxContainer>(BODY_NAME);
    _body->set_separation(BODY_SPACING);
    _rebuild_body();

    AuthorCredit::add_to(this, Layout::CREDIT);
    if (auto* update = find_child_as<Control>(AuthorCredit::UPDATE_NAME)) {
        update->set_rect(Layout::UPDATE);
    }
    _footer();
}

void BattleRecap::_card(BoxContainer* row, int side) {
    const BattleSnapshotSide& who = _side(side);
    const bool mine = side == _player();
    // The card is named after the side's index, not its position: when the viewer played side 1,
    // Card1 is added first and Card0 second.
    auto* card = row->make_child<VBoxContainer>("Card" + std::to_string(side));
    card->set_separation(12.0);
    card->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;

    auto* portrait = card->make_child<TextureRect>(ExtractionUi::image(*this, who.portrait), "Portrait");
    portrait->set_stretch(TextureStretch::KEEP_ASPECT);
    portrait->set_custom_minimum_size({0.0, PORTRAIT_HEIGHT});
    portrait->set_mouse_filter(MouseFilter::IGNORE);

    Label* name = add_label(card, who.name, NAME_SIZE, mine ? BLUE : PINK);
    name->set_horizontal_alignment(HorizontalAlignment::CENTER);
    // Health left as a percentage: 30 of 120 gives 25. Negative health counts as 0 and a maximum
    // below 1 as 1, but unlike share there is no upper limit, so health above the maximum shows as
    // more than 100.
    const double left =
        std::max(0.0, finite_or_zero(who.hp)) / std::max(1.0, finite_or_zero(who.max_hp)) * 100.0;
    Label* line =
        add_label(card, (mine ? YOU : OPPONENT) + printed(HEALTH_LEFT, left), CARD_LINE_SIZE, MUTED);
    line->set_horizontal_alignment(HorizontalAlignment::CENTER);
}

void BattleRecap::_tab_row(BoxContainer* column) {
    auto* tabs = column->make_child<HBoxContainer>("Tabs");
    tabs->set_separation(TAB_SPACING);
    // The viewer's tab is added first whichever side that is, while _tabs is indexed by side. With
    // the viewer on side 1, the first button is stored in _tabs[1] and selects side 1.
    for (int side : {_player(), 1 - _player()}) {
        const bool mine = side == _player();
        Button* tab = tabs->add(ExtractionUi::button(mine ? OWN_TAB : ENEMY_TAB, mine ? BLUE : PINK));
        tab->set_name(SIDE_PREFIX + std::to_string(side));
        tab->set_custom_minimum_size({0.0, TAB_HEIGHT});
        tab->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
        tab->listen(tab->pressed, [this, side] { select_side(side); });
        _tabs[side] = tab;
    }
}

void BattleRecap::_footer() {
    auto* footer = make_child<HBoxContainer>("Footer");
    footer->set_rect(Layout::FOOTER);
    footer->set_separation(FOOTER_SPACING);

    _back = footer->add(ExtractionUi::button(back_label, MUTED));
    _back->set_name(BACK_NAME);
    _back->set_font_size(FOOTER_FONT_SIZE);
    _back->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    // The screen does not close itself; the cancel action emits this same signal when no picker is
    // open.
    _back->listen(_back->pressed, [this] { back_requested.emit(); });

    _retry = footer->add(ExtractionUi::button(RETRY_LABEL, RETRY_TEXT));
    _retry->set_name(RETRY_NAME);
    _retry->set_font_size(FOOTER_FONT_SIZE);
    _retry->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    // The retry button is filled with a solid colour, so its normal, hover and pressed styles are
    // replaced one by one: hover is lighter, and pressed is mixed a fifth of the way towards the
    // text colour.
    const StyleBox filled = MenuStyle::panel_style(RETRY_FILL, RETRY_FILL, 14.0, 0.0, 0.0);
    _retry->set_style(ButtonState::NORMAL, filled);
    _retry->set_style(ButtonState::HOVER,
                      MenuStyle::panel_style(RETRY_FILL.lightened(0.25), RETRY_FILL, 14.0, 0.0, 0.0));
    _retry->set_style(ButtonState::PRESSED,
                      MenuStyle::panel_style(RETRY_FILL.lerp(RETRY_TEXT, 0.2), RETRY_FILL, 14.0, 0.0, 0.0));
    for (ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED}) {
        _retry->set_font_color(state, RETRY_TEXT);
    }
    _retry->listen(_retry->pressed, [this] { retry_requested.emit(); });
}

void BattleRecap::_show_title() {
    // There is no plate when the recap was built without titles, yet choose_title can still be
    // called from outside.
    if (_title == nullptr || titles.empty()) {
        return;
    }
    // Clamped again because selected_title may have been changed since the plate was built. Text
    // and font size are set together, as the badge needs its own of both.
    const std::string& title = titles[std::clamp(selected_title, 0, static_cast<int>(titles.size()) - 1)];
    _title->set_text(title_text(title));
    _title->set_font_size(title_size(title));
}

// --- the body ------------------------------------------------------------------------------

void BattleRecap::select_side(int side) {
    // Selecting the side already shown rebuilds the body as well. Before the recap is built there
    // is no body yet, and only the field changes.
    selected_side = side == 1 ? 1 : 0;
    _rebuild_body();
}

void BattleRecap::toggle_row(const std::string& id) {
    // Indexing adds a missing id as false, so the first toggle opens the row. Each side has its
    // own map, and the same technique can be open for one fighter and closed for the other.
    bool& open = expanded[selected_side == 1 ? 1 : 0][id];
    open = !open;
    _rebuild_body();
}

void BattleRecap::_rebuild_body() {
    if (_body == nullptr) {
        return;
    }
    // The children are queued for deletion rather than destroyed here, because a rebuild can start
    // from the pressed signal of a toggle inside this very body, and that button has to outlive
    // its own handler.
    for (Node* child : _body->children()) {
        child->queue_free();
    }
    for (int side = 0; side < 2; ++side) {
        if (Button* tab = _tabs[side]) {
            const Color accent = side == _player() ? BLUE : PINK;
            // The selected tab keeps its full accent and the other is dimmed. The accent follows
            // the side, not the selection, so blue stays the viewer's colour.
            ExtractionUi::apply_accent(*tab, side == selected_side ? accent : tinted(accent, DIMMED_TAB));
        }
    }

    const BattleSnapshotSide& side = _side(selected_side);
    auto* totals = _body->make_child<HBoxContainer>("Totals");
    totals->set_separation(TOTALS_SPACING);
    _metric(totals, "造成伤害", format_number(side.damage), TOTALS_SIZE, BLUE);
    _metric(totals, "黑闪命中", format_number(side.black_flashes), TOTALS_SIZE, PINK);

    auto* figures = _body->make_child<HBoxContainer>("Figures");
    figures->set_separation(FIGURES_SPACING);
    _metric(figures, "承受伤害", format_number(side.taken), FIGURES_SIZE, Color::white());
    _metric(figures, "有效治疗", format_number(side.healing), FIGURES_SIZE, HEALING);
    _metric(figures, "成功闪避", format_number(side.evades), FIGURES_SIZE, EVADES);

    if (side.id == JACKPOT_FIGHTER) {
        // The block appears for this fighter even when its figures were never recorded; they then
        // show as zeros.
        const JackpotStats stats = side.jaxtel.value_or(JackpotStats{});
        auto* jackpots = _body->make_child<HBoxContainer>(JACKPOT_NAME);
        jackpots->set_separation(FIGURES_SPACING);
        _metric(jackpots, "中奖次数", format_number(stats.jackpots), FIGURES_SIZE, HEALING);
        _metric(jackpots, "最长连庄", format_number(stats.longest_chain), FIGURES_SIZE, GOLD);
        _metric(jackpots, "大奖伤害", format_number(stats.jackpot_damage), FIGURES_SIZE, HEALING);
    }

    add_label(_body, BREAKDOWN, BREAKDOWN_SIZE, Color::white())->set_name("Breakdown");
    const std::vector<BattleSkillRow> rows = ordered_rows(side);
    if (rows.empty()) {
        add_label(_body, NO_ROWS, NO_ROWS_SIZE, MUTED)->set_name("NoRows");
    }
    for (const BattleSkillRow& row : rows) {
        // Shares are taken of the side's whole damage, not of the sum of its rows, so they need
        // not add up to 100.
        _skill_row(row, side.damage);
    }
}

void BattleRecap::_metric(BoxContainer* row, const std::string& caption, const std::string& value,
                          double size, const Color& color) {
    auto* metric = row->make_child<VBoxContainer>();
    metric->set_separation(METRIC_SPACING);
    metric->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    add_label(metric, caption, CAPTION_SIZE, MUTED);
    Label* shown = add_label(metric, value, size, color);
    shown->set_name("Value");
}

void BattleRecap::_skill_row(const BattleSkillRow& row, double total) {
    const Color tint = row_tint(row.id);
    const std::map<std::string, bool, std::less<>>& open_rows = expanded[selected_side == 1 ? 1 : 0];
    // Looked up with find so that drawing a row adds no entry to the map; an id not yet toggled
    // counts as closed.
    const auto found = open_rows.find(row.id);
    const bool open = found != open_rows.end() && found->second;
    const double part = share(row.damage, total);

    StyleBox style = MenuStyle::panel_style(ROW_FILL, ROW_BORDER, 18.0, 1.0, 0.0);
    style.set_content_margins(ROW_INSET, ROW_INSET);
    auto* panel = _body->make_child<PanelContainer>(style, SKILL_PREFIX + row.id);
    auto* column = panel->make_child<VBoxContainer>();
    column->set_separation(ROW_SPACING);

    // A row without a caption shows its id. Both choices are strings inside `row`, so the
    // reference stays valid through this call.
    const std::string& name = row.name.empty() ? row.id : row.name;
    auto* toggle = column->add(std::make_unique<Button>(name + (open ? OPEN_MARK : CLOSED_MARK)));
    toggle->set_name(EXPAND_PREFIX + row.id);
    toggle->set_font(ExtractionUi::label_font(ROW_NAME_SIZE));
    toggle->set_font_size(ROW_NAME_SIZE);
    toggle->set_text_alignment(HorizontalAlignment::LEFT);
    toggle->set_autowrap(true);
    toggle->set_all_styles(StyleBox::empty());
    for (ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED}) {
        toggle->set_font_color(state, tint);
    }
    // The handler needs its own copy of the id: `row` belongs to a vector local to _rebuild_body,
    // which is gone by the time the button is pressed.
    const std::string id = row.id;
    toggle->listen(toggle->pressed, [this, id] { toggle_row(id); });

    auto* line = column->make_child<HBoxContainer>("Line");
    line->set_separation(16.0);
    Label* count = add_label(line, count_text(row), ROW_LINE_SIZE, MUTED);
    count->set_name("Count");
    count->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    count->size_flags_vertical = SizeFlags::SHRINK_CENTER;
    Label* amount =
        add_label(line, format_number(row.damage) + printed(SHARE_FORMAT, part), AMOUNT_SIZE, Color::white());
    amount->set_name(AMOUNT_NAME);
    // Wrapping is off so that the amount and its share stay on one line beside the cast count,
    // which takes the spare width.
    amount->set_autowrap(false);
    amount->set_horizontal_alignment(HorizontalAlignment::RIGHT);

    auto* bar = column->make_child<ProgressBar>(BAR_NAME);
    // The range matches what share returns, so the bar and the printed percentage come from the
    // same value.
    bar->set_range(0.0, 100.0);
    bar->set_step(0.0);
    bar->set_value(part);
    bar->set_show_percentage(false);
    bar->set_custom_minimum_size({0.0, BAR_HEIGHT});
    bar->set_track_style(MenuStyle::panel_style(BAR_TRACK, BAR_TRACK, BAR_RADIUS, 0.0, 0.0));
    bar->set_fill_style(MenuStyle::panel_style(tint, tint, BAR_RADIUS, 0.0, 0.0));
    bar->set_mouse_filter(MouseFilter::IGNORE);

    if (open) {
        // Average damage per hit: 900 over 4 hits gives 225. With no hits recorded the divisor is
        // 1, and the row's whole damage appears as the average.
        const std::string average = format_number(row.damage / std::max(1, row.hits));
        char details[160];
        // DETAILS_FORMAT must take an int and then a string, in this order. The text is cut at 159
        // bytes.
        std::snprintf(details, sizeof details, DETAILS_FORMAT, std::max(0, row.hits), average.c_str());
        add_label(column, details, ROW_LINE_SIZE, MUTED)->set_name(DETAILS_PREFIX + row.id);
    }
}

// --- the title picker -------------------------------------------------------------------------

void BattleRecap::open_title_picker() {
    // Only one picker is open at a time, and with no titles there would be nothing to choose.
    if (_picker || titles.empty()) {
        return;
    }
    auto* picker = make_child<ColorRect>(PICKER_SHADE, PICKER_NAME);
    picker->set_rect(Layout::SCREEN);
    picker->set_mouse_filter(MouseFilter::STOP);
    // This reference is what marks the picker as open, both for the guard above and for the cancel
    // action.
    _picker = NodeRef<Control>(picker);

    auto* scroll = picker->make_child<ScrollContainer>("PickerScroll");
    scroll->set_rect(Layout::PICKER_SCROLL);
    scroll->set_horizontal_mode(ScrollMode::DISABLED);
    scroll->set_dead_zone(DRAG_DEAD_ZONE);
    auto* column = scroll->make_child<VBoxContainer>("PickerColumn");
    column->set_separation(PICKER_SPACING);
    add_label(column, PICKER_HEADING, PICKER_HEADING_SIZE, PICKER_TEXT);
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        // The choices show each title exactly as stored, without the line breaks title_text adds,
        // and all at one size. The brush font set by title_plate is replaced just below.
        Button* choice = column->add(title_plate(titles[i], PICKER_TITLE_SIZE, PICKER_TITLE_HEIGHT));
        choice->set_name(PICKER_TITLE_PREFIX + std::to_string(i));
        choice->set_font(ExtractionUi::label_font(PICKER_TITLE_SIZE));
        for (ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED}) {
            choice->set_font_color(state, PICKER_TEXT);
        }
        // The handler keeps the index, not the text, so `titles` must keep its order while the
        // picker is open. choose_title checks the range again.
        choice->listen(choice->pressed, [this, i] { choose_title(i); });
    }

    Button* back = picker->add(ExtractionUi::button(PICKER_BACK, BLUE));
    back->set_name(PICKER_BACK_NAME);
    back->set_rect(Layout::PICKER_BACK);
    back->listen(back->pressed, [this] { close_title_picker(); });
}

void BattleRecap::close_title_picker() {
    // The node is only queued for deletion, as its own buttons can lead here. Clearing the
    // reference at once lets the picker be opened again without waiting for that.
    if (Control* picker = _picker.get()) {
        picker->queue_free();
    }
    _picker = {};
}

void BattleRecap::choose_title(int index) {
    // An index outside the list leaves the current title alone, but the picker closes all the
    // same.
    if (index >= 0 && index < static_cast<int>(titles.size())) {
        selected_title = index;
        _show_title();
    }
    close_title_picker();
}

void BattleRecap::unhandled_input(InputEvent& event) {
    if (!event.is_action_pressed(ACTION_CANCEL)) {
        return;
    }
    // Marked as handled before acting, so that this press is not also taken by another node. With
    // the picker open, the first cancel closes it and a second one asks to go back.
    event.set_handled();
    if (_picker) {
        close_title_picker();
    } else {
        back_requested.emit();
    }
}
