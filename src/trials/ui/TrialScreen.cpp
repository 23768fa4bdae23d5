/*
 * Builds the menu page on which the player sets up either the plain duel or a trial, and sends the
 * outcome on as signals rather than acting on the match itself. The nodes are built once, on first
 * entry into the tree, after the starting values have been normalised. From then on a level press
 * reloads that level's records and goes on to select_trial, which redraws cards, texts and,
 * through update_roles, the side buttons. Switching mode shows one of two page contents over a
 * shared frame. The tuning and records panels exist only while open and are held by node
 * references.
 */
#include "trials/ui/TrialScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/input/InputEvent.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpinBox.h"
#include "engine/ui/VBoxContainer.h"
#include "fighters/FighterRoster.h"
#include "menu/AuthorCredit.h"
#include "menu/CursedButtonSkin.h"
#include "menu/DisplayKit.h"
#include "menu/DragScrollContainer.h"
#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"
#include "menu/TuningValue.h"

namespace {

constexpr Color BACKGROUND = Color::hex("0b1429");
constexpr Color FRAME_FILL = Color::hex("101d35");
constexpr Color FRAME_BORDER = Color::hex("5375a1");
constexpr Color VS_COLOR = Color::hex("c5d5f4");
constexpr Color DETAIL_FILL = Color::hex("111e36");
constexpr Color DETAIL_BORDER = Color::hex("405779");
constexpr Color RULES_COLOR = Color::hex("becce4");
constexpr Color GOAL_COLOR = Color::hex("9bdcff");
constexpr Color RECORD_COLOR = Color::hex("dccb91");
constexpr Color CARD_TEXT = Color::hex("a8bad7");
constexpr Color CARD_CHOSEN_FILL = Color::hex("24284f");
constexpr Color CARD_CHOSEN_BORDER = Color::hex("b5a6ff");
constexpr Color CARD_FILL = Color::hex("0b1428");
constexpr Color CARD_BORDER = Color::hex("344968");
constexpr Color SIDE_OTHER_TEXT = Color::hex("a4b1c7");
constexpr Color SIDE_CHOSEN_FILL = Color::hex("122344");
constexpr Color SIDE_FILL = Color::hex("0b1428");
constexpr Color SIDE_BORDER = Color::hex("344968");
// The alpha of 0.98 leaves the page behind the tuning panel just barely visible.
constexpr Color CUSTOM_COVER{0.02f, 0.04f, 0.09f, 0.98f};
constexpr Color CUSTOM_FILL = Color::hex("091328");
constexpr Color CUSTOM_BORDER = Color::hex("405b82");
constexpr Color CUSTOM_TITLE = Color::hex("e8e4ff");
constexpr Color CUSTOM_NOTE = Color::hex("9bdcff");
constexpr Color RECORDS_SHADE = Color::hex("080f20");
constexpr Color RECORDS_TITLE_COLOR = Color::hex("f0f3ff");
constexpr Color RECORDS_COUNT_COLOR = Color::hex("9ed5ff");
constexpr Color PROGRESS_TRACK = Color::hex("233148");
constexpr Color PROGRESS_FILL = Color::hex("e7cd8b");
constexpr Color ACHIEVED_FILL = Color::hex("202337");
constexpr Color ACHIEVED_BORDER = Color::hex("77694a");
constexpr Color ACHIEVED_ACCENT = Color::hex("ead69e");
constexpr Color PENDING_FILL = Color::hex("111b2e");
constexpr Color PENDING_BORDER = Color::hex("29394f");
constexpr Color PENDING_ACCENT = Color::hex("8c9db9");
constexpr Color ACHIEVED_LINE = Color::hex("c8c3b3");
constexpr Color PENDING_LINE = Color::hex("91a1bc");
constexpr Color CLOSE_RECORDS_TEXT = Color::hex("d0ddff");

constexpr double PAGE_TITLE_SIZE = 66.0;
constexpr double VS_SIZE = 46.0;
constexpr double SECTION_SIZE = 36.0;
constexpr double CARD_TEXT_SIZE = 28.0;
constexpr double SIDE_TEXT_SIZE = 30.0;
constexpr double SIDE_TEXT_INSET = 12.0;
constexpr double BUTTON_TEXT_SIZE = 34.0;
constexpr double HEADING_SIZE = 36.0;
constexpr double HEADING_MIN_HEIGHT = 46.0;
constexpr double BODY_SIZE = 28.0;
constexpr double RECORD_SIZE = 24.0;
constexpr double DESCRIPTION_SPACING = 12.0;
constexpr double SELECTOR_DEAD_ZONE = 10.0;
constexpr double BRIEF_DEAD_ZONE = 16.0;
constexpr double DUEL_COLUMN_SPACING = 36.0;
constexpr double CUSTOM_SPACING = 28.0;
constexpr double CUSTOM_TITLE_SIZE = 60.0;
constexpr double CUSTOM_NOTE_SIZE = 29.0;
constexpr double CUSTOM_CAPTION_SIZE = 30.0;
constexpr double CUSTOM_SLIDER_HEIGHT = 65.0;
constexpr double CUSTOM_BOX_HEIGHT = 82.0;
constexpr double CUSTOM_DONE_HEIGHT = 100.0;
constexpr double RECORDS_TITLE_SIZE = 62.0;
constexpr double RECORDS_COUNT_SIZE = 32.0;
constexpr double ACHIEVEMENT_DEAD_ZONE = 14.0;
constexpr double ACHIEVEMENT_SPACING = 20.0;
constexpr double ACHIEVEMENT_MIN_HEIGHT = 218.0;
constexpr double ACHIEVEMENT_INNER_SPACING = 26.0;
constexpr double ACHIEVEMENT_NAME_SIZE = 40.0;
constexpr double ACHIEVEMENT_LINE_SIZE = 30.0;

constexpr const char* CUSTOM_TITLE_TEXT = "自定义试炼";
// Tells the player that health and damage are scaled by the same factor for both sides, while the
// fighters' base differences and the trial's rules stay.
constexpr const char* CUSTOM_NOTE_TEXT = "生命和伤害按相同倍率调整双方，保留角色基础差异与试炼规则。";
constexpr const char* CUSTOM_DONE_TEXT = "完成";
constexpr const char* TRIAL_HEADING_TEXT = "试炼选择";
constexpr const char* LEVEL_HEADING_TEXT = "难度选择";
constexpr const char* RECORDS_BUTTON_TEXT = "成就记录";
constexpr const char* CLOSE_RECORDS_TEXT_COPY = "收起记录";

// The pattern must take a long long and then a double, in that order, because snprintf cannot
// check a pattern passed at run time. A best time that is not finite is printed as 0, and text
// beyond 159 bytes is cut.
std::string printed_record(const char* pattern, const TrialRecord& record) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, static_cast<long long>(record.wins),
                  std::isfinite(record.best) ? record.best : 0.0);
    return text;
}

