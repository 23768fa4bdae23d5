/*
 * Runs a duel from the brief through the fight to its result, owning the match and driving it from
 * process. The nodes are built once, on first entry to the tree, inside a canvas scaled to the
 * scene's size. A frame syncs visibility and sound, ticks the computer's seat, then the match, and
 * after the end counts down to the poster or panel. Brief, pause panel and result share one
 * overlay slot, so opening one closes the last, while the recap is added to the canvas beside it.
 * _started, _result_shown and the match's own flags decide which step is active.
 */
#include "duel/ui/DuelScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "audio/AudioManager.h"
#include "duel/ui/ControlSettings.h"
#include "duel/ui/DuelMusicModal.h"
#include "duel/ui/DuelPanelFrame.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Container.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/VBoxContainer.h"
#include "menu/AuthorCredit.h"
#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"
#include "results/ui/BattleRecap.h"

namespace {

// The brief's music slider, which the music modal sets again when it closes.
constexpr const char* BRIEF_MUSIC_SLIDER = "DuelMusicSlider";

// Negative, infinite and NaN times print as zero: -2.5 and NaN both reach the pattern as 0.0. The
// pattern must take exactly one double, and snprintf cuts the text at 127 characters.
std::string format_seconds(const char* pattern, double seconds) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0);
    return text;
}

Color side_tint(int side) {
    return side == 1 ? DuelView::RED : DuelView::BLUE;
}

}  // namespace

DuelScene::DuelScene(AudioServer& server, AudioStreamCache& streams)
    : Control("DuelScene"), _battle(std::make_unique<DuelMatch>()), _server(server), _streams(streams) {}

DuelScene::~DuelScene() = default;

// A match can be swapped in only before the build, because _build hands its raw pointer to the
// view and the pad, and replacing it later would leave them pointing at a destroyed match. Null is
// refused since the rest of the class dereferences _battle without checking. On refusal the passed
// match is destroyed with the argument.
bool DuelScene::set_battle(std::unique_ptr<DuelMatch> match) {
    if (_built || !match) {
        return false;
    }
    _battle = std::move(match);
    return true;
}

void DuelScene::set_ai(std::unique_ptr<DuelSceneAi> side_one) {
    _ai = std::move(side_one);
}

void DuelScene::set_veyl_ai(std::unique_ptr<DuelSceneAi> side_zero) {
    _veyl_ai = std::move(side_zero);
}

// Derived on demand, so there is no separate state to keep in step. The end is tested before the
// pause: an ended match that _halt has paused still reports FINISHING or RESULT, not PAUSED.
DuelScene::State DuelScene::state() const {
    if (!_started) {
        return State::MENU;
    }
    if (_battle->ended) {
        return _result_shown ? State::RESULT : State::FINISHING;
    }
    return _battle->paused ? State::PAUSED : State::FIGHTING;
}

// --- the hooks' base answers ------------------------------------------------------

std::unique_ptr<DuelView> DuelScene::create_view() {
    return std::make_unique<DuelView>();
}

std::unique_ptr<DuelTouchControls> DuelScene::create_controls() {
    return std::make_unique<DuelTouchControls>();
}

std::unique_ptr<DuelAudio> DuelScene::create_audio() {
    return std::make_unique<DuelAudio>(_server, _streams);
}

