/*
 * Builds the music modal in its battle or menu version and passes the player's choices on to the
 * AudioManager. The constructor first records what was playing, then _build lays out the column
 * from top to bottom and connects the handlers. Track and volume changes go to the manager at
 * once, while writing the volumes to storage waits for _finish. The handlers fetch the manager
 * from its NodeRef at each call and do without it when it is null.
 */
#include "duel/ui/DuelMusicModal.h"

#include <cmath>
#include <utility>

#include "duel/ui/ControlSettings.h"
#include "duel/ui/DuelPanelFrame.h"
#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"
#include "menu/TuningValue.h"

DuelMusicModal::DuelMusicModal(bool combat, AudioManager* manager, Node* preview_owner)
    : Control(NODE_NAME), _combat(combat), _manager(manager), _preview_owner(preview_owner) {
    set_rect(DuelPanelFrame::SCREEN);
    set_mouse_filter(MouseFilter::STOP);
    // Taken before _build, so that no control exists yet whose preview could change the music
    // being recorded.
    if (manager != nullptr) {
        _remembered.context = manager->music_context();
        _remembered.owner = NodeRef<Node>(manager->owner());
        _remembered.playing = manager->music_playing();
    } else {
        _remembered.owner = NodeRef<Node>(preview_owner);
    }
    _build();
}

// The name is copied into a std::string first because the prefix and suffix are plain character
// pointers, which cannot be joined to a string_view with +.
std::string DuelMusicModal::track_caption(std::string_view name, bool chosen) {
    std::string caption(name);
    return chosen ? CHOSEN_PREFIX + caption + CHOSEN_SUFFIX : caption;
}

Button* DuelMusicModal::track_button(std::string_view id) const {
    for (size_t i = 0; i < _track_ids.size(); ++i) {
        if (_track_ids[i] == id) {
            return _tracks[i];
        }
    }
    return nullptr;
}

void DuelMusicModal::_build() {
    AudioManager* manager = _manager.get();
    const DuelPanelFrame::Parts frame = DuelPanelFrame::build(this);
    BoxContainer* column = frame.column;

    DuelPanelFrame::line(column, DuelPanelFrame::HEADING, DuelPanelFrame::HEADING_SIZE,
                         DuelPanelFrame::HEADING_COLOR);
    DuelPanelFrame::line(column, _combat ? BATTLE_TITLE : MENU_TITLE, DuelPanelFrame::TITLE_SIZE);

    _controls = DuelPanelFrame::action(column, CONTROLS_CAPTION);
    _controls->set_name(CONTROLS_NAME);
    // The control settings become a child of this modal, and a repeated press gets the one already
    // open.
    _controls->listen(_controls->pressed, [this] { ControlSettings::open(this); });

    DuelPanelFrame::line(column, _combat ? BATTLE_NOTE : MENU_NOTE, NOTE_SIZE, ExtractionUi::TEXT.faded(0.8));

    auto* tracks = column->make_child<BoxContainer>(true, TRACKS_NAME);
    tracks->set_separation(TRACK_SPACING);
    if (!_combat) {
        DuelPanelFrame::line(tracks, MENU_TRACK_LINE, TRACK_FONT_SIZE);
    } else if (manager != nullptr) {
        const StyleBox chosen =
            MenuStyle::panel_style(CHOSEN_FILL, CHOSEN_BORDER, TRACK_RADIUS, TRACK_BORDER, 0);
        const StyleBox chosen_hover =
            MenuStyle::panel_style(CHOSEN_HOVER_FILL, CHOSEN_HOVER_BORDER, TRACK_RADIUS, TRACK_BORDER, 0);
        // The three vectors are filled together and share one index. track_button and
        // _refresh_captions depend on that, so an entry must be added to all of them or none.
        for (const MusicTrack& track : manager->available_tracks(true)) {
            Button* button = tracks->add(ExtractionUi::button(track.name, DuelPanelFrame::ACTION_ACCENT));
            button->set_name(TRACK_PREFIX + track.id);
            button->set_custom_minimum_size({0.0, TRACK_MIN_HEIGHT});
            button->set_font_size(TRACK_FONT_SIZE);
            button->set_toggle_mode(true);
            button->set_button_group(_group);
            button->set_style(ButtonState::PRESSED, chosen);
            button->set_style(ButtonState::HOVER_PRESSED, chosen_hover);
            button->set_font_color(ButtonState::PRESSED, Color::white());
            button->set_font_color(ButtonState::HOVER_PRESSED, Color::white());
            // The manager's current battle track starts pressed. If no id matches it, this presses
            // no button and the captions stay plain.
            button->set_pressed_no_signal(track.id == manager->duel_track());
            // The handler runs after this loop is over, so it holds its own copy of the id rather
            // than a reference into `track`.
            const std::string id = track.id;
            button->listen(button->pressed, [this, button, id] { _choose_track(button, id); });
            _tracks.push_back(button);
            _track_ids.push_back(track.id);
            _track_names.push_back(track.name);
        }
        // Waits until every button exists and has its pressed state, from which the captions are
        // made.
        _refresh_captions();
    }

    _preview = DuelPanelFrame::action(column, _combat ? BATTLE_PREVIEW : MENU_PREVIEW);
    _preview->set_name(PREVIEW_NAME);
    _preview->listen(_preview->pressed, [this] { _preview_music(); });

    auto slider = std::make_unique<Slider>(_combat ? BATTLE_SLIDER_NAME : MENU_SLIDER_NAME);
    slider->set_range(0.0, VOLUME_MAX);
    slider->set_step(1.0);
    double start = VOLUME_MAX;
    if (manager != nullptr) {
        // The manager's volumes are shares of 1 while the slider counts to 100. Rounding fits the
        // step of 1: 0.29 * 100 comes out just under 29 in binary floating point and becomes 29.
        start = (_combat ? manager->get_duel_music_volume() : manager->get_menu_music_volume()) * VOLUME_MAX;
    }
    slider->set_value(std::round(start));
    // The plain pointer is taken before ownership moves into the row below; after that move
    // `slider` is empty, and the box and later code need the pointer.
    _slider = slider.get();
    auto box = TuningValue::number(_slider, 1.0, "");
    TuningValue::row(column, ExtractionUi::label(VOLUME_LABEL, 30.0), std::move(slider), std::move(box),
                     VOLUME_ACCENT, TuningValue::BOUNDED);
    // Connected after the opening value is set, so that setting it does not write a rounded volume
    // back to the manager.
    _slider->listen(_slider->value_changed, [this](double value) { _set_volume(value); });

    _status = DuelPanelFrame::line(column, _combat ? BATTLE_STATUS : MENU_STATUS, NOTE_SIZE,
                                   ExtractionUi::TEXT.faded(0.8));
    _status->set_name(STATUS_NAME);

    _done = DuelPanelFrame::action(column, DONE, true);
    _done->set_name(DONE_NAME);
    _done->listen(_done->pressed, [this] { _finish(); });
}