// The screen's plain look: the skin in its accent and the text in the given
// colour, except on a chosen option, which keeps the skin's own bright text.
void skin_plain(Button& button, const Color& text_color, bool chosen = false) {
    // The skin goes on first because it brings its own text colours; the loop below then replaces
    // them. In the other order the given colour would be lost.
    CursedButtonSkin::apply(&button, TrialScreen::PLAIN_ACCENT, false, chosen);
    if (chosen) {
        return;
    }
    for (ButtonState state :
         {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED, ButtonState::FOCUS}) {
        button.set_font_color(state, text_color);
    }
}

Label* section_heading(Control* parent, const char* text, const Rect2& rect) {
    Label* label = parent->add(ExtractionUi::label(text, SECTION_SIZE, Color::white()));
    label->set_rect(rect);
    label->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);
    return label;
}

// Side 0 gets the rectangle unchanged and side 1 gets it moved right by one SIDE_STEP, so a layout
// constant describes side 0 and serves both.
Rect2 at_side(const Rect2& rect, int side) {
    return {rect.position.x + TrialScreen::Layout::SIDE_STEP * side, rect.position.y, rect.size.x,
            rect.size.y};
}

// The top share of an image, or the image itself when it has no height to cut.
TexturePtr top_share(const TexturePtr& image, double share) {
    // A missing image passes straight through as null, so callers need no check of their own
    // before cutting.
    if (!image || image->height() <= 0) {
        return image;
    }
    // The cut height is rounded down to whole pixels and so stays inside the image: a share of 0.6
    // of an image 333 high keeps 199 rows, not 199.8.
    return Texture::make_region(image, {0.0, 0.0, image->size().x, std::floor(image->size().y * share)});
}

}  // namespace

// Low, high and step are in the units the player sees, not those stored. Health runs from 10 to
// 1000 percent, which is stored as 0.1 to 10.0, and damage from 0 to 1000, stored as 0.0 to 10.0;
// both agree with TrialMatch's custom bounds and should be changed together with them. The attack
// gap has no row here, so this panel leaves it at its current value.
const std::array<TrialScreen::CustomRow, 3> TrialScreen::CUSTOM_ROWS = {{
    {"reaction", "AI 决策间隔", 0.01, 0.6, 0.01, false, " 秒", TuningValue::REVERSE},
    {"health", "双方生命倍率", 10.0, 1000.0, 10.0, true, "%", TuningValue::PERCENT},
    {"damage", "双方伤害倍率", 0.0, 1000.0, 10.0, true, "%", TuningValue::PERCENT},
}};

// No child is made here. Field values set between construction and entry into the tree are
// therefore the ones _build starts from. Stopping the mouse keeps clicks on empty areas from
// reaching whatever lies behind the page.
TrialScreen::TrialScreen() : Control(NODE_NAME) {
    set_rect(Layout::SCREEN);
    set_mouse_filter(MouseFilter::STOP);
}

// --- the custom tuning's keys --------------------------------------------------------------

double TrialScreen::custom_value(const TrialTuning& tuning, std::string_view key) {
    if (key == "reaction") {
        return tuning.reaction;
    }
    if (key == "health") {
        return tuning.health;
    }
    if (key == "damage") {
        return tuning.damage;
    }
    if (key == "attack_gap") {
        return tuning.attack_gap;
    }
    // An unknown key reads as 0, while set_custom_value ignores one, so a mistyped key in
    // CUSTOM_ROWS would show 0 and store nothing.
    return 0.0;
}

// Takes the value in stored units, so percentages must already be divided by 100. A NaN or
// infinity is dropped and the last finite value stays in place. No range is applied here.
void TrialScreen::set_custom_value(TrialTuning& tuning, std::string_view key, double value) {
    if (!std::isfinite(value)) {
        return;
    }
    if (key == "reaction") {
        tuning.reaction = value;
    } else if (key == "health") {
        tuning.health = value;
    } else if (key == "damage") {
        tuning.damage = value;
    } else if (key == "attack_gap") {
        tuning.attack_gap = value;
    }
}

