/*
 * Builds the duel scene around one TrialMatch and moves the player between the brief, the trial
 * page, the details page, the battle and the result. The kept trial choices are copied into a new
 * brief screen before it joins the canvas, and its signals come back as calls to the routes here.
 * _trial_mode decides which page _show_brief() lands on, so a route that wants the duel page calls
 * _leave_trial() first. A trial start configures the match, resets the AIs and then starts the
 * battle; _exit() halts, resets match and AIs, and ends at the brief.
 */
#include "front/ui/DuelV2Scene.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "audio/AudioManager.h"
#include "audio/DuelAudio.h"
#include "duel/ui/DuelPanelFrame.h"
#include "duel/v2/ui/DuelV2AiSeat.h"
#include "duel/v2/ui/DuelV2Controls.h"
#include "duel/v2/ui/DuelV2View.h"
#include "front/ui/DuelBriefPanels.h"
#include "menu/AuthorCredit.h"
#include "menu/ExtractionUi.h"
#include "trials/TrialCatalog.h"
#include "trials/TrialSaveResult.h"
#include "trials/TrialTuningChange.h"
#include "trials/ui/TrialScreen.h"

namespace {

constexpr const char* DETAILS_TITLE = "操作与术式";
constexpr const char* DETAILS_SUBTITLE = "当前角色资源中的实时配置";
constexpr const char* DETAILS_BACK = "返回备战";

// The tuning a trial is configured with: every key of the kept tuning, or
// none (the match keeps its own) when the root keeps none.
TrialTuningChange change_of(const std::optional<TrialTuning>& tuning) {
    // The keys are copied one by one, so a key added to TrialTuning reaches the match only when it
    // gets a line here too.
    TrialTuningChange change;
    if (tuning) {
        change.reaction = tuning->reaction;
        change.attack_gap = tuning->attack_gap;
        change.health = tuning->health;
        change.damage = tuning->damage;
    }
    return change;
}

// The pattern must take exactly one double. A time that is not finite prints as zero: with
// TRIAL_TIME, 12.34 gives "用时 12.3 秒" and infinity gives "用时 0.0 秒".
std::string seconds_line(const char* pattern, double seconds) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, std::isfinite(seconds) ? seconds : 0.0);
    return text;
}

}  // namespace

DuelV2Scene::DuelV2Scene(AudioServer& server, AudioStreamCache& streams, uint64_t seed)
    : DuelScene(server, streams) {
    set_name("DuelV2Scene");
    auto match = std::make_unique<TrialMatch>(DuelMatch::default_roster(), Rng(seed));
    // The raw pointer is taken before the move, since set_battle() takes the ownership and the
    // local is empty afterwards.
    _match = match.get();
    set_battle(std::move(match));
    // Each AI gets a seed of its own next to the match's: with seed 10 the match uses 10, side 0
    // uses 11 and side 1 uses 12, so one seed fixes all three.
    set_ai(std::make_unique<DuelV2AiSeat>(1, seed + 2));
    set_veyl_ai(std::make_unique<DuelV2AiSeat>(0, seed + 1));
}

DuelV2Scene::~DuelV2Scene() = default;

std::unique_ptr<DuelView> DuelV2Scene::create_view() {
    return std::make_unique<DuelV2View>();
}

std::unique_ptr<DuelTouchControls> DuelV2Scene::create_controls() {
    return std::make_unique<DuelV2Controls>();
}

TrialScreen* DuelV2Scene::brief_screen() const {
    auto* screen = dynamic_cast<TrialScreen*>(_overlay.get());
    // A screen queued for deletion counts as gone, so _ensure_brief_screen() builds a new one
    // instead of handing out a dying node.
    return screen != nullptr && !screen->is_queued_for_deletion() ? screen : nullptr;
}

void DuelV2Scene::_reset_ais() {
    for (DuelSceneAi* seat : {ai(), veyl_ai()}) {
        if (seat != nullptr) {
            seat->reset();
        }
    }
}

void DuelV2Scene::_stop_sounds() {
    if (DuelAudio* sound = audio()) {
        sound->stop_all();
    }
}

template <typename Screen>
Screen* DuelV2Scene::_open_screen(std::unique_ptr<Screen> screen) {
    // The old overlay is closed before the checks, so a null return leaves no overlay shown. The
    // canvas takes the ownership of the new screen and _overlay just refers to it.
    _close_overlay();
    Control* canvas = _canvas.get();
    if (canvas == nullptr || !screen) {
        return nullptr;
    }
    screen->set_name(OVERLAY_NAME);
    Screen* shown = canvas->add(std::move(screen));
    _overlay = NodeRef<Control>(shown);
    return shown;
}

// --- the brief and the trial page ----------------------------------------------------