// Rebuilt whole after a choice rather than patched, so check marks, accents and the summary line
// are read afresh from the match and agree with each other.
void DuelScene::_show_brief() {
    DuelMatch& match = *_battle;
    BoxContainer* column = _panel(BRIEF_TITLE, "", true);

    auto* cards = column->make_child<HBoxContainer>("Fighters");
    cards->set_separation(24.0);
    for (int side = 0; side < 2; ++side) {
        const CombatantDefinition& who = match.fighters[side].definition;
        const bool chosen = match.player_index == side;
        auto* card = cards->make_child<VBoxContainer>("Fighter" + std::to_string(side));
        card->set_separation(12.0);
        card->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
        auto* portrait = card->make_child<TextureRect>(ExtractionUi::image(*this, who.portrait), "Portrait");
        portrait->set_stretch(TextureStretch::KEEP_ASPECT);
        portrait->set_custom_minimum_size(Layout::BRIEF_PORTRAIT);
        portrait->set_mouse_filter(MouseFilter::IGNORE);
        Label* name = card->add(ExtractionUi::label(who.display_name, 40.0, side_tint(side)));
        name->set_horizontal_alignment(HorizontalAlignment::CENTER);
        const std::string caption =
            (chosen ? CHECK_PREFIX : "") + std::string(BRIEF_CHOOSE) + who.display_name;
        Button* choose = card->add(ExtractionUi::button(caption, side_tint(side)));
        choose->set_name("Choose" + std::to_string(side));
        // The side is captured by value because the handler runs long after the loop variable is
        // gone.
        choose->listen(choose->pressed, [this, side] { _choose_player(side); });
    }

    auto* levels = column->make_child<HBoxContainer>("Difficulty");
    levels->set_separation(16.0);
    // Clamped because it indexes DIFFICULTIES in the summary below: a negative difficulty marks
    // the first entry, one past the end marks the last.
    const int level = std::clamp(match.difficulty, 0, static_cast<int>(DuelRules::DIFFICULTIES.size()) - 1);
    for (int i = 0; i < static_cast<int>(DuelRules::DIFFICULTIES.size()); ++i) {
        const std::string& caption = DuelRules::DIFFICULTIES[i].name;
        Button* choice = levels->add(ExtractionUi::button(
            (i == level ? CHECK_PREFIX : "") + caption,
            i == level ? DuelPanelFrame::PRIMARY_ACCENT : DuelPanelFrame::ACTION_ACCENT));
        choice->set_name("Difficulty" + std::to_string(i));
        choice->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
        choice->listen(choice->pressed, [this, i] { _choose_difficulty(i); });
    }

    // Anything but 1 counts as side 0, which keeps both player and 1 - player valid indices: 1
    // gives opponent 0, and 0 gives opponent 1.
    const int player = match.player_index == 1 ? 1 : 0;
    DuelPanelFrame::line(column,
                         "你操控" + match.fighters[player].definition.display_name + "，AI操控" +
                             match.fighters[1 - player].definition.display_name + " · 难度：" +
                             DuelRules::DIFFICULTIES[level].name,
                         BODY_SIZE, ExtractionUi::TEXT.faded(0.8));

    _add_action(column, BRIEF_MUSIC, [this] { _show_battle_music(); });
    _add_action(
        column, BRIEF_START, [this] { start_battle(); }, true);
    _add_action(column, BACK_TO_SELECTION, [this] { _exit(); });
}

// Sides can change only before the start. Both seats are reset, not just the one in use, because
// the change decides which of them process will tick next.
void DuelScene::_choose_player(int index) {
    if (_started) {
        return;
    }
    _clear_pad();
    _battle->set_player(index);
    for (DuelSceneAi* seat : {_ai.get(), _veyl_ai.get()}) {
        if (seat != nullptr) {
            seat->reset();
        }
    }
    _show_brief();
}

void DuelScene::_choose_difficulty(int level) {
    _battle->set_difficulty(level);
    _show_brief();
}

// The poster is for the player's own win; a loss or a match without a winner gets the plain panel.
void DuelScene::_show_result() {
    if (_battle->winner == _battle->player_index) {
        _victory_poster();
    } else {
        _result_panel();
    }
}

// Leaving is up to whoever listens to exit_requested. With no listener the scene falls back to its
// own brief, so the button still leads somewhere.
void DuelScene::_exit() {
    _halt();
    if (exit_requested.has_connections()) {
        exit_requested.emit();
    } else {
        restart_battle();
    }
}

// --- building and the layout ---------------------------------------------------

void DuelScene::enter_tree() {
    // The tree can be entered more than once, but the nodes, listeners and match pointers must be
    // set up a single time.
    if (!_built) {
        _build();
    }
}