// --- lookups ---------------------------------------------------------------------------

const TrialEntry* TrialScreen::_selected_entry() const {
    // The result points into the catalogue itself and stays valid as long as the catalogue does.
    // Null means that the selected id is not listed, which _build uses to fall back on the first
    // trial.
    for (const TrialEntry& entry : TrialCatalog::ITEMS) {
        if (entry.id == selected) {
            return &entry;
        }
    }
    return nullptr;
}

// An id missing from the catalogue counts as not fixed, so the side buttons stay usable.
bool TrialScreen::_side_fixed() const {
    const TrialEntry* entry = _selected_entry();
    return entry != nullptr && !entry->side_is_choice();
}

// Each mode has its own side, so switching pages never carries the trial's side into the duel or
// the reverse. Anything other than 1 counts as side 0.
int TrialScreen::_controlled_side() const {
    return (trial_enabled ? side : duel_side) == 1 ? 1 : 0;
}

Button* TrialScreen::side_button(int side_index) const {
    return side_index == 0 || side_index == 1 ? _sides[side_index] : nullptr;
}

// A level outside the catalogue's range gives null instead of reading past the array.
Button* TrialScreen::level_button(int level) const {
    return level >= 0 && level < TrialCatalog::LEVEL_COUNT ? _levels[level] : nullptr;
}

// An id without a card gives null; before the page is built that holds for each id.
Button* TrialScreen::card(const std::string& id) const {
    const auto found = _cards.find(id);
    return found == _cards.end() ? nullptr : found->second;
}

// --- building ----------------------------------------------------------------------------

void TrialScreen::enter_tree() {
    // A node can enter the tree more than once, and without this flag a second entry would add a
    // second set of children.
    if (!_built) {
        _built = true;
        _build();
    }
}

// The rectangle's height also becomes the minimum height, while the minimum width of 0 leaves the
// width to the rectangle. The skin comes last, so its text colour is the one that remains.
Button* TrialScreen::_plain_button(Control* parent, const std::string& text, const Rect2& rect,
                                   const Color& text_color) {
    Button* button = parent->add(ExtractionUi::button(text, PLAIN_ACCENT));
    button->set_custom_minimum_size({0.0, rect.size.y});
    button->set_rect(rect);
    button->set_font_size(BUTTON_TEXT_SIZE);
    skin_plain(*button, text_color);
    return button;
}

void TrialScreen::_build() {
    // An unknown trial would leave the page without a selection: the first one stands in.
    if (_selected_entry() == nullptr) {
        selected = std::string(TrialCatalog::ITEMS.front().id);
    }
    // These fields may hold values from outside the allowed range. The level is used as an array
    // index and for catalogue lookups, so it is clamped before anything is built from it.
    trial_difficulty = TrialCatalog::clamp_level(trial_difficulty);
    side = side == 1 ? 1 : 0;
    duel_side = duel_side == 1 ? 1 : 0;

    _build_frame();
    _build_trial_page();
    _build_duel_page();
    _build_shared_buttons();

    // Has to follow the page builders, since it fills the cards, labels and level buttons they
    // create. Passing false keeps the tuning panel closed when the page is entered with the custom
    // level already chosen.
    choose_level(trial_difficulty, false);
    // The mode is set to the value it already has, so nothing animates; the call is there to apply
    // visibility, title and start text to the new nodes.
    set_mode(trial_enabled, false);
    AuthorCredit::footer(this);
    // set_mode has already tried to place the credit, but at that point it did not exist yet, so
    // the placing is repeated once the footer has been added.
    _place_credit();
}

void TrialScreen::_build_frame() {
    auto* background = make_child<ColorRect>(BACKGROUND, "Background");
    background->set_rect(Layout::SCREEN);
    // Clicks fall through the decoration to the screen itself, which stops them.
    background->set_mouse_filter(MouseFilter::IGNORE);

    _page_title = DisplayKit::copy(this, "", Layout::PAGE_TITLE, PAGE_TITLE_SIZE, Color::white());
    _page_title->set_name("PageTitle");
    _page_title->set_autowrap(false);
    _page_title->set_vertical_alignment(VerticalAlignment::CENTER);

    Button* sound = _plain_button(this, SOUND_TEXT, Layout::SOUND);
    sound->set_name(SOUND_NAME);
    sound->set_font_size(ExtractionUi::BUTTON_FONT_SIZE + 2.0);
    sound->listen(sound->pressed, [this] { sound_requested.emit(); });

    for (int s = 0; s < 2; ++s) {
        const RosterEntry* fighter =
            FighterRoster::at(s == 0 ? FighterRoster::VEYL_INDEX : FighterRoster::MORRAK_INDEX);
        auto* frame = make_child<Panel>(MenuStyle::panel_style(FRAME_FILL, FRAME_BORDER, 16.0, 2.0, 0.0),
                                        "Portrait" + std::to_string(s));
        frame->set_rect(at_side(Layout::PORTRAIT_FRAME, s));
        frame->set_mouse_filter(MouseFilter::IGNORE);
        // A fighter missing from the roster leads to a null image, which top_share hands on
        // unchanged, so the frame is still built.
        const TexturePtr image = fighter ? ExtractionUi::image(*this, fighter->portrait) : nullptr;
        DisplayKit::art(frame, top_share(image, Layout::PORTRAIT_SHOWN), Layout::PORTRAIT_ART);

        Button* button = add(ExtractionUi::button(""));
        button->set_name(SIDE_NAMES[s]);
        button->set_custom_minimum_size({0.0, Layout::SIDE_BUTTON.size.y});
        button->set_rect(at_side(Layout::SIDE_BUTTON, s));
        button->set_font_size(SIDE_TEXT_SIZE);
        // The side index is captured by value because the handler runs long after the loop
        // variable is gone.
        button->listen(button->pressed, [this, s] { press_side(s); });
        _sides[s] = button;
    }
    Label* vs = add(ExtractionUi::label("VS", VS_SIZE, VS_COLOR));
    vs->set_name("Versus");
    vs->set_autowrap(false);
    vs->set_rect(Layout::VS);
    vs->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);
}