TrialScreen* DuelV2Scene::_ensure_brief_screen() {
    // A screen already shown comes back as it is, without the kept values copied in again; callers
    // refresh what they need.
    if (TrialScreen* shown = brief_screen()) {
        return shown;
    }
    auto screen = std::make_unique<TrialScreen>();
    screen->selected = _trial_selected;
    screen->side = _trial_side;
    screen->trial_difficulty = _trial_difficulty;
    if (_trial_custom) {
        screen->trial_custom = *_trial_custom;
    }
    screen->duel_side = _match->player_index;
    screen->trial_enabled = _trial_mode;

    // The pointer stays good after the move below, because ownership passes on but the object does
    // not move.
    TrialScreen* raw = screen.get();
    raw->listen(raw->start_requested, [this](std::string id, int side, int level, TrialTuning tuning) {
        _start_trial(id, side, level, tuning);
    });
    raw->listen(raw->duel_start_requested, [this] { start_battle(); });
    raw->listen(raw->duel_side_changed, [this](int side) { _choose_player(side); });
    raw->listen(raw->back_requested, [this] {
        const TrialScreen* shown = brief_screen();
        // Read before _leave_trial(), which clears the _trial_mode used as the fallback. The
        // screen's own flag comes first, as it tells which page the player is leaving.
        const bool from_trials = shown != nullptr ? shown->trial_enabled : _trial_mode;
        _leave_trial();
        if (from_trials) {
            _show_brief();
        } else {
            _show_modes();
        }
    });
    raw->listen(raw->sound_requested, [this] { _show_battle_music(); });
    return _open_screen(std::move(screen));
}

void DuelV2Scene::_show_brief() {
    if (_trial_mode) {
        _show_trials();
        return;
    }
    if (AudioManager* music = _music()) {
        music->begin_menu_music(this);
    }
    TrialScreen* screen = _ensure_brief_screen();
    if (screen == nullptr) {
        return;
    }
    // A reused screen may still hold an earlier side, so it is set again from the match.
    screen->duel_side = _match->player_index;
    screen->set_mode(false);
    BoxContainer* column = screen->duel_column;
    // A column with children was filled on an earlier visit; filling it again would double every
    // row.
    if (column == nullptr || column->child_count() > 0) {
        return;
    }
    DuelBriefPanels::Hooks hooks;
    hooks.choose_difficulty = [this](int level) { _choose_difficulty(level); };
    hooks.show_details = [this] { _show_v2_details(); };
    hooks.show_technique_settings = [this] { _show_technique_settings(); };
    DuelBriefPanels::fill(column, *_match, hooks);
}

void DuelV2Scene::_show_trials() {
    _selected_mode = 0;
    // Set before the screen is made, because a new screen copies its trial_enabled from this flag.
    _trial_mode = true;
    if (AudioManager* music = _music()) {
        music->begin_menu_music(this);
    }
    if (TrialScreen* screen = _ensure_brief_screen()) {
        screen->set_mode(true);
    }
}

void DuelV2Scene::_leave_trial() {
    _trial_mode = false;
    // Having merely looked at the trial page configures nothing, so the match is then left
    // untouched.
    if (_match->in_trial()) {
        // The match resets and numbers its effects from 1 again.
        _stop_sounds();
        _match->configure_trial("");
    }
}

void DuelV2Scene::_show_modes() {
    _show_trials();
}

void DuelV2Scene::_show_title() {
    _leave_trial();
    _exit();
}

void DuelV2Scene::_choose_player(int index) {
    if (_started || !_overlay || index == _match->player_index) {
        return;
    }
    _clear_pad();
    _match->set_player(index);
    _reset_ais();
    if (TrialScreen* screen = brief_screen()) {
        // Read back from the match rather than from index, so the screen shows the side the match
        // really holds.
        screen->duel_side = _match->player_index;
        screen->update_roles();
    }
}

void DuelV2Scene::_choose_difficulty(int level) {
    if (_started) {
        return;
    }
    _match->set_difficulty(level);
    DuelBriefPanels::show_difficulty(_overlay.get(), *_match);
}

void DuelV2Scene::_show_v2_details() {
    // The panel takes the brief's place as overlay, so the back action finds no brief screen and
    // builds a new one, whose rows start from the match's current values.
    BoxContainer* column = _panel(DETAILS_TITLE, DETAILS_SUBTITLE, true);
    if (column == nullptr) {
        return;
    }
    DuelBriefPanels::fill_details(column, *_match);
    if (Button* back = _add_action(
            column, DETAILS_BACK, [this] { _show_brief(); }, true)) {
        back->set_name("DetailsBack");
        DuelBriefPanels::_style_brief_button(*back, DuelPanelFrame::PRIMARY_ACCENT, false, true);
    }
}