void DuelMusicModal::_choose_track(Button* button, const std::string& id) {
    // Only the button that ends up pressed selects its track; a press that leaves it released
    // changes nothing.
    if (!button->is_pressed()) {
        return;
    }
    if (AudioManager* manager = _manager.get()) {
        manager->select_track(true, id);
    }
    _refresh_captions();
}

void DuelMusicModal::_refresh_captions() {
    // All captions are redone because the group releases the earlier choice when another is
    // pressed. They start from the stored names, so the marks are not added twice.
    for (size_t i = 0; i < _tracks.size(); ++i) {
        _tracks[i]->set_text(track_caption(_track_names[i], _tracks[i]->is_pressed()));
    }
}

void DuelMusicModal::_preview_music() {
    AudioManager* manager = _manager.get();
    if (manager == nullptr) {
        return;
    }
    Node* owner = _preview_owner.get();
    // No track id is passed on: the choice lives in the manager, where _choose_track put it.
    if (_combat) {
        manager->begin_duel_music(owner);
    } else {
        manager->begin_menu_music(owner);
    }
}

void DuelMusicModal::_set_volume(double value) {
    AudioManager* manager = _manager.get();
    if (manager == nullptr) {
        return;
    }
    if (_combat) {
        // Undoes the scaling from _build: 35 on the slider is sent as 0.35.
        manager->set_duel_music_volume(value / VOLUME_MAX);
    } else {
        manager->set_menu_music_volume(value / VOLUME_MAX);
    }
}

void DuelMusicModal::_finish() {
    if (AudioManager* manager = _manager.get()) {
        // On failure the early return keeps the modal open with the volume still in force, so
        // pressing the button again retries the save. Without a manager there is nothing to save
        // and the modal just closes.
        if (manager->save_volume_settings() != StoreError::OK) {
            _status->set_text(SAVE_FAILED);
            return;
        }
    }
    queue_free();
}