void TrialScreen::_build_trial_page() {
    _trial_content = make_child<Control>(TRIAL_CONTENT_NAME);
    _trial_content->set_rect(Layout::SCREEN);
    // This container covers the whole screen and is added after the side and sound buttons. If it
    // took the mouse itself, it could swallow clicks meant for them.
    _trial_content->set_mouse_filter(MouseFilter::IGNORE);

    section_heading(_trial_content, TRIAL_HEADING_TEXT, Layout::TRIAL_HEADING);

    _selector = _trial_content->make_child<DragScrollContainer>(SELECTOR_NAME);
    _selector->set_rect(Layout::SELECTOR);
    _selector->set_vertical_mode(ScrollMode::DISABLED);
    _selector->set_dead_zone(SELECTOR_DEAD_ZONE);
    // Rounding up gives a grid of two rows at most: 7 trials make 4 columns, with rows of 4 and 3,
    // and 8 trials make 4 columns with both rows full.
    const int columns = static_cast<int>((TrialCatalog::ITEM_COUNT + 1) / 2);
    auto* grid = _selector->make_child<GridContainer>(columns, "TrialGrid");
    grid->set_separation(Layout::CARD_SPACING.x, Layout::CARD_SPACING.y);
    for (const TrialEntry& entry : TrialCatalog::ITEMS) {
        Button* card = grid->add(ExtractionUi::button(std::string(entry.name)));
        card->set_name(CARD_PREFIX + std::string(entry.id));
        card->set_custom_minimum_size(Layout::CARD_MIN);
        card->set_font_size(CARD_TEXT_SIZE);
        // Pressing on release and passing mouse events on to the parent work together: a drag that
        // begins on a card can scroll the strip instead of choosing that card at first touch.
        card->set_action_mode(ButtonActionMode::RELEASE);
        card->set_mouse_filter(MouseFilter::PASS);
        const std::string id(entry.id);
        card->listen(card->pressed, [this, id] { select_trial(id, true); });
        _cards[id] = card;
    }

    _art = _trial_content->make_child<TextureRect>(nullptr, ART_NAME);
    // The image must not dictate the node's size. It is scaled to cover the rectangle, and the
    // parts that stick out are clipped, so pictures of any proportion fill the same area.
    _art->set_ignore_texture_size(true);
    _art->set_stretch(TextureStretch::COVER);
    _art->set_clip_contents(true);
    _art->set_mouse_filter(MouseFilter::IGNORE);
    _art->set_rect(Layout::ART);

    auto* detail = _trial_content->make_child<Panel>(
        MenuStyle::panel_style(DETAIL_FILL, DETAIL_BORDER, 16.0, 2.0, 0.0), "TrialDetail");
    detail->set_rect(Layout::DETAIL);
    detail->set_mouse_filter(MouseFilter::IGNORE);
    auto* scroll = detail->make_child<ScrollContainer>(DESCRIPTION_SCROLL_NAME);
    scroll->set_rect(Layout::DESCRIPTION);
    scroll->set_horizontal_mode(ScrollMode::DISABLED);
    scroll->set_dead_zone(BRIEF_DEAD_ZONE);
    VBoxContainer* column = ExtractionUi::scroll_column(scroll, "Description", DESCRIPTION_SPACING);
    // The four labels start out empty; select_trial writes their text whenever the trial or the
    // level changes.
    _heading = column->add(ExtractionUi::label("", HEADING_SIZE, Color::white()));
    _heading->set_name("TrialName");
    _heading->set_custom_minimum_size({0.0, HEADING_MIN_HEIGHT});
    _rules = column->add(ExtractionUi::label("", BODY_SIZE, RULES_COLOR));
    _rules->set_name("TrialRules");
    _goal = column->add(ExtractionUi::label("", BODY_SIZE, GOAL_COLOR));
    _goal->set_name("TrialGoal");
    _record = column->add(ExtractionUi::label("", RECORD_SIZE, RECORD_COLOR));
    _record->set_name("TrialRecord");

    section_heading(_trial_content, LEVEL_HEADING_TEXT, Layout::LEVEL_HEADING);
    for (int level = 0; level < TrialCatalog::LEVEL_COUNT; ++level) {
        const bool custom = level == TrialCatalog::CUSTOM_LEVEL;
        // The custom level has a place of its own, and the others stand in a row, each one
        // LEVEL_STEP further right: level 2 starts two steps from the row's left edge.
        const Rect2 rect = custom
                               ? Layout::CUSTOM_LEVEL
                               : Rect2{Layout::LEVEL.position.x + Layout::LEVEL_STEP * level,
                                       Layout::LEVEL.position.y, Layout::LEVEL.size.x, Layout::LEVEL.size.y};
        Button* button =
            _plain_button(_trial_content, std::string(TrialCatalog::difficulty(level).name), rect);
        button->set_name(LEVEL_PREFIX + std::to_string(level));
        button->listen(button->pressed, [this, level] { choose_level(level); });
        _levels[level] = button;
    }
    _records_button = _plain_button(_trial_content, RECORDS_BUTTON_TEXT, Layout::RECORDS_BUTTON);
    _records_button->set_name(RECORDS_BUTTON_NAME);
    _records_button->listen(_records_button->pressed, [this] { open_records(); });
}