void DuelV2Scene::_show_technique_settings() {
    if (TrialScreen* screen = brief_screen()) {
        DuelBriefPanels::open_technique_settings(screen, *_match);
    }
}

// --- trials ------------------------------------------------------------------------------

void DuelV2Scene::_start_trial(const std::string& id, int side, int level,
                               std::optional<TrialTuning> tuning) {
    _clear_result_extras();
    _stop_sounds();
    // Without a tuning the last kept one stays in force, and _trial_custom is what the match is
    // configured with below.
    if (tuning) {
        _trial_custom = *tuning;
    }
    _trial_difficulty = level;
    // On a retry id refers to _trial_selected itself; assigning a string to itself is harmless,
    // and id stays valid for the call below.
    _trial_selected = id;
    _trial_side = side;
    // A new attempt may record its own win, so the mark of the last one is dropped.
    _trial_saved = false;
    _match->configure_trial(id, side, level, change_of(_trial_custom));
    _reset_ais();
    _result_shown = false;
    _result_delay_left = -1.0;
    start_battle();
}

void DuelV2Scene::_show_result() {
    if (!_match->in_trial()) {
        DuelScene::_show_result();
        if (Control* shown = _overlay.get()) {
            AuthorCredit::add_to(shown);
        }
        return;
    }
    _show_trial_result();
}

void DuelV2Scene::_show_trial_result() {
    TrialMatch& m = *_match;
    const bool success = m.trial_success();
    // Without a save to make, the record stands as it was: saved.
    bool saved = true;
    // _trial_saved is set only by a save that worked: showing the result again does not record the
    // win twice, but does try a failed save once more.
    if (success && !_trial_saved) {
        const TrialSaveResult result =
            TrialCatalog::record(m.trial_id, m.active_elapsed, TrialCatalog::save_path(), m.trial_difficulty);
        saved = result.ok();
        _trial_saved = saved;
    }
    // An id without a catalogue entry still gets a panel, with the raw id as subtitle and nothing
    // after the goal's prefix.
    const std::optional<TrialEntry> entry = TrialCatalog::entry(m.trial_id);
    BoxContainer* column =
        _panel(success ? TRIAL_WON_TITLE : TRIAL_LOST_TITLE, entry ? std::string(entry->name) : m.trial_id);
    if (column == nullptr) {
        return;
    }
    AuthorCredit::add_to(_overlay.get());

    const auto line = [column](const char* name, const std::string& text, double size, const Color& color) {
        DuelPanelFrame::line(column, text, size, color)->set_name(name);
    };
    // Judged apart from the trial: the title follows trial_success(), this line follows the
    // winner.
    const bool won = m.winner == m.player_index;
    line("Outcome", won ? MATCH_WON : MATCH_LOST, OUTCOME_SIZE,
         won ? DuelPanelFrame::PRIMARY_ACCENT : ExtractionUi::TEXT);
    line("Progress", m.trial_progress(), TRIAL_LINE_SIZE, ExtractionUi::TEXT.faded(0.85));
    line("Time", seconds_line(TRIAL_TIME, m.active_elapsed), TRIAL_LINE_SIZE, ExtractionUi::TEXT.faded(0.85));
    if (success) {
        line("Record", saved ? TRIAL_RECORDED : std::string(TrialCatalog::SAVE_FAILED_TEXT), TRIAL_LINE_SIZE,
             saved ? ExtractionUi::GOLD : Color::hex("ff8f8f"));
    } else {
        line("Goal", TRIAL_GOAL_PREFIX + (entry ? std::string(entry->goal) : std::string()), GOAL_SIZE,
             ExtractionUi::TEXT.faded(0.75));
    }

    _add_action(
        column, RETRY_TRIAL,
        [this] {
            _started = false;
            _start_trial(_trial_selected, _trial_side, _trial_difficulty, _trial_custom);
        },
        true);
    // _exit() leaves _trial_mode alone, so while it is set this returns to the trial page; the
    // home action goes through _show_title(), which clears it and lands on the duel brief.
    _add_action(column, OTHER_TRIAL, [this] { _exit(); });
    _add_action(column, HOME, [this] {
        _started = false;
        _match->set_paused(true);
        _show_title();
    });
}

void DuelV2Scene::_exit() {
    _clear_result_extras();
    _halt();
    if (AudioManager* music = _music()) {
        music->end_duel_music(this);
    }
    _started = false;
    _result_shown = false;
    _result_delay_left = -1.0;
    _match->reset();
    _reset_ais();
    // Comes last: the brief starts the menu music, which must follow the end of the duel music,
    // and reads its values from the match after the reset.
    _show_brief();
}
