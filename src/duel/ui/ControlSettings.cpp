/*
 * Builds the shade, the two mode buttons, the status line and the closing button, and keeps the
 * buttons in step with the dash mode that PlayerMobilityControls holds. The modal stores no mode
 * of its own: a press goes to _choose, which saves it there, and _show_mode then reads it back to
 * redraw both buttons. A failed save skips that redraw and presses the old button again by hand.
 */
#include "duel/ui/ControlSettings.h"

#include <string>

#include "duel/ui/PlayerMobilityControls.h"
#include "engine/store/StoreError.h"
#include "menu/DisplayKit.h"
#include "menu/MenuStyle.h"

namespace {

// The chosen mode's plate: the kit's flat look lit in the dash ring's colour,
// so the choice reads at a glance and not only by its check mark.
constexpr Color CHOSEN_FILL = Color::hex("12304a");
constexpr Color CHOSEN_BORDER = PlayerMobilityControls::RING_READY;
constexpr Color CHOSEN_TEXT = Color::hex("e9fbff");
constexpr double CHOSEN_RADIUS = 4.0;
constexpr double CHOSEN_BORDER_WIDTH = 3.0;
constexpr double CHOSEN_SHADOW = 14.0;

}  // namespace

ControlSettings* ControlSettings::open(Control* parent) {
    if (!parent) {
        return nullptr;
    }
    // The search goes by name, so the modal must keep the NODE_NAME its constructor gives it, or a
    // second one would be stacked on the first.
    if (auto* existing = parent->find_child_as<ControlSettings>(NODE_NAME)) {
        return existing;
    }
    return parent->make_child<ControlSettings>();
}

ControlSettings::ControlSettings() : ColorRect(SHADE, NODE_NAME) {
    set_rect(Layout::SCREEN);
    set_mouse_filter(MouseFilter::STOP);
    // Must come before _show_mode below, which draws whatever mode is in force at that moment.
    PlayerMobilityControls::load_settings();

    DisplayKit::copy(this, HEADING, Layout::HEADING, HEADING_SIZE, Color::white());
    for (int mode = 0; mode < 2; ++mode) {
        Button* button = DisplayKit::action(this, MODE_CAPTIONS[mode], Layout::MODES[mode]);
        button->set_name(MODE_BUTTON_PREFIX + std::to_string(mode));
        button->set_toggle_mode(true);
        button->set_button_group(_group);
        const StyleBox chosen = MenuStyle::panel_style(CHOSEN_FILL, CHOSEN_BORDER, CHOSEN_RADIUS,
                                                       CHOSEN_BORDER_WIDTH, CHOSEN_SHADOW);
        // Both pressed states get the look, so the choice stays lit under a pointer.
        button->set_style(ButtonState::PRESSED, chosen);
        button->set_style(ButtonState::HOVER_PRESSED, chosen);
        button->set_font_color(ButtonState::PRESSED, CHOSEN_TEXT);
        button->set_font_color(ButtonState::HOVER_PRESSED, CHOSEN_TEXT);
        listen(button->pressed, [this, mode] { _choose(mode); });
        _modes[mode] = button;
    }
    _status = DisplayKit::copy(this, "", Layout::STATUS, STATUS_SIZE, STATUS_COLOR);
    _done = DisplayKit::action(this, DONE, Layout::DONE, true);
    _done->set_name(DONE_NAME);
    listen(_done->pressed, [this] { queue_free(); });
    _show_mode();
}

void ControlSettings::_choose(int mode) {
    if (PlayerMobilityControls::save_mode(mode) != StoreError::OK) {
        // The mode in force stays pressed; the group lets go of the other.
        _modes[static_cast<int>(PlayerMobilityControls::dash_mode())]->set_pressed_no_signal(true);
        _status->set_text(SAVE_FAILED);
        return;
    }
    _status->set_text("");
    _show_mode();
}

void ControlSettings::_show_mode() {
    // The enum's value is the index into _modes and MODE_CAPTIONS, so the modes must stay 0 and 1
    // in the captions' order.
    const int current = static_cast<int>(PlayerMobilityControls::dash_mode());
    for (int mode = 0; mode < 2; ++mode) {
        _modes[mode]->set_pressed_no_signal(mode == current);
        // Rebuilt from MODE_CAPTIONS each time, so check marks do not pile up.
        _modes[mode]->set_text(std::string(mode == current ? CHECK_PREFIX : "") + MODE_CAPTIONS[mode]);
    }
}