// Creates just the scroll area with an empty column; duel_column is the handle through which the
// duel's content goes in.
void TrialScreen::_build_duel_page() {
    _brief_scroll = make_child<DragScrollContainer>(BRIEF_SCROLL_NAME);
    _brief_scroll->set_rect(Layout::BRIEF_SCROLL);
    _brief_scroll->set_horizontal_mode(ScrollMode::DISABLED);
    _brief_scroll->set_dead_zone(BRIEF_DEAD_ZONE);
    duel_column = ExtractionUi::scroll_column(_brief_scroll, DUEL_COLUMN_NAME, DUEL_COLUMN_SPACING);
}

void TrialScreen::_build_shared_buttons() {
    _start = add(ExtractionUi::button("", START_ACCENT));
    _start->set_name(START_NAME);
    _start->set_custom_minimum_size({0.0, Layout::START.size.y});
    _start->set_rect(Layout::START);
    _start->set_font_size(BUTTON_TEXT_SIZE);
    CursedButtonSkin::apply(_start, START_ACCENT, true);
    // One button serves both pages, so the mode is read at the moment of the press and not when
    // the button is built. The trial signal carries the custom tuning at each level, not just the
    // custom one, and the receiver has the level to tell them apart.
    _start->listen(_start->pressed, [this] {
        if (trial_enabled) {
            start_requested.emit(selected, side, trial_difficulty, trial_custom);
        } else {
            duel_start_requested.emit();
        }
    });

    _back = _plain_button(this, BACK_TEXT, Layout::BACK);
    _back->set_name(BACK_NAME);
    _back->listen(_back->pressed, [this] { back_requested.emit(); });
}

// Does nothing while the credit has not been added. Only the height depends on the mode; the
// horizontal position is kept.
void TrialScreen::_place_credit() {
    if (auto* credit = find_child_as<Control>(AuthorCredit::CREDIT_NAME)) {
        credit->set_position(
            {credit->position().x, trial_enabled ? Layout::CREDIT_TRIAL_Y : Layout::CREDIT_DUEL_Y});
    }
}

// --- pages, levels and the selected trial ------------------------------------------------------

void TrialScreen::set_mode(bool trial, bool animate) {
    // Compared before the field is overwritten, so that the reveal below plays only on a real
    // switch. The null checks that follow allow a call before the page is built: the mode is
    // stored then, and _build applies it to the nodes later.
    const bool changed = trial != trial_enabled;
    trial_enabled = trial;
    _place_credit();
    if (_trial_content) {
        _trial_content->set_visible(trial);
    }
    if (_brief_scroll) {
        _brief_scroll->set_visible(!trial);
    }
    if (_page_title) {
        _page_title->set_text(trial ? TRIAL_TITLE : DUEL_TITLE);
    }
    if (_start) {
        _start->set_text(trial ? TRIAL_START : DUEL_START);
    }
    update_roles();
    if (changed && animate && !ExtractionUi::reduced_motion()) {
        ExtractionUi::reveal(trial ? _trial_content : static_cast<Control*>(_brief_scroll));
    }
}

// The map holds the records of the current level only, and a trial's mere presence in it counts as
// achieved. It has to be reloaded whenever the level changes.
void TrialScreen::_reload_records() {
    records = TrialCatalog::records(TrialCatalog::save_path(), trial_difficulty);
}

// The records are loaded before select_trial runs, because the cards' achieved marks and the
// record line are read from them; the other way round would show the previous level's results.
// Level buttons that do not exist yet are skipped.
void TrialScreen::choose_level(int level, bool open_custom) {
    trial_difficulty = TrialCatalog::clamp_level(level);
    _reload_records();
    for (int l = 0; l < TrialCatalog::LEVEL_COUNT; ++l) {
        Button* button = _levels[l];
        if (button == nullptr) {
            continue;
        }
        const bool chosen = l == trial_difficulty;
        button->set_text(std::string(TrialCatalog::difficulty(l).name));
        skin_plain(*button, TrialScreen::PLAIN_TEXT, chosen);
    }
    // Selecting the same trial again redraws it against the new level's records, without the
    // reveal animation.
    select_trial(selected, false);
    if (open_custom && trial_difficulty == TrialCatalog::CUSTOM_LEVEL) {
        open_custom_settings();
    }
}