// Order matters here: the canvas must exist before _layout and _show_brief, which both need it,
// and the view, pad and pause button are added before the first overlay so that it comes after
// them among the canvas's children.
void DuelScene::_build() {
    _built = true;
    DuelMatch* match = _battle.get();

    std::unique_ptr<DuelAudio> sound = create_audio();
    if (sound) {
        sound->set_name(SOUND_NAME);
        _audio = NodeRef<DuelAudio>(add(std::move(sound)));
    }
    set_fill_parent(true);
    set_mouse_filter(MouseFilter::IGNORE);

    auto* background = make_child<ColorRect>(BACKGROUND, BACKGROUND_NAME);
    background->set_fill_parent(true);
    background->set_mouse_filter(MouseFilter::IGNORE);

    auto* canvas = make_child<Control>(CANVAS_NAME);
    canvas->set_rect(Layout::CANVAS);
    canvas->set_mouse_filter(MouseFilter::IGNORE);
    _canvas = NodeRef<Control>(canvas);

    // The create hooks may answer null, which leaves that part out; later code therefore goes
    // through the NodeRef and checks it before use.
    if (std::unique_ptr<DuelView> view = create_view()) {
        view->set_name(VIEW_NAME);
        view->set_battle(match);
        DuelView* raw = canvas->add(std::move(view));
        _battle_view = NodeRef<DuelView>(raw);
        AuthorCredit::battle(raw, Layout::WATERMARK);
    }
    if (std::unique_ptr<DuelTouchControls> pad = create_controls()) {
        pad->set_name(CONTROLS_NAME);
        pad->set_battle(match);
        _controls = NodeRef<DuelTouchControls>(canvas->add(std::move(pad)));
    }

    Button* pause = canvas->add(ExtractionUi::button(PAUSE_CAPTION, PAUSE_ACCENT));
    pause->set_name(PAUSE_NAME);
    pause->set_rect(Layout::PAUSE);
    pause->listen(pause->pressed, [this] { pause_battle(); });
    _pause_button = NodeRef<Button>(pause);

    listen(resized, [this] { _layout(); });
    // Called once by hand so the canvas is fitted now, without waiting for a resize.
    _layout();
    _show_brief();
    _sync_battle_presentation();
}

// Children of the canvas are placed in fixed design units; only the canvas itself is scaled and
// moved. One factor serves both axes, so the picture keeps its proportions at any window shape.
void DuelScene::_layout() {
    Control* canvas = _canvas.get();
    if (canvas == nullptr) {
        return;
    }
    const CanvasFit fit = DesignCanvas::fit(size());
    canvas->set_scale({fit.scale, fit.scale});
    canvas->set_position(fit.offset);
}

AudioManager* DuelScene::_music() const {
    return AudioManager::find(*this);
}

// Silences the duel's sounds, pauses the match and drops held input, but leaves the music alone:
// exit_tree and restart_battle end that themselves.
void DuelScene::_halt() {
    if (DuelAudio* sound = _audio.get()) {
        sound->stop_all();
    }
    _battle->set_paused(true);
    _clear_pad();
}

void DuelScene::_clear_pad() {
    if (DuelTouchControls* pad = _controls.get()) {
        pad->clear_inputs();
    }
}

// --- the frame ---------------------------------------------------------------------

void DuelScene::_sync_battle_presentation() {
    const DuelMatch& match = *_battle;
    // Stays true after the match has ended until the result appears, so the view goes on animating
    // through the finish. The pad is stricter: it stops taking input as soon as the match ends and
    // is only dimmed meanwhile.
    const bool updating = _started && !match.paused && !_result_shown;
    if (DuelView* view = _battle_view.get()) {
        view->set_visible(_started);
        view->set_process(updating);
    }
    if (DuelTouchControls* pad = _controls.get()) {
        pad->set_visible(_started);
        pad->set_opacity(match.ended ? PAD_DIMMED : 1.0);
        pad->set_process(updating);
        pad->set_process_input(updating && !match.ended);
    }
    if (Button* pause = _pause_button.get()) {
        pause->set_visible(_started && !match.ended);
    }
}

// Presentation and sound state are synced even in the brief or while paused; everything after the
// early return needs a running fight or its finish. Effects are played both before and after the
// tick, so those raised between frames and those raised by this tick are heard in the same frame.
void DuelScene::process(double delta) {
    DuelMatch& match = *_battle;
    _sync_battle_presentation();
    DuelAudio* sound = _audio.get();
    if (sound != nullptr) {
        sound->sync_state(match);
    }
    if (!_started || match.paused) {
        return;
    }
    if (sound != nullptr) {
        sound->play_effects(match);
    }
    if (!match.ended) {
        // The computer takes the side the player did not: player 1 is met by the side-zero seat,
        // otherwise the side-one seat acts. It ticks before the match, so its decisions count in
        // this step. An empty seat leaves that side without a driver.
        DuelSceneAi* seat = match.player_index == 1 ? _veyl_ai.get() : _ai.get();
        if (seat != nullptr) {
            seat->tick(match, delta);
        }
        match.tick(delta);
    }
    // The reference is read again instead of reusing the pointer fetched before the ticks.
    if ((sound = _audio.get()) != nullptr) {
        sound->play_effects(match);
    }
    // Tested after the tick, so the finish begins in the very frame that ends the match.
    if (match.ended && !_result_shown) {
        _tick_finish(delta);
    }
}

void DuelScene::_tick_finish(double delta) {
    DuelMatch& match = *_battle;
    // A negative delay means the finish has not begun. The first call replaces it with
    // RESULT_DELAY, so the pad is cleared and the skip button added just once per match;
    // restart_battle puts back -1.0 to arm it again.
    if (_result_delay_left < 0.0) {
        _result_delay_left = RESULT_DELAY;
        _clear_pad();
        if (Control* canvas = _canvas.get()) {
            _finish_skip =
                NodeRef<Button>(BattleFinish::skip_button(*canvas, [this] { _complete_finish(); }));
        }
    }
    match.advance_finish(delta);
    // Worked out from the match's finish_time rather than by subtracting delta, so the wait
    // follows the finish itself. Once finish_time passes RESULT_DELAY by 0.1 the difference is
    // -0.1, clamped to 0.0, and the result opens in this frame.
    _result_delay_left = std::max(0.0, RESULT_DELAY - match.finish_time);
    if (_result_delay_left <= 0.0) {
        _complete_finish();
    }
}

// Reached from both the countdown and the skip button; the flag lets only the first of them show a
// result.
void DuelScene::_complete_finish() {
    if (_result_shown) {
        return;
    }
    _result_shown = true;
    if (Button* skip = _finish_skip.get()) {
        skip->queue_free();
    }
    _finish_skip = {};
    _show_result();
}

// --- start, pause, restart -------------------------------------------------------------

void DuelScene::start_battle() {
    // Serves both a fresh start and the resume from pause. Closing the overlay removes the brief
    // or pause panel, and clearing the pad keeps input held before it from carrying into the
    // fight.
    _close_overlay();
    _clear_pad();
    // Music begins only on a fresh start; on a resume _started is already true and the track is
    // left as it is.
    if (!_started) {
        if (AudioManager* music = _music()) {
            music->begin_duel_music(this);
        }
    }
    _started = true;
    _battle->start();
    // Synced here as well as in process, so the view and pad appear at once. It must follow
    // _started and start(), whose results it reads.
    _sync_battle_presentation();
    if (DuelAudio* sound = _audio.get()) {
        sound->sync_state(*_battle);
    }
}

void DuelScene::pause_battle() {
    // Ended matches are refused because process returns early while paused, which would freeze the
    // finish countdown before its result.
    if (!_started || _battle->ended) {
        return;
    }
    _battle->set_paused(true);
    if (DuelAudio* sound = _audio.get()) {
        sound->sync_state(*_battle);
    }
    _clear_pad();
    BoxContainer* column = _panel(PAUSE_TITLE, PAUSE_SUBTITLE);
    _add_action(
        column, PAUSE_ACTIONS[0], [this] { start_battle(); }, true);
    // The overlay is looked up when the button is pressed, not captured when the panel is built.
    _add_action(column, PAUSE_ACTIONS[1], [this] { ControlSettings::open(_overlay.get()); });
    _add_action(column, PAUSE_ACTIONS[2], [this] { restart_battle(); });
    _add_action(column, PAUSE_ACTIONS[3], [this] { _exit(); });
}