// The text is put together from the catalogue name each time instead of being added to, so the
// selected and achieved marks cannot pile up over repeated calls.
void TrialScreen::_style_card(Button& card, const TrialEntry& entry, bool chosen) {
    std::string text = chosen ? SELECTED_MARK : "";
    text += entry.name;
    if (records.count(std::string(entry.id)) > 0) {
        text += ACHIEVED_MARK;
    }
    card.set_text(text);
    const StyleBox plate = chosen
                               ? MenuStyle::panel_style(CARD_CHOSEN_FILL, CARD_CHOSEN_BORDER, 7.0, 3.0, 9.0)
                               : MenuStyle::panel_style(CARD_FILL, CARD_BORDER, 7.0, 1.0, 0.0);
    // Hover and pressed copy the normal plate and change only its fill, so border and margins stay
    // the same and the card does not shift under the pointer.
    StyleBox lit = plate;
    lit.fill = plate.fill.lightened(0.06);
    StyleBox held = plate;
    held.fill = ExtractionUi::INK;
    card.set_style(ButtonState::NORMAL, plate);
    card.set_style(ButtonState::HOVER, lit);
    card.set_style(ButtonState::PRESSED, held);
    const Color color = chosen ? Color::white() : CARD_TEXT;
    for (ButtonState state : {ButtonState::NORMAL, ButtonState::PRESSED, ButtonState::FOCUS}) {
        card.set_font_color(state, color);
    }
    // Hover text is white on each card; the loop above leaves this state out for that reason.
    card.set_font_color(ButtonState::HOVER, Color::white());
}

// The one place where a selection takes effect, also used to refresh the page after a level or
// side change. An unknown id is ignored and the previous selection stays whole.
void TrialScreen::select_trial(const std::string& id, bool animate) {
    const std::optional<TrialEntry> found = TrialCatalog::entry(id);
    if (!found) {
        return;
    }
    selected = id;
    // A trial with a fixed side overwrites the player's choice, and a free one keeps whatever is
    // there. Starting from side 0, picking a trial fixed to side 1 and then a free trial leaves
    // the player on side 1.
    if (!found->side_is_choice()) {
        side = found->side;
    }
    // The whole strip is restyled, not just the new card: the card chosen before has to lose its
    // mark, and a level change can alter the achieved mark on others.
    for (const TrialEntry& entry : TrialCatalog::ITEMS) {
        if (Button* c = card(std::string(entry.id))) {
            _style_card(*c, entry, entry.id == selected);
        }
    }
    // The strip shows the chosen card once the grid has laid it out, at the frame's end.
    call_deferred([this] {
        if (_selector != nullptr) {
            _selector->ensure_control_visible(card(selected));
        }
    });
    // Must come after the side was settled above, since the buttons show that side and whether it
    // is locked.
    update_roles();

    const std::string art_path = "assets/menu/trials/" + selected;
    if (_art) {
        _art->set_texture(ExtractionUi::image(*this, art_path));
    }
    // The four labels are created together, so the heading's presence stands for the other three.
    if (_heading) {
        _heading->set_text(std::string(found->name));
        _rules->set_text(std::string(found->rules));
        _goal->set_text(std::string(GOAL_HEADING) + "\r\n" + std::string(found->goal));
        const auto record = records.find(selected);
        _record->set_text(record == records.end() ? std::string(NO_RECORD_LINE)
                                                  : printed_record(RECORD_LINE, record->second));
    }
    if (animate && !ExtractionUi::reduced_motion()) {
        for (Control* shown :
             {static_cast<Control*>(_art), static_cast<Control*>(_heading), static_cast<Control*>(_rules),
              static_cast<Control*>(_goal), static_cast<Control*>(_record)}) {
            ExtractionUi::reveal(shown);
        }
    }
}

// --- the side buttons ------------------------------------------------------------------------

void TrialScreen::press_side(int value) {
    const int chosen = value == 1 ? 1 : 0;
    if (!trial_enabled) {
        // The root switches the match's side and then calls update_roles.
        duel_side_changed.emit(chosen);
        return;
    }
    // The buttons are already disabled for such a trial; this check covers presses that arrive by
    // a direct call.
    if (_side_fixed()) {
        return;
    }
    side = chosen;
    // The trial leaves the side free at this point, so select_trial keeps the new value and brings
    // the buttons up to date.
    select_trial(selected, false);
}

// Derives the buttons' whole look from the current mode and side, so it can be called at any time
// and repeated without harm. Code that changes the mode or either side has to call it afterwards,
// or the buttons keep showing the old roles. In duel mode they are never locked.
void TrialScreen::update_roles() {
    const int controlled = _controlled_side();
    const bool locked = trial_enabled && _side_fixed();
    for (int s = 0; s < 2; ++s) {
        Button* button = _sides[s];
        if (button == nullptr) {
            continue;
        }
        const bool mine = s == controlled;
        const Color tint = SIDE_TINTS[s];
        button->set_text(std::string(mine ? CONTROLLED : OPPONENT) + SIDE_WORDS[s]);
        button->set_disabled(locked);
        StyleBox plate = mine ? MenuStyle::panel_style(SIDE_CHOSEN_FILL, tint, 5.0, 2.0, 0.0)
                              : MenuStyle::panel_style(SIDE_FILL, SIDE_BORDER, 5.0, 2.0, 0.0);
        // The strip under the portrait is lower than the style's usual margins allow.
        plate.set_content_margins(SIDE_TEXT_INSET, 0.0);
        for (ButtonState state :
             {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED, ButtonState::DISABLED}) {
            button->set_style(state, plate);
        }
        const Color text = mine ? tint : SIDE_OTHER_TEXT;
        for (ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED,
                                  ButtonState::DISABLED, ButtonState::FOCUS}) {
            button->set_font_color(state, text);
        }
        button->set_cursor_shape(locked ? CursorShape::ARROW : CursorShape::POINTING_HAND);
        button->set_rect(at_side(Layout::SIDE_BUTTON, s));
    }
}

// --- the custom-tuning panel -------------------------------------------------------------------