// Returns everything to the state before the first start, then opens the brief. The brief comes
// last because it is drawn from the match, which must have been reset by then. With _started
// false, the next frame hides the view, pad and pause button.
void DuelScene::restart_battle() {
    _clear_result_extras();
    if (AudioManager* music = _music()) {
        music->end_duel_music(this);
    }
    _battle->set_paused(true);
    _clear_pad();
    _battle->reset();
    for (DuelSceneAi* seat : {_ai.get(), _veyl_ai.get()}) {
        if (seat != nullptr) {
            seat->reset();
        }
    }
    _started = false;
    _result_shown = false;
    _result_delay_left = -1.0;
    if (DuelAudio* sound = _audio.get()) {
        sound->stop_all();
    }
    _show_brief();
}

void DuelScene::unhandled_input(InputEvent& event) {
    if (event.type != InputType::KEY || !event.is_action(ACTION_CANCEL)) {
        return;
    }
    // Screens inside the canvas that use the key have taken it already; what
    // is left pauses a running fight and is swallowed everywhere else.
    if (event.is_action_pressed(ACTION_CANCEL)) {
        pause_battle();
    }
    event.set_handled();
}

void DuelScene::notification(Notification what) {
    if (what != Notification::FOCUS_OUT && what != Notification::APP_PAUSED) {
        return;
    }
    // Only a running fight is paused, and it never resumes by itself.
    if (_controls && _started && !_battle->ended && !_battle->paused) {
        // A match already paused is excluded above, so losing focus again does not rebuild the
        // panel and close whatever is open in its overlay.
        pause_battle();
    }
}

// Music is ended here because _halt does not touch it, and it was begun with this scene as owner.
void DuelScene::exit_tree() {
    _halt();
    if (AudioManager* music = _music()) {
        music->end_duel_music(this);
    }
}

// --- the overlay toolkit -----------------------------------------------------------------

Control* DuelScene::_new_overlay() {
    // Closing first keeps to one overlay at a time. Without a canvas the result is null, which
    // _panel passes on and _victory_poster checks.
    _close_overlay();
    Control* canvas = _canvas.get();
    if (canvas == nullptr) {
        return nullptr;
    }
    auto* overlay = canvas->make_child<Control>(OVERLAY_NAME);
    overlay->set_rect(Layout::CANVAS);
    // Unlike the shade and background, which ignore the mouse, the overlay stops it, so a click
    // beside the panel does not reach the pad or pause button beneath.
    overlay->set_mouse_filter(MouseFilter::STOP);
    _overlay = NodeRef<Control>(overlay);
    return overlay;
}

// Replaces the current overlay with a framed panel and returns its column for the caller to fill.
// A compact panel drops the small heading and takes its own title size; an empty subtitle adds no
// label.
BoxContainer* DuelScene::_panel(const std::string& title, const std::string& subtitle, bool compact) {
    Control* overlay = _new_overlay();
    if (overlay == nullptr) {
        return nullptr;
    }
    const DuelPanelFrame::Parts frame = DuelPanelFrame::build(overlay);
    BoxContainer* column = frame.column;
    if (!compact) {
        DuelPanelFrame::line(column, DuelPanelFrame::HEADING, DuelPanelFrame::HEADING_SIZE,
                             DuelPanelFrame::HEADING_COLOR);
    }
    DuelPanelFrame::line(column, title, compact ? COMPACT_TITLE_SIZE : DuelPanelFrame::TITLE_SIZE)
        ->set_name("Title");
    if (!subtitle.empty()) {
        DuelPanelFrame::line(column, subtitle, SUBTITLE_SIZE, ExtractionUi::TEXT.faded(0.85))
            ->set_name("Subtitle");
    }
    // The entrance is deferred so that the caller can fill the column first; run now, it would
    // measure a panel holding only its titles. NodeRefs are captured because the panel may be gone
    // by then, in which case nothing is animated.
    NodeRef<Control> panel(frame.panel), shade(frame.shade);
    overlay->call_deferred([this, overlay, panel, shade] {
        if (panel && shade) {
            _pop_in(overlay, panel.get(), shade.get());
        }
    });
    return column;
}