void TrialScreen::open_custom_settings() {
    // While a panel is open a second call does nothing, so there are never two covers on top of
    // each other.
    if (_custom) {
        return;
    }
    auto* cover = make_child<ColorRect>(CUSTOM_COVER, CUSTOM_PANEL_NAME);
    cover->set_rect(Layout::SCREEN);
    // The cover takes the mouse, so the page underneath cannot be operated while the panel is
    // open.
    cover->set_mouse_filter(MouseFilter::STOP);
    _custom = NodeRef<Control>(cover);

    auto* panel =
        cover->make_child<Panel>(MenuStyle::panel_style(CUSTOM_FILL, CUSTOM_BORDER, 16.0, 2.0, 0.0), "Panel");
    panel->set_rect(Layout::CUSTOM_PANEL);
    panel->set_mouse_filter(MouseFilter::IGNORE);

    auto* column = cover->make_child<VBoxContainer>("CustomColumn");
    column->set_rect(Layout::CUSTOM_COLUMN);
    column->set_separation(CUSTOM_SPACING);
    column->add(ExtractionUi::label(CUSTOM_TITLE_TEXT, CUSTOM_TITLE_SIZE, CUSTOM_TITLE))
        ->set_name("CustomTitle");
    column->add(ExtractionUi::label(CUSTOM_NOTE_TEXT, CUSTOM_NOTE_SIZE, CUSTOM_NOTE))->set_name("CustomNote");
    for (const CustomRow& row : CUSTOM_ROWS) {
        _custom_row(column, row);
    }
    Button* done = column->add(ExtractionUi::button(CUSTOM_DONE_TEXT, PLAIN_ACCENT));
    done->set_name(CUSTOM_DONE_NAME);
    done->set_custom_minimum_size({0.0, CUSTOM_DONE_HEIGHT});
    done->set_font_size(BUTTON_TEXT_SIZE);
    skin_plain(*done, CUSTOM_NOTE);
    done->listen(done->pressed, [this] { close_custom_settings(); });
}

void TrialScreen::_custom_row(BoxContainer* column, const CustomRow& row) {
    // Factor from stored to displayed units. A stored health of 1.5 appears as 150, and when the
    // player moves it to 200 the handler below stores 200 / 100 = 2.0. The reaction row uses 1, so
    // its seconds pass unchanged.
    const double shown = row.percent ? 100.0 : 1.0;
    auto slider = std::make_unique<Slider>(std::string(CUSTOM_PREFIX) + std::string(row.key) + "Slider");
    slider->set_range(row.low, row.high);
    slider->set_step(row.step);
    slider->set_value_no_signal(custom_value(trial_custom, row.key) * shown);
    slider->set_custom_minimum_size({0.0, CUSTOM_SLIDER_HEIGHT});
    // Ownership of slider and box moves into the row below and leaves the unique pointers empty,
    // so the raw pointers are taken beforehand for connecting the handlers.
    Slider* raw_slider = slider.get();

    std::unique_ptr<SpinBox> box = TuningValue::number(raw_slider, 1.0, std::string(row.suffix));
    box->set_name(std::string(CUSTOM_PREFIX) + std::string(row.key));
    box->set_custom_minimum_size({0.0, CUSTOM_BOX_HEIGHT});
    SpinBox* raw_box = box.get();

    auto caption = ExtractionUi::label(std::string(row.caption), CUSTOM_CAPTION_SIZE, Color::white());
    TuningValue::row(column, std::move(caption), std::move(slider), std::move(box), CUSTOM_ACCENT,
                     std::string(row.mapping));

    // The box stores what it shows, and so does the slider: a slider move
    // sets the box without the box announcing it, so listening to the box
    // alone would lose every value picked by dragging.
    const std::string key(row.key);
    const auto store = [this, key, shown](double value) {
        set_custom_value(trial_custom, key, value / shown);
    };
    raw_box->listen(raw_box->value_changed, store);
    raw_box->listen(raw_slider->value_changed, store);
}

// There is nothing to commit here, because each change was stored in trial_custom the moment it
// was made. Without an open panel the call has no effect.
void TrialScreen::close_custom_settings() {
    if (Control* panel = _custom.get()) {
        // The deletion is only queued, so the panel is hidden to vanish at once. Clearing the
        // reference afterwards lets a new panel be opened even if the old node is still waiting to
        // be freed.
        panel->hide();
        panel->queue_free();
    }
    _custom = {};
}

// --- the records panel -----------------------------------------------------------------------