void DuelScene::_pop_in(Control* overlay, Control* panel, Control* shade) {
    // Returns before anything is changed, leaving panel and shade at full size and opacity.
    if (ExtractionUi::reduced_motion()) {
        return;
    }
    // The panel must have its size before it can scale about its centre.
    for (Node* child : overlay->children()) {
        if (auto* container = dynamic_cast<Container*>(child)) {
            container->sort_now();
        }
    }
    // Scaling happens about the pivot, so it is set to half the sorted size: a panel of 870 by 600
    // gets (435, 300) and grows evenly from its middle. The shade only fades, since scaling it
    // would bare the screen's edges.
    panel->set_pivot_offset(panel->size() * 0.5);
    panel->set_scale({POP_IN_SCALE, POP_IN_SCALE});
    panel->set_opacity(0.0);
    shade->set_opacity(0.0);
    auto tween = panel->create_tween("pop_in");
    tween->set_parallel(true);
    tween->set_curve(EaseCurve::QUART_OUT);
    tween->tween_property(panel, &Control::scale, &Control::set_scale, Vec2d{1.0, 1.0}, POP_IN_SECONDS);
    tween->tween_property(panel, &Control::opacity, &Control::set_opacity, 1.0, POP_IN_SECONDS);
    tween->tween_property(shade, &Control::opacity, &Control::set_opacity, 1.0, POP_IN_SECONDS);
}

// A null column gives null and drops the callback; an empty callback still gives a button, just
// without a listener.
Button* DuelScene::_add_action(BoxContainer* column, const std::string& title, std::function<void()> callback,
                               bool primary) {
    Button* button = DuelPanelFrame::action(column, title, primary);
    if (button != nullptr && callback) {
        button->listen(button->pressed, std::move(callback));
    }
    return button;
}

void DuelScene::_close_overlay() {
    if (Control* overlay = _overlay.get()) {
        // Hidden at once and freed through the queue, because the call often comes from a button
        // inside this very overlay, as when a choice in the brief rebuilds it.
        overlay->hide();
        overlay->queue_free();
    }
    _overlay = {};
}

// The skip button and the recap are children of the canvas, not of the overlay, so _close_overlay
// does not remove them.
void DuelScene::_clear_result_extras() {
    if (Button* skip = _finish_skip.get()) {
        skip->queue_free();
    }
    _finish_skip = {};
    if (BattleRecap* open = _recap.get()) {
        open->queue_free();
    }
    _recap = {};
}

// --- result, poster, recap ---------------------------------------------------------------

void DuelScene::_result_panel() {
    const DuelMatch& match = *_battle;
    const int winner = match.winner;
    // WINNER_LINES is indexed only by 0 or 1; any other value means nobody won and takes the
    // neutral line.
    const std::string subtitle = winner == 0 || winner == 1 ? WINNER_LINES[winner] : NO_WINNER_LINE;
    BoxContainer* column = _panel(RESULT_TITLE, subtitle);
    DuelPanelFrame::line(column, format_seconds(RESULT_BODY, match.active_elapsed), BODY_SIZE)
        ->set_name("Body");
    _add_action(
        column, RESULT_ACTIONS[0], [this] { _show_recap(); }, true);
    _add_action(column, RESULT_ACTIONS[1], [this] { restart_battle(); });
    _add_action(column, RESULT_ACTIONS[2], [this] { _show_recap(true); });
}