void TrialScreen::open_records() {
    if (_records) {
        return;
    }
    // Loaded afresh so that successes saved since the level was chosen are counted; this has to
    // precede the count, the bar and the cards, which all read the map.
    _reload_records();
    auto* panel = make_child<Control>(RECORDS_PANEL_NAME);
    panel->set_rect(Layout::SCREEN);
    panel->set_mouse_filter(MouseFilter::STOP);
    _records = NodeRef<Control>(panel);

    auto* shade = panel->make_child<ColorRect>(RECORDS_SHADE, "Shade");
    shade->set_rect(Layout::SCREEN);
    shade->set_mouse_filter(MouseFilter::IGNORE);

    const std::string level_name(TrialCatalog::difficulty(trial_difficulty).name);
    Label* title = panel->add(
        ExtractionUi::label(level_name + RECORDS_TITLE_SUFFIX, RECORDS_TITLE_SIZE, RECORDS_TITLE_COLOR));
    title->set_name("RecordsTitle");
    title->set_rect(Layout::RECORDS_TITLE);
    title->set_vertical_alignment(VerticalAlignment::CENTER);

    // The number of entries in the map is the number achieved. With 3 records and a catalogue of
    // 12 trials the line is given 3 and 12, and the bar stands at a quarter.
    const int achieved = static_cast<int>(records.size());
    const int total = static_cast<int>(TrialCatalog::ITEM_COUNT);
    char count_text[96];
    // The pattern must take two ints, achieved first and total second.
    std::snprintf(count_text, sizeof count_text, RECORDS_COUNT, achieved, total);
    Label* count = panel->add(ExtractionUi::label(count_text, RECORDS_COUNT_SIZE, RECORDS_COUNT_COLOR));
    count->set_name("RecordsCount");
    count->set_rect(Layout::RECORDS_COUNT);
    count->set_vertical_alignment(VerticalAlignment::CENTER);

    auto* bar = panel->make_child<ProgressBar>(PROGRESS_NAME);
    bar->set_range(0.0, static_cast<double>(total));
    bar->set_step(1.0);
    bar->set_value(static_cast<double>(achieved));
    bar->set_show_percentage(false);
    // Flat plates: the panel style's inner margins would make the bar taller than its 12 px.
    StyleBox track = MenuStyle::panel_style(PROGRESS_TRACK, PROGRESS_TRACK, 6.0, 0.0, 0.0);
    track.content_margins = {};
    StyleBox fill = MenuStyle::panel_style(PROGRESS_FILL, PROGRESS_FILL, 6.0, 0.0, 0.0);
    fill.content_margins = {};
    bar->set_track_style(track);
    bar->set_fill_style(fill);
    bar->set_mouse_filter(MouseFilter::IGNORE);
    bar->set_rect(Layout::PROGRESS);

    auto* scroll = panel->make_child<DragScrollContainer>(ACHIEVEMENT_SCROLL_NAME);
    scroll->set_rect(Layout::ACHIEVEMENTS);
    scroll->set_horizontal_mode(ScrollMode::DISABLED);
    scroll->set_dead_zone(ACHIEVEMENT_DEAD_ZONE);
    VBoxContainer* column = ExtractionUi::scroll_column(scroll, "AchievementColumn", ACHIEVEMENT_SPACING);
    for (const TrialEntry& entry : TrialCatalog::ITEMS) {
        _achievement_card(column, entry);
    }

    Button* close = _plain_button(panel, CLOSE_RECORDS_TEXT_COPY, Layout::CLOSE_RECORDS, CLOSE_RECORDS_TEXT);
    close->set_name(CLOSE_RECORDS_NAME);
    close->listen(close->pressed, [this] { close_records(); });
    // Moves the focus off the page underneath, so a confirm key acts on this panel; close_records
    // hands it to the start button.
    close->grab_focus();
}

// Expects records to be loaded for the level in the panel's title; the trial's presence there
// decides colours, symbol and line.
void TrialScreen::_achievement_card(BoxContainer* column, const TrialEntry& entry) {
    const auto record = records.find(std::string(entry.id));
    const bool achieved = record != records.end();
    StyleBox style = achieved ? MenuStyle::panel_style(ACHIEVED_FILL, ACHIEVED_BORDER, 18.0, 2.0, 0.0)
                              : MenuStyle::panel_style(PENDING_FILL, PENDING_BORDER, 18.0, 1.0, 0.0);
    // Replaces the margins that the style was created with, as left and right 28 and top and
    // bottom 26.
    style.content_margins = {28.0, 26.0, 28.0, 26.0};
    auto* card = column->make_child<PanelContainer>(style, ACHIEVEMENT_PREFIX + std::string(entry.id));
    card->set_custom_minimum_size({0.0, ACHIEVEMENT_MIN_HEIGHT});
    card->set_mouse_filter(MouseFilter::IGNORE);
    auto* inner = card->make_child<VBoxContainer>("Lines");
    inner->set_separation(ACHIEVEMENT_INNER_SPACING);
    const Color accent = achieved ? ACHIEVED_ACCENT : PENDING_ACCENT;
    inner
        ->add(ExtractionUi::label((achieved ? "◆  " : "◇  ") + std::string(entry.name), ACHIEVEMENT_NAME_SIZE,
                                  accent))
        ->set_name("Name");
    // The iterator is read only in the achieved case; for a pending trial it is the map's end and
    // must not be dereferenced.
    inner
        ->add(
            ExtractionUi::label(achieved ? printed_record(ACHIEVED_CARD, record->second) : NOT_ACHIEVED_CARD,
                                ACHIEVEMENT_LINE_SIZE, achieved ? ACHIEVED_LINE : PENDING_LINE))
        ->set_name("Line");
}

void TrialScreen::close_records() {
    Control* panel = _records.get();
    // With no panel open it returns before the focus is touched, so a stray call does not move the
    // focus to the start button.
    if (panel == nullptr) {
        return;
    }
    panel->hide();
    panel->queue_free();
    _records = {};
    if (_start) {
        _start->grab_focus();
    }
}

// --- the cancel key ----------------------------------------------------------------------------

void TrialScreen::unhandled_input(InputEvent& event) {
    if (!event.is_action_pressed(ACTION_CANCEL)) {
        return;
    }
    // Marked as handled before anything is closed or emitted, so the same key press is not acted
    // on again elsewhere.
    event.set_handled();
    // An open records panel takes the cancel key first: one press closes the panel and the next
    // one asks to leave the page.
    if (_records) {
        close_records();
    } else {
        back_requested.emit();
    }
}