// The winner's picture fills the overlay and everything else is laid over it, so the art must be
// added first. Side 1 also gets a speech and a winner line; side 0 gets only the time and the two
// buttons.
void DuelScene::_victory_poster() {
    Control* overlay = _new_overlay();
    if (overlay == nullptr) {
        return;
    }
    // Reduced to 0 or 1 because _style_poster_button indexes its two-entry colour arrays with it.
    const int side = _battle->player_index == 1 ? 1 : 0;

    auto* art = overlay->make_child<TextureRect>(
        ExtractionUi::image(*this, side == 1 ? MORRAK_POSTER : VEYL_POSTER), POSTER_ART_NAME);
    art->set_stretch(TextureStretch::STRETCH);
    art->set_rect(Layout::CANVAS);
    art->set_mouse_filter(MouseFilter::IGNORE);

    const auto text = [overlay](const char* name, const std::string& copy, const Rect2& rect, double size,
                                const Color& color) {
        Label* label = overlay->add(ExtractionUi::label(copy, size, color));
        label->set_name(name);
        label->set_rect(rect);
        label->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);
        return label;
    };
    if (side == 1) {
        // Added before the speech so that it lies between the art and the words.
        auto* cover = overlay->make_child<ColorRect>(SPEECH_COVER, SPEECH_COVER_NAME);
        cover->set_rect(Layout::SPEECH_COVER);
        cover->set_mouse_filter(MouseFilter::IGNORE);
        Label* speech = text(SPEECH_NAME, FAREWELL, Layout::SPEECH, SPEECH_SIZE, SPEECH_COLOR);
        speech->set_font(MenuStyle::get_ui_font_bold());
        // Without wrapping, the minimum size measured below follows the text's own line breaks
        // instead of the rectangle's width.
        speech->set_autowrap(false);
        speech->set_line_spacing(SPEECH_LINE_SPACING);
        // Five lines may stand a little taller than the rectangle: they stay
        // centred on it, where the painted bubble has room above and below.
        speech->set_size(speech->combined_minimum_size());
        // Half the size is taken off the centre: a centre of (500, 300) with a label of 400 by 240
        // gives (300, 180). The size must already be set, or the label would be centred by its old
        // one.
        speech->set_position(Layout::SPEECH.center() - speech->size() * 0.5);
        Label* winner = text(WINNER_NAME, WINNER_LINES[1], Layout::WINNER, WINNER_SIZE, WINNER_COLOR);
        winner->set_outline_size(POSTER_OUTLINE);
        winner->set_outline_color(WINNER_OUTLINE);
    }
    Label* time = text(TIME_NAME, format_seconds(POSTER_TIME, _battle->active_elapsed), Layout::TIME,
                       TIME_SIZE, TIME_COLOR);
    time->set_outline_size(POSTER_OUTLINE);
    time->set_outline_color(TIME_OUTLINE);

    Button* retry = overlay->add(ExtractionUi::button(POSTER_RETRY));
    retry->set_name(RETRY_NAME);
    retry->set_rect(Layout::RETRY);
    _style_poster_button(*retry, side, true);
    retry->listen(retry->pressed, [this] { restart_battle(); });

    Button* recap = overlay->add(ExtractionUi::button(POSTER_RECAP));
    recap->set_name(RECAP_NAME);
    recap->set_rect(Layout::RECAP);
    _style_poster_button(*recap, side, false);
    recap->listen(recap->pressed, [this] { _show_recap(true); });

    ExtractionUi::reveal(overlay);
}

// The side picks the hue, and primary picks the weight: a thicker border, a glow and larger text.
// The side must be 0 or 1.
void DuelScene::_style_poster_button(Button& button, int side, bool primary) {
    constexpr double RADIUS = 6.0;
    constexpr Color FILL{0.025f, 0.055f, 0.085f, 0.88f};
    constexpr std::array<Color, 2> GLOW{Color{0.2f, 0.65f, 1.0f, 0.3f}, Color{1.0f, 0.35f, 0.12f, 0.3f}};
    constexpr std::array<Color, 2> HOVER{Color::hex("142c40"), Color::hex("40241c")};
    constexpr std::array<Color, 2> PRESSED{Color::hex("204d69"), Color::hex("693126")};
    const Color tint = primary ? POSTER_ACCENTS[side] : POSTER_PLAIN;

    // Only the resting border differs, 4 against 2; hovered or pressed, both kinds use 4, so a
    // secondary button thickens when pointed at. The glow belongs to the primary button's resting
    // style alone.
    StyleBox normal = MenuStyle::panel_style(FILL, tint, RADIUS, primary ? 4.0 : 2.0, 0.0);
    if (primary) {
        normal.shadow = GLOW[side];
        normal.shadow_size = 12.0;
    }
    button.set_style(ButtonState::NORMAL, normal);
    button.set_style(ButtonState::HOVER, MenuStyle::panel_style(HOVER[side], tint, RADIUS, 4.0, 0.0));
    button.set_style(ButtonState::PRESSED,
                     MenuStyle::panel_style(PRESSED[side], Color::white(), RADIUS, 4.0, 0.0));
    // Starts from an empty box and adds just a white outline.
    StyleBox focus = StyleBox::empty();
    focus.border = Color::white();
    focus.border_width = 3.0;
    focus.corner_radius = RADIUS;
    button.set_style(ButtonState::FOCUS, focus);
    for (ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED}) {
        button.set_font_color(state, Color::white());
    }
    button.set_font_size(primary ? 52.0 : 38.0);
}

void DuelScene::_show_recap(bool exit_after) {
    // One recap at a time: a second press while it is open does nothing.
    if (_recap) {
        return;
    }
    Control* canvas = _canvas.get();
    if (canvas == nullptr) {
        return;
    }
    DuelMatch& match = *_battle;
    // The record is frozen before the snapshot and titles are read, so both describe the finished
    // match.
    match.record.freeze(match);
    auto recap = std::make_unique<BattleRecap>();
    if (match.record.snapshot()) {
        recap->snapshot = *match.record.snapshot();
    }
    recap->titles = match.record.titles(match.player_index);
    if (exit_after) {
        recap->back_label = BACK_TO_SELECTION;
    }
    BattleRecap* raw = recap.get();
    // Going back closes only the recap, uncovering the result still open in the overlay, unless
    // exit_after also leaves the scene. The reference is cleared at once, since queue_free alone
    // would not let _show_recap open a new one straight away.
    raw->listen(raw->back_requested, [this, raw, exit_after] {
        raw->queue_free();
        _recap = {};
        if (exit_after) {
            _exit();
        }
    });
    // Restarting resets the match and opens the brief, which start_battle then closes, so the
    // player goes directly into a new fight. As _started is false by then, the duel music begins
    // anew.
    raw->listen(raw->retry_requested, [this] {
        _clear_result_extras();
        restart_battle();
        start_battle();
    });
    _recap = NodeRef<BattleRecap>(canvas->add(std::move(recap)));
}

// --- the music modal ---------------------------------------------------------------------

void DuelScene::_show_music_volume(bool combat) {
    Control* overlay = _overlay.get();
    // The modal lives inside the current overlay, so it needs one, and it goes when that overlay
    // does. The name lookup stops a second copy from opening.
    if (overlay == nullptr || overlay->find_child(DuelMusicModal::NODE_NAME) != nullptr) {
        return;
    }
    auto* modal = overlay->make_child<DuelMusicModal>(combat, _music(), this);
    // Taken while the modal exists and captured by value, because the restore runs after it has
    // left the tree.
    DuelMusicModal::Remembered remembered = modal->remembered();
    modal->listen(modal->tree_exiting, [this, remembered] {
        // The restore runs at the end of the frame, so a modal that leaves
        // together with the whole scene puts nothing back.
        call_deferred([this, remembered] { _restore_music(remembered); });
    });
}

void DuelScene::_restore_music(const DuelMusicModal::Remembered& remembered) {
    AudioManager* music = _music();
    // Nothing is restored once a fight has started, as when the start button closed the overlay,
    // or when another node has taken over the music.
    if (music == nullptr || !is_inside_tree() || _started || music->owner() != this) {
        return;
    }
    // Only music that was playing when the modal opened comes back; a
    // preview started over silence ends with the modal.
    if (remembered.playing) {
        Node* owner = remembered.owner.get();
        if (remembered.context == AudioManager::MusicContext::MENU) {
            music->begin_menu_music(owner);
        } else {
            music->begin_duel_music(owner);
        }
    } else {
        music->end_duel_music(this);
    }
    if (Control* overlay = _overlay.get()) {
        if (auto* slider = overlay->find_descendant_as<Slider>(BRIEF_MUSIC_SLIDER)) {
            // The music volume is a fraction of VOLUME_MAX on the slider: 0.5 lands on half of it,
            // rounded to a whole step.
            slider->set_value(std::round(music->get_duel_music_volume() * DuelMusicModal::VOLUME_MAX));
        }
    }
}
