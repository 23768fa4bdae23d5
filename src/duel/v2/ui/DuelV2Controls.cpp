/*
 * Turns touches, keys and frame time into technique-duel commands, and works out what the pad's
 * buttons show. A press binds a pointer id to an action in pointers, a drag moves its aim in
 * drag_points, and the release casts, lets a chant go or completes a repair. process advances the
 * hold timers between those events, so chants and simple domains begin there and not in the input
 * handlers. The player's profile decides which technique stands behind a button. For drawing, a
 * PadButtonFace is first built from the match's state and then painted.
 */
#include "duel/v2/ui/DuelV2Controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <vector>

#include "data/DuelDomainData.h"
#include "duel/DuelMath.h"
#include "duel/MatchWords.h"
#include "duel/SkillKeys.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2PadWords.h"
#include "engine/render/Canvas.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/text/TextDrawer.h"
#include "engine/ui/Button.h"
#include "fighters/veyl/PunchStyle.h"
#include "fighters/veyl/VeylChant.h"
#include "menu/ArenaSelectScreen.h"
#include "menu/MenuStyle.h"

namespace {

using Layout = DuelV2PadLayout;
using Words = DuelV2PadWords;
using Mobility = PlayerMobilityControls;
using duel_math::format_text;
using duel_math::non_negative;
using duel_math::price_text;
using duel_math::whole_number_text;

constexpr double PI = std::numbers::pi;
// Sums of frame times land a hair short of round thresholds.
constexpr double THRESHOLD_EPSILON = 1e-9;

// The chanted purple starts only from a held chant; the super is the purple
// mode centred on the fighter. The pad posts its messages as this effect.
constexpr std::string_view CHANTED_PURPLE = VeylKeys::PURPLE_CHANT;
constexpr std::string_view CENTRED_PURPLE = VeylKeys::SUPER;
constexpr const char* NOTICE_KIND = "notice";

// The purple row keeps thin margins so the 30 px caption fits its 58 px height.
constexpr double PURPLE_MARGIN_Y = 6.0;

// Captions' marks.
constexpr Color LOCK_COVER{0.025f, 0.035f, 0.07f, 0.72f};
constexpr Color LOCK_NOTE = Color::hex("65728b");
constexpr Color CHANCE_ARC = Color::hex("f5d47b");
constexpr Color FLASH_RING{1.0f, 0.2f, 0.35f, 1.0f};
constexpr Color FLASH_TITLE_RING = Color::hex("ff557c");
constexpr Color EVADE_RING = Color::hex("ffe193");
constexpr Color SIMPLE_DOMAIN_ARC = Color::hex("a8e8ff");
// Insets are taken off the button's radius, so these arcs and rings lie inside the face, whereas
// HALO_GAP is added to it and puts the halo outside.
constexpr double HOLD_ARC_INSET = 10.0;
constexpr double RING_INSET = 9.0;
constexpr double LOCK_INSET = 3.0;
constexpr int ARC_SEGMENTS = 64;

// A caption with its one "%s" filled by a price ("55.0", "7.65").
std::string priced(std::string_view pattern, double cost) {
    std::string text(pattern);
    // Replaces the first mark alone; a pattern without one comes back unchanged, so fixed captions
    // can go through here too.
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, price_text(cost));
    }
    return text;
}

// Seconds raised to the next tenth, never below 0.1: 1.23 reads "1.3s".
std::string tenths_up(double value) {
    // The epsilon comes off before rounding up, so a time a hair over 1.2 still reads 1.2 and not
    // 1.3. The floor of 0.1 keeps a cooldown that is still running from being shown as zero.
    const double tenths = std::ceil(non_negative(value) * 10.0 - THRESHOLD_EPSILON) / 10.0;
    return format_text(Words::SECONDS, std::max(0.1, tenths));
}

// The face's finish: a halo around a button that would act now, a light from
// above and an inner rim; a burnt-out technique is dimmed and rimmed in ember.
constexpr double HALO_GAP = 5.0;
constexpr double HALO_WIDTH = 6.0;
constexpr Color SHEEN{1.0f, 1.0f, 1.0f, 0.075f};
constexpr double BEVEL_INSET = 6.0;
constexpr Color BURNT_COVER{0.03f, 0.02f, 0.03f, 0.38f};
constexpr Color EMBER = Color::hex("ff7b45");
// A note keeps this far inside the button's rim, and shrinks by at most this
// many sizes to do so.
constexpr double NOTE_PADDING = 8.0;
constexpr int NOTE_SHRINK = 6;

// The note's size, reduced a little when it would run past the rim at its
// height (a long cost line on a small button).
// A light falling from above: white fading out from the top of the disc to
// its bottom. The colour is linear in height, so any triangulation shades it evenly.
void sheen(Canvas& canvas, Vec2d center, double radius) {
    const std::vector<Vec2d> rim = Canvas::circle_points(center, radius, ARC_SEGMENTS);
    std::vector<Color> colors;
    colors.reserve(rim.size());
    for (const Vec2d& p : rim) {
        // Runs from 0 at the top of the disc to 1 at its bottom, since y grows downwards. The
        // clamp absorbs rounding at the outermost points.
        const double fall = std::clamp((p.y - (center.y - radius)) / (2.0 * radius), 0.0, 1.0);
        colors.push_back(SHEEN.faded(1.0 - fall));
    }
    canvas.draw_polygon_colors(rim, colors);
}

// Tries sizes downwards and returns the first whose text fits the width of the circle at the
// note's height. The loop measures from size down to size - 5; size - 6 is the floor and is
// returned without measuring. _warm_glyphs walks the same span of sizes, so the two must change
// together.
int fitted_size(const std::string& text, int size, double radius, double offset) {
    const auto font = MenuStyle::get_ui_font_bold();
    for (int fitted = size; fitted > size - NOTE_SHRINK; --fitted) {
        // The width is taken at the text's far edge, a fifth of its size beyond the offset,
        // because the circle is narrower there. Radius 60, offset 20 and size 20 give an edge of
        // 24, a chord of about 110 and, less the padding on both sides, about 94 for the text. An
        // edge outside the circle leaves a negative width, which no text fits.
        const double edge = std::abs(offset) + fitted * 0.2;
        const double chord =
            2.0 * std::sqrt(std::max(0.0, radius * radius - edge * edge)) - 2.0 * NOTE_PADDING;
        if (font->string_width(text, fitted) <= chord) {
            return fitted;
        }
    }
    return size - NOTE_SHRINK;
}

Vec2 to_world(Vec2d v) {
    return Vec2{v.x, v.y};
}

// A press on one of these during burnout starts a repair hold, while the buttons of
// is_burnout_button merely report the time left.
bool is_technique_button(std::string_view action) {
    return action == Layout::BLUE || action == Layout::RED || action == Layout::ULTIMATE;
}

bool is_burnout_button(std::string_view action) {
    return action == Layout::DOMAIN || action == Layout::FIRE;
}

}  // namespace

DuelV2Controls::DuelV2Controls(std::string name) : DuelTouchControls(std::move(name)) {}

DuelV2Controls::~DuelV2Controls() = default;

// A match of another kind casts to null, and the base receives that null too, so both layers agree
// that there is no match to control.
void DuelV2Controls::set_battle(DuelMatch* match) {
    _v2 = dynamic_cast<DuelV2Match*>(match);
    DuelTouchControls::set_battle(_v2);
}

// Falls back to a fixed profile when there is no match, so callers can read it without a null
// check.
const DuelV2PadProfile& DuelV2Controls::profile() const {
    return _v2 ? DuelV2PadProfile::of(*_v2, player_index()) : DuelV2PadProfile::VEYL;
}

bool DuelV2Controls::shows(const PadRegion& region) const {
    return !region.side_button || profile().side_buttons;
}

// Aimed buttons collect a target while held and cast on release, apart from a red that the profile
// casts on press. The others go through _action.
bool DuelV2Controls::_aimed(std::string_view action) const {
    return is_technique_button(action) || action == Layout::FIRE;
}

bool DuelV2Controls::_snaps(std::string_view key) const {
    // Everything aimed flies its full range, except the blast centred on the fighter.
    return !(profile().purple_modes && key == CENTRED_PURPLE);
}

Vec2 DuelV2Controls::_default_aim() const {
    return _v2 ? _v2->default_aim(player_index()) : Vec2{};
}

// A held stick wins over the keyboard even while it rests at its centre.
Vec2 DuelV2Controls::_movement_direction() const {
    return held_by_pointer(Layout::MOVE) ? stick : keyboard_direction();
}

// Translates a button into the key of the technique behind it for the given side. An empty
// ultimate_key leaves the choice to the fighter's current purple_mode, so the same button can name
// another technique after a mode change. Buttons without a translation use their own name as the
// key.
std::string DuelV2Controls::_action_key(std::string_view action, int side) const {
    if (!_v2) {
        return std::string(action);
    }
    const DuelV2PadProfile& p = DuelV2PadProfile::of(*_v2, side);
    if (action == Layout::BLUE) {
        return std::string(p.blue_key);
    }
    if (action == Layout::RED) {
        return std::string(p.red_key);
    }
    if (action == Layout::ULTIMATE) {
        return p.ultimate_key.empty() ? _v2->fighter(side).purple_mode : std::string(p.ultimate_key);
    }
    if (action == Layout::FIRE) {
        return std::string(p.fire_key);
    }
    return std::string(action);
}

// A chant belongs to a pointer while the fighter's running chant carries the cast id stored when
// that pointer began it. Once the chant is gone or another has taken its place, the test fails,
// and a late drag or release leaves the fighter's chant alone.
bool DuelV2Controls::_owns_chant(int id) const {
    const auto hold = spell_holds.find(id);
    const DuelFighter* f = fighter();
    return hold != spell_holds.end() && hold->second.cast_id && f && f->spell_chant &&
           f->spell_chant->cast_id == *hold->second.cast_id;
}

// --- entering the tree --------------------------------------------------------------

void DuelV2Controls::enter_tree() {
    DuelTouchControls::enter_tree();
    // Set after the base has entered the tree, so that this layout's panel and regions are the
    // ones that remain.
    panel_style = MenuStyle::panel_style(Layout::PANEL_FILL, Layout::PANEL_BORDER, Layout::PANEL_RADIUS,
                                         Layout::PANEL_BORDER_WIDTH, 0.0);
    regions.clear();
    for (const PadRegion& region : Layout::REGIONS) {
        regions[std::string(region.action)] = region.center;
    }
    _build_purple_row();
    const bool shown = _v2 && profile().purple_modes;
    for (Button* button : purple_buttons) {
        button->set_visible(shown);
    }
    if (shown) {
        _refresh_purple_modes();
    }
}

void DuelV2Controls::_build_purple_row() {
    // Entering the tree again keeps the buttons already built, which avoids a second row and
    // second listeners.
    if (purple_buttons[0]) {
        return;
    }
    // The row is built for every player and shown only to one that has purple
    // modes, so a side switched after the pad exists still finds it.
    const bool arena = parent() && parent()->find_child(ARENA_VIEW_NAME);
    const StyleBox pressed_look =
        MenuStyle::panel_style(PURPLE_PRESSED_FILL, PURPLE_PRESSED_BORDER, 4.0, 2.0, 0.0);
    for (int mode = 0; mode < static_cast<int>(PURPLE_KEYS.size()); ++mode) {
        const Rect2 rect = Layout::purple_rect(mode, arena);
        Button* button = ArenaSelectScreen::action(this, std::string(PURPLE_CAPTIONS[mode]), rect);
        button->set_name("PurpleMode" + std::to_string(mode));
        button->set_toggle_mode(true);
        button->set_font_size(PURPLE_FONT_SIZE);
        button->set_style(ButtonState::PRESSED, pressed_look);
        button->set_font_color(ButtonState::PRESSED, PURPLE_PRESSED_TEXT);
        button->set_font_color(ButtonState::HOVER_PRESSED, PURPLE_PRESSED_TEXT);
        // The kit's plates keep 18 px above and below the text, which with the
        // 30 px caption would hold the button at 79 px or more; the row's
        // plates keep thin margins instead, and the kit's 84 px floor goes.
        for (const ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED,
                                        ButtonState::DISABLED, ButtonState::FOCUS}) {
            StyleBox look = button->style(state);
            look.set_content_margins(MenuStyle::PANEL_MARGIN_X, PURPLE_MARGIN_Y);
            button->set_style(state, look);
        }
        button->set_custom_minimum_size({0.0, 0.0});
        // The same rectangle was passed to action while the kit's margins and minimum height still
        // applied, so it is set once more now that they are gone.
        button->set_rect(rect);
        // mode is captured by value, so the button keeps its own index after the loop has moved
        // on.
        listen(button->pressed, [this, mode] { _select_purple_mode(mode); });
        purple_buttons[mode] = button;
    }
}

// --- input --------------------------------------------------------------------------

bool DuelV2Controls::_key(Key key, bool pressed) {
    switch (key) {
        case Key::SPACE:
            // The dash happens on the key's press, but the key counts as handled on release or
            // when input is refused as well.
            if (pressed && accepts_input()) {
                const int side = player_index();
                const auto held = [this](Key k) { return keyboard_move.count(k) ? 1.0 : 0.0; };
                Vec2 direction{held(Key::D) - held(Key::A), held(Key::S) - held(Key::W)};
                // No direction held, or opposite keys cancelling out, sends the dash towards the
                // opponent, whose side is 1 - side.
                if (direction.is_zero()) {
                    direction = _v2->fighter(side).pos.direction_to(_v2->fighter(1 - side).pos);
                }
                _v2->begin_dash(side, direction);
            }
            return true;
        case Key::O:
            // O and P act as fingers with ids of their own, placed at the centre of their button.
            // They thereby pass through the same trial, burnout and hold rules as a touch, and
            // holding O can repair a burnt-out technique.
            pointer(KEY_RED_POINTER, Layout::center_of(Layout::RED), pressed);
            return true;
        case Key::P:
            pointer(KEY_DOMAIN_POINTER, Layout::center_of(Layout::DOMAIN), pressed);
            return true;
        case Key::F:
            // The fire arrow at the default aim; a refusal says nothing.
            if (pressed && accepts_input() && profile().side_buttons) {
                const int side = player_index();
                _v2->request_cast(side, _action_key(Layout::FIRE, side), _default_aim());
            }
            return true;
        default:
            return DuelTouchControls::_key(key, pressed);
    }
}

void DuelV2Controls::pointer(int id, Vec2d point, bool pressed) {
    if (pressed) {
        _press(id, point);
    } else {
        _release(id, point);
    }
}

void DuelV2Controls::_press(int id, Vec2d point) {
    // The code below uses the match and the fighter unchecked, so this test has to stay first. A
    // second press of an id that is already bound is ignored until that id is released or
    // cancelled.
    if (!accepts_input() || pointers.count(id)) {
        return;
    }
    const PadRegion* hit = nullptr;
    // The first region in layout order that contains the point wins. A button already held is
    // passed over, so a second finger cannot take it, though it may still reach another region
    // that overlaps there.
    for (const PadRegion& region : Layout::REGIONS) {
        if (shows(region) && point.distance_to(region.center) <= region.hit_radius &&
            !held_by_pointer(region.action)) {
            hit = &region;
            break;
        }
    }
    if (!hit) {
        return;
    }
    const int side = player_index();
    const std::string action(hit->action);
    // Tested before the pointer is bound, so a forbidden press leaves nothing behind and its
    // release finds no entry to act on.
    if (!_v2->action_allowed(side, _action_key(action, side))) {
        _show_cast_notice(MatchWords::TRIAL_FORBIDS);
        return;
    }
    DuelFighter& f = *fighter();
    // The pointer is stored under a mark in place of the button's action, so its release is read
    // as the end of a repair hold and not as a cast. Its timer starts at zero and grows in
    // process.
    if (f.burnout > 0.0 && is_technique_button(action)) {
        pointers[id] = REPAIR_MARK;
        repair_holds[id] = 0.0;
        _show_cast_notice(Words::REPAIR_HOW);
        return;
    }
    if (f.burnout > 0.0 && is_burnout_button(action)) {
        // This mark makes the release do nothing beyond forgetting the pointer.
        pointers[id] = BURNOUT_MARK;
        _show_cast_notice(format_text(MatchWords::BURNT_OUT, f.burnout));
        return;
    }
    pointers[id] = action;
    // The press is handled as a first drag, so touching the stick off its centre moves the fighter
    // at once, without waiting for the finger to move.
    if (action == Layout::MOVE) {
        drag_pointer(id, point);
        return;
    }
    if (!_aimed(action)) {
        _action(action, true);
        return;
    }
    if (action == Layout::ULTIMATE) {
        ultimate_hold = 0.0;
    }
    aim_starts[id] = point;
    // The default aim is stored at once: a tap without a drag casts at it, and a chant that begins
    // under a still finger uses it too.
    const Vec2 aim = _default_aim();
    drag_points[id] = aim;
    const DuelV2PadProfile& p = profile();
    // The ultimate takes part in chanting in the chanted purple mode alone; the other modes cast
    // on an ordinary release.
    const bool chanted = action == Layout::BLUE || action == Layout::RED ||
                         (action == Layout::ULTIMATE && f.purple_mode == CHANTED_PURPLE);
    if (p.chants && chanted) {
        spell_holds[id] = SpellHold{};
    }
    // This cast happens on press, so drag_pointer and _release_aimed test the same condition and
    // skip the button; otherwise letting go would cast a second time.
    if (p.red_on_press && action == Layout::RED) {
        _cast_aimed(action, aim);  // the cleave takes no aiming
    } else {
        _show_aim(action, aim);
    }
}

void DuelV2Controls::drag_pointer(int id, Vec2d point) {
    const auto held = pointers.find(id);
    if (!accepts_input() || held == pointers.end()) {
        return;
    }
    const std::string action = held->second;
    const int side = player_index();
    if (action == Layout::MOVE) {
        // The offset from the stick's centre is measured in stick units. Walking uses it cut to
        // length 1, while mobility receives the uncut value and can tell a push past the rim from
        // one at full tilt: at 1.5 units the fighter walks with length 1 and mobility sees 1.5.
        const Vec2 raw = to_world((point - Layout::center_of(Layout::MOVE)) / Layout::STICK_UNIT);
        stick = raw.limit_length(1.0);
        _v2->set_move(side, stick);
        mobility.move(*_v2, side, raw);
        return;
    }
    const auto start = aim_starts.find(id);
    if (!_aimed(action) || start == aim_starts.end() || (profile().red_on_press && action == Layout::RED)) {
        return;
    }
    const Vec2d drag = point - start->second;
    // Inside the dead zone the stored target stays as it is. With the default of 8 px a drag of 8
    // changes nothing and one of 9 sets a new aim. A finger that returns to its starting point
    // therefore keeps its last target and does not go back to the default aim.
    if (!(drag.length() > _v2->settings().aim_drag_deadzone)) {
        return;
    }
    // Relative aiming: the finger may start anywhere on the button.
    const DuelFighter& f = *fighter();
    // The drag is scaled to world units and laid off from the fighter: 40 px to the right at a
    // sensitivity of 5 gives a point 200 units to its right. For a technique that snaps, only the
    // direction counts, so with a cast range of 1500 the same drag aims 1500 units away.
    const Vec2 offset = to_world(drag) * _v2->settings().aim_drag_sensitivity;
    Vec2 target = f.pos + offset;
    const std::string key = _action_key(action, side);
    if (const DuelTechniqueData* data = _v2->skill_data(side, key); data && _snaps(key)) {
        target = f.pos + offset.normalized() * non_negative(data->cast_range);
    }
    drag_points[id] = target;
    const auto hold = spell_holds.find(id);
    // While the chant runs, the new target has to reach the chant itself, not just the preview. If
    // the chant is no longer this pointer's, the drag ends here and brings no preview back.
    if (hold != spell_holds.end() && hold->second.started) {
        if (!_owns_chant(id)) {
            return;
        }
        VeylChant::aim(*_v2, side, target);
    }
    _show_aim(action, target);
}

void DuelV2Controls::_release(int id, Vec2d point) {
    const auto held = pointers.find(id);
    if (held == pointers.end()) {
        return;
    }
    const std::string action = held->second;
    // When input is not accepted the release triggers nothing, but the pointer is still forgotten
    // below, so the button does not stay held.
    if (accepts_input()) {
        if (action == Layout::MOVE) {
            stick = Vec2{};
            _v2->set_move(player_index(), Vec2{});
            mobility.outer_armed = true;
        } else if (action == REPAIR_MARK) {
            _release_repair(id);
        } else if (_aimed(action)) {
            _release_aimed(id, action, point);
        } else if (action != BURNOUT_MARK) {
            _action(action, false);
        }
    }
    // The entries go after the handlers have run: _release_aimed drags the pointer one last time,
    // which needs its action and aim start, and it reads the spell hold to tell a chant from a
    // plain cast.
    pointers.erase(id);
    _forget(id);
    queue_redraw();
}

void DuelV2Controls::_release_repair(int id) {
    // The epsilon lets a hold whose summed frames end just short of REPAIR_HOLD count as complete.
    if (repair_holds[id] + THRESHOLD_EPSILON < REPAIR_HOLD) {
        return;  // a short press does nothing
    }
    if (_v2->request_cast(player_index(), std::string(SkillKeys::REPAIR))) {
        _show_cast_notice(Words::REPAIRED_DOMAIN_WAITS);
    } else {
        _show_cast_notice(Words::REPAIR_NEEDS_HEALTH);
    }
}

void DuelV2Controls::_release_aimed(int id, const std::string& action, Vec2d point) {
    // Takes in the final finger position. Outside the dead zone it also lays the target off from
    // where the fighter stands now, which may have changed since the last drag.
    drag_pointer(id, point);
    const int side = player_index();
    const auto aim = drag_points.find(id);
    const Vec2 target = aim != drag_points.end() ? aim->second : _default_aim();
    const DuelV2PadProfile& p = profile();
    const auto hold = spell_holds.find(id);
    if (hold != spell_holds.end() && hold->second.started) {
        // Let go during the chant: it fires now, without the chant's bonus.
        // A chant that never began, or has already fired, casts nothing.
        if (_owns_chant(id)) {
            VeylChant::aim(*_v2, side, target);
            VeylChant::release_early(*_v2, side);
        }
    } else if (p.space_slash && action == Layout::ULTIMATE) {
        const DuelTechniqueData* slash = _v2->skill_data(side, _action_key(action, side));
        // A slash let go before its hold time casts nothing. Without technique data the required
        // time is 0, and request_cast gives the answer.
        if (ultimate_hold + THRESHOLD_EPSILON >= (slash ? non_negative(slash->hold_seconds) : 0.0)) {
            _cast_aimed(action, target);
        }
    } else if (!(p.red_on_press && action == Layout::RED)) {
        // A pointer released before its chant began also ends up here and casts the plain
        // technique. For the chanted purple, _cast_aimed turns that down.
        _cast_aimed(action, target);
    }
    _clear_preview();
}

void DuelV2Controls::_forget(int id) {
    spell_holds.erase(id);
    drag_points.erase(id);
    aim_starts.erase(id);
    repair_holds.erase(id);
}

void DuelV2Controls::cancel_pointer(int id) {
    // Ownership is looked up through the spell hold, so the chant has to be cancelled before that
    // hold is erased.
    if (_owns_chant(id)) {
        VeylChant::cancel(*fighter());
    }
    spell_holds.erase(id);
    const auto held = pointers.find(id);
    // The action is copied out ahead of the base call, because the steps after it still depend on
    // which button the pointer held.
    const std::string action = held == pointers.end() ? std::string() : held->second;
    DuelTouchControls::cancel_pointer(id);
    _forget(id);
    if (_aimed(action)) {
        _clear_preview();
    }
    if (action == Layout::MOVE) {
        mobility.outer_armed = true;
    }
    if (action == Layout::ULTIMATE) {
        ultimate_hold = 0.0;
    }
    // Losing the defence pointer is not a release: mobility is told to cancel, and both
    // simple-domain values start afresh for the next press.
    if (action == Layout::DEFENSE && _v2) {
        mobility.cancel(*_v2, player_index());
        defense_hold = 0.0;
        defense_simple_triggered = false;
    }
}

// Handles the buttons that take no aim, on press and on release. The domain responds to the press
// alone, while the punch and the defence need both edges.
void DuelV2Controls::_action(const std::string& action, bool pressed) {
    if (!accepts_input()) {
        return;
    }
    const int side = player_index();
    if (action == Layout::DOMAIN) {
        if (pressed && !_v2->request_cast(side, std::string(Layout::DOMAIN))) {
            _show_cast_notice(_cast_block_reason(Layout::DOMAIN));
        }
    } else if (action == Layout::PUNCH) {
        if (pressed) {
            _v2->request_cast(side, std::string(Layout::PUNCH));
        } else {
            _v2->punch_release(side);
        }
    } else if (action == Layout::DEFENSE) {
        // The timer restarts on both edges, but the trigger flag is cleared by a press alone.
        // After a simple domain has been raised, the same continued hold cannot raise another.
        defense_hold = 0.0;
        if (pressed) {
            defense_simple_triggered = false;
        }
        mobility.button(*_v2, side, pressed, _movement_direction());
    } else if (action == NORMAL) {
        // The base's normal and ultimate actions become a pointer at the centre of the matching
        // button, so they gain the aiming, chanting and burnout handling of a touch.
        pointer(KEY_BLUE_POINTER, Layout::center_of(Layout::BLUE), pressed);
    } else if (action == ULTIMATE) {
        pointer(KEY_ULTIMATE_POINTER, Layout::center_of(Layout::ULTIMATE), pressed);
    } else {
        DuelTouchControls::_action(action, pressed);
    }
}

// --- casting and notices --------------------------------------------------------------

void DuelV2Controls::_cast_aimed(std::string_view action, Vec2 target) {
    if (!_v2) {
        return;
    }
    const int side = player_index();
    const std::string key = _action_key(action, side);
    if (key == CHANTED_PURPLE) {
        return;  // the chanted purple starts only from a held chant
    }
    if (!_v2->request_cast(side, key, target)) {
        // A refusal shows the match's own reason for this key. The profile's released notice
        // further down is posted only once the cast has been accepted.
        _show_cast_notice(_cast_block_reason(key));
        return;
    }
    const DuelV2PadProfile& p = profile();
    if (!p.released_key.empty() && key == p.released_key) {
        _show_cast_notice(std::string(p.released_notice));
    }
}

void DuelV2Controls::_show_aim(std::string_view action, Vec2 target) {
    if (!_v2) {
        return;
    }
    const DuelFighter& f = *fighter();
    // The centred purple blast is shown where it bursts: on the fighter.
    const bool centred =
        action == Layout::ULTIMATE && profile().purple_modes && f.purple_mode == CENTRED_PURPLE;
    // The match holds a single preview. With two fingers aiming, the one that moved last is shown,
    // and letting go of either clears it.
    _v2->aim_preview = AimPreview{std::string(action), centred ? f.pos : target, player_index()};
}

void DuelV2Controls::_clear_preview() {
    if (_v2) {
        _v2->aim_preview.reset();
    }
}

void DuelV2Controls::_show_cast_notice(const std::string& message) {
    if (!_v2) {
        return;
    }
    const int side = player_index();
    // The side's earlier notice is removed first, so a new message replaces it and does not pile
    // up beside it. The other side's notices stay.
    std::erase_if(_v2->effects, [side](const DuelEffect& effect) {
        return effect.kind == NOTICE_KIND && effect.owner == side;
    });
    _v2->fx(NOTICE_KIND, fighter()->pos, side, NOTICE_LIFE, message, 0.0);
}

std::string DuelV2Controls::_cast_block_reason(std::string_view key) const {
    return _v2 ? _v2->cast_block_reason(player_index(), key) : MatchWords::CANNOT_CAST;
}

// --- purple modes -----------------------------------------------------------------------

void DuelV2Controls::_select_purple_mode(int mode) {
    // The mode cannot change while the ultimate is held or a chant runs: _action_key reads
    // purple_mode anew at each step, so a change would swap the technique under the finger.
    // accepts_input stands before the fighter is used, and the short-circuit relies on that order.
    const bool refused = mode < 0 || mode >= static_cast<int>(PURPLE_KEYS.size()) || !accepts_input() ||
                         !profile().purple_modes || held_by_pointer(Layout::ULTIMATE) ||
                         fighter()->spell_chant.has_value();
    if (!refused) {
        fighter()->purple_mode = std::string(PURPLE_KEYS[mode]);
        _clear_preview();
    }
    // A refused press only puts the toggles back as they were.
    _refresh_purple_modes();
    queue_redraw();
}

void DuelV2Controls::_refresh_purple_modes() {
    const DuelFighter* f = fighter();
    if (!_v2 || !f) {
        return;
    }
    const int side = player_index();
    for (size_t mode = 0; mode < PURPLE_KEYS.size(); ++mode) {
        Button* button = purple_buttons[mode];
        if (!button) {
            continue;
        }
        const DuelTechniqueData* technique = _v2->skill_data(side, PURPLE_KEYS[mode]);
        std::string caption = technique && !technique->display_name.empty()
                                  ? technique->display_name
                                  : std::string(PURPLE_CAPTIONS[mode]);
        // A mode that is cooling gets its time appended, so 2.34 seconds left adds " 2.3s" to the
        // name.
        if (const double left = _v2->cooldown_left(side, PURPLE_KEYS[mode]); left > 0.0) {
            caption += format_text(" %.1fs", left);
        }
        // This runs each frame while the row is in use, so the text is set only when it differs.
        if (button->text() != caption) {
            button->set_text(caption);
        }
        // Set without a signal, because pressed leads into _select_purple_mode, which calls this
        // method again.
        button->set_pressed_no_signal(f->purple_mode == PURPLE_KEYS[mode]);
    }
}

// --- clearing -------------------------------------------------------------------------------

void DuelV2Controls::clear_inputs() {
    spell_holds.clear();
    if (DuelFighter* f = fighter(); f && _v2) {
        // Cancels the fighter's chant whichever pointer began it; the holds that could prove
        // ownership have just been cleared.
        VeylChant::cancel(*f);
    }
    DuelTouchControls::clear_inputs();
    drag_points.clear();
    aim_starts.clear();
    repair_holds.clear();
    mobility.clear();
    ultimate_hold = 0.0;
    defense_hold = 0.0;
    defense_simple_triggered = false;
    if (_v2) {
        // Part of the input's state lives in the match, so the dash, the preview and the buffered
        // cast are dropped there too. A cast left in the buffer could otherwise outlast the input
        // that asked for it.
        _v2->cancel_dash(player_index());
        _v2->aim_preview.reset();
        fighter()->buffered_cast.reset();
    }
}

void DuelV2Controls::_focus_lost() {
    // A finger or key let go while the focus is elsewhere may send no release here, which would
    // leave its button held.
    clear_inputs();
}

// --- every frame ------------------------------------------------------------------------------

void DuelV2Controls::process(double delta) {
    DuelTouchControls::process(delta);
    const bool purple_row = _v2 && profile().purple_modes;
    for (Button* button : purple_buttons) {
        // Compared on each frame because the match or the player's side can change while the pad
        // exists, and with it the profile.
        if (button && button->is_visible() != purple_row) {
            button->set_visible(purple_row);
        }
    }
    // While input is refused, the timers below stand still, so that time does not count towards a
    // chant, a repair or a slash.
    if (!accepts_input()) {
        return;
    }
    const double dt = non_negative(delta);
    if (purple_row) {
        _refresh_purple_modes();
    }
    _tick_simple_domain(dt);
    _tick_spell_holds(dt);
    for (auto& entry : repair_holds) {
        entry.second += dt;
    }
    if (profile().space_slash && held_by_pointer(Layout::ULTIMATE)) {
        ultimate_hold += dt;
    }
    // A held stick walks again as soon as a dash lands.
    const int side = player_index();
    // The stick's position was last sent when it moved, so a finger held still has to have it sent
    // again. This waits until the dash has no time remaining.
    if (held_by_pointer(Layout::MOVE) && _v2->dashes[side].remaining <= 0.0) {
        _v2->set_move(side, stick);
    }
}

void DuelV2Controls::_tick_simple_domain(double delta) {
    const int side = player_index();
    const DuelFighter& f = *fighter();
    // The hold counts only while the defence is held, the opponent's domain is open and this side
    // has no simple domain yet. The flag ends the counting once this press has raised one.
    if (!f.defense_held || !(_v2->fighter(1 - side).domain > 0.0) || _v2->simple_domains[side] ||
        defense_simple_triggered) {
        return;
    }
    // While activation is impossible the timer is put back to zero, so a full hold is needed from
    // the moment it becomes possible.
    if (!_v2->can_activate_simple_domain(side)) {
        defense_hold = 0.0;
        return;
    }
    defense_hold += delta;
    // With a hold of 0.15 s at 60 frames a second the ninth frame completes it; the epsilon keeps
    // a sum slightly under 0.15 from waiting for a tenth.
    if (defense_hold + THRESHOLD_EPSILON >= _v2->settings().simple_domain_hold) {
        // The result is kept as the flag, so a refused activation is tried again on the next frame
        // while the button stays held.
        defense_simple_triggered = _v2->activate_simple_domain(side);
    }
}

void DuelV2Controls::_tick_spell_holds(double delta) {
    const int side = player_index();
    DuelFighter& f = *fighter();
    for (auto& [id, hold] : spell_holds) {
        if (hold.started) {
            // Once the chant has ended under a finger that is still down, its preview goes. If
            // another chant is running, the preview is left alone.
            if (!_owns_chant(id) && !f.spell_chant) {
                _clear_preview();
            }
            continue;
        }
        // left counts upwards here: it is the time held so far, compared with VeylChant::HOLD.
        hold.left += delta;
        if (hold.left + THRESHOLD_EPSILON < VeylChant::HOLD) {
            continue;
        }
        // Set before the chant is attempted, so a refused chant is not tried again on each frame.
        // The later release sees started without a matching cast id and casts nothing.
        hold.started = true;
        const auto held = pointers.find(id);
        const std::string key = _action_key(held == pointers.end() ? "" : held->second, side);
        const auto aim = drag_points.find(id);
        if (VeylChant::begin(*_v2, side, key, aim != drag_points.end() ? aim->second : _default_aim())) {
            // The id ties this pointer to the chant it began; _owns_chant compares it from now on.
            hold.cast_id = f.cast_id;
        } else {
            _show_cast_notice(_cast_block_reason(key));
        }
    }
}

// --- what the buttons show ----------------------------------------------------------------------

std::pair<double, double> DuelV2Controls::cooldown_state(std::string_view action) const {
    if (!_v2) {
        return {0.0, 0.0};
    }
    const int side = player_index();
    if (action == Layout::MOVE) {
        return {non_negative(_v2->dashes[side].cooldown), non_negative(_v2->dash_cooldown(side))};
    }
    const std::string key = _action_key(action, side);
    const DuelTechniqueData* data = _v2->skill_data(side, key);
    if (!data) {
        return {0.0, 0.0};
    }
    const DuelFighter& f = *fighter();
    // Healing counts on the fighter itself and not in the technique cooldowns, and its total is
    // left without the side's reduction. For the others, a cooldown of 8 s with a share of 0.25
    // removed gives a total of 6 s.
    double remaining = action == Layout::HEAL ? non_negative(f.heal_cooldown) : _v2->cooldown_left(side, key);
    double total = non_negative(data->cooldown);
    if (action != Layout::HEAL) {
        total *= 1.0 - std::clamp(_v2->side_scales[side].cooldown, 0.0, 1.0);
    }
    // After a domain ends its lock is the button's cooldown.
    if (action == Layout::DOMAIN && f.domain_lock > remaining) {
        remaining = f.domain_lock;
        const DuelDomainData* domain = data->as_domain();
        total = domain ? std::max(domain->burnout_seconds, domain->broken_burnout) : data->burnout_seconds;
    }
    // The total is raised to the time left when it is smaller, so the share still to wait does not
    // exceed one full turn.
    return {remaining, std::max(non_negative(total), remaining)};
}

PadButtonFace DuelV2Controls::face(const PadRegion& region) const {
    PadButtonFace f;
    f.action = std::string(region.action);
    f.center = region.center;
    f.radius = region.radius;
    f.tint = region.tint;
    f.note_color = region.tint;
    f.held = held_by_pointer(region.action);
    if (!_v2) {
        return f;
    }
    if (region.action == Layout::MOVE) {
        _stick_face(f);
        return f;
    }
    const int side = player_index();
    const DuelFighter& fighter_now = *fighter();
    const DuelV2PadProfile& p = profile();
    const auto [remaining, total] = cooldown_state(region.action);

    // From here on the order decides what is shown, because later steps overwrite the note.
    // Captions come first, then the charge, the punch and defence states and burnout, then the
    // cooldown, and last the trial lock, which therefore wins over the rest.
    _first_captions(f);
    // The space slash charging under a held finger.
    if (p.space_slash && f.action == Layout::ULTIMATE && f.held) {
        const DuelTechniqueData* slash = _v2->skill_data(side, _action_key(f.action, side));
        const double hold = slash ? non_negative(slash->hold_seconds) : 0.0;
        // The divisor's lower limit prevents a division by zero when the technique has no hold
        // time. A hold of 0.5 s after 0.2 s gives a charge of 0.4, and the arc covers that share
        // of the circle.
        const double charge = std::clamp(ultimate_hold / std::max(0.001, hold), 0.0, 1.0);
        f.arcs.push_back({f.radius - HOLD_ARC_INSET, charge, 7.0, f.tint});
        if (charge >= 1.0) {
            f.title = Words::WORLD_SLASH;
            f.note = priced(Words::RELEASE_SLASH, _v2->skill_cost(side, _action_key(f.action, side)));
        }
    }
    if (f.action == Layout::PUNCH) {
        _punch_face(f);
    }
    if (f.action == Layout::DEFENSE) {
        _defense_face(f);
    }
    _burnout_face(f);
    // Once the summon has come, the locked space slash follows its fate.
    if (p.space_slash && f.action == Layout::ULTIMATE && _v2->quorvath_used && !_v2->world_unlocked(side)) {
        f.note = _v2->quorvath_alive() ? Words::ADAPTING : Words::SUMMON_DEFEATED;
    }
    // Burnt out covers the aimed buttons and the domain. It suppresses the cooldown below, so the
    // note set by _burnout_face survives.
    f.burnt_out = fighter_now.burnout > 0.0 && (_aimed(f.action) || f.action == Layout::DOMAIN);
    if (remaining > 0.0 && !f.burnt_out) {
        f.cooling = true;
        f.remaining = remaining;
        f.total = total;
        f.note = tenths_up(remaining);
    }
    if (!_v2->action_allowed(side, _action_key(f.action, side))) {
        f.locked = true;
        f.note = Words::TRIAL_LOCKED;
        f.note_color = LOCK_NOTE;
    }
    // Evaluated last, since it depends on the three flags above. It lights the halo in _draw_face
    // and does not decide whether a cast is accepted.
    f.ready = !f.cooling && !f.locked && !f.burnt_out && _ready(f.action);
    return f;
}

bool DuelV2Controls::_ready(std::string_view action) const {
    const int side = player_index();
    const DuelFighter& f = *fighter();
    // Healing is ready when it is neither running nor cooling and the energy covers its cost.
    if (action == Layout::HEAL) {
        return !(f.heal_left > 0.0) && !(f.heal_cooldown > 0.0) &&
               f.energy >= _v2->skill_cost(side, Layout::HEAL);
    }
    if (!_aimed(action) && action != Layout::DOMAIN) {
        return true;  // the punch, the defence and the amplification switch always answer
    }
    const std::string key = _action_key(action, side);
    // A locked space slash is not ready however much energy there is.
    if (profile().space_slash && action == Layout::ULTIMATE && !_v2->world_unlocked(side)) {
        return false;
    }
    return _v2->skill_data(side, key) && f.energy >= _v2->skill_cost(side, key);
}

void DuelV2Controls::_stick_face(PadButtonFace& f) const {
    const int side = player_index();
    const auto [remaining, total] = cooldown_state(Layout::MOVE);
    f.cooling = remaining > 0.0;
    f.remaining = remaining;
    f.total = total;
    // Setting the knob also marks this face as the stick: _draw_face tests for it and paints such
    // a face on a separate path.
    f.knob = f.center + Vec2d(stick) * Layout::KNOB_REACH;
    f.title = _v2->dashes[side].remaining > 0.0 ? Words::DASHING : Words::MOVE;
    if (remaining > 0.0) {
        f.note = format_text(Words::DASH_COOLING, remaining);
    } else {
        f.note =
            Mobility::dash_mode() == Mobility::OUTER_RING ? Words::PUSH_TO_DASH : Words::TAP_DASH_HOLD_GUARD;
    }
}

// Writes the resting title and note for the action, which the later steps of face may replace. A
// technique's display name is preferred where name_of is used, with a fixed word as the fallback
// when it is empty or there is no data.
void DuelV2Controls::_first_captions(PadButtonFace& f) const {
    const int side = player_index();
    const DuelFighter& fighter_now = *fighter();
    const DuelV2PadProfile& p = profile();
    const auto cost = [&](std::string_view key) { return _v2->skill_cost(side, key); };
    const auto name_of = [&](std::string_view key, std::string_view fallback) {
        const DuelTechniqueData* technique = _v2->skill_data(side, key);
        return technique && !technique->display_name.empty() ? technique->display_name
                                                             : std::string(fallback);
    };
    const std::string_view action = f.action;
    if (action == Layout::BLUE) {
        f.title = p.blue_title;
        f.note = priced(Words::AIMED_COST, cost(p.blue_key));
    } else if (action == Layout::RED) {
        f.title = p.red_title;
        f.note = priced(p.red_note, cost(p.red_key));
    } else if (action == Layout::ULTIMATE) {
        const std::string key = _action_key(action, side);
        if (p.space_slash) {
            f.title = p.ultimate_title;
            // Three states in order: unlocked shows how to use the slash, a known waiting time
            // shows the seconds left, and otherwise the locked caption stands.
            if (_v2->world_unlocked(side)) {
                f.note = Words::HOLD_SLASH;
            } else if (const std::optional<double> left = _v2->world_unlock_remaining()) {
                f.note = format_text(Words::SECONDS, *left);
            } else {
                f.note = Words::LOCKED_SLASH;
            }
        } else {
            // The keys and captions are parallel lists, so the position of the key picks its
            // caption. A key outside the list serves as its own fallback title.
            const auto mode = std::find(PURPLE_KEYS.begin(), PURPLE_KEYS.end(), key);
            const std::string_view fallback = mode == PURPLE_KEYS.end()
                                                  ? std::string_view(key)
                                                  : PURPLE_CAPTIONS[mode - PURPLE_KEYS.begin()];
            f.title = p.ultimate_title.empty() ? name_of(key, fallback) : std::string(p.ultimate_title);
            const char* how = key == CHANTED_PURPLE
                                  ? Words::CHANT
                                  : (key == CENTRED_PURPLE ? Words::SELF_BLAST : Words::DRAG_FIRE);
            f.note = priced(std::string(how) + Words::COST_AFTER, cost(key));
        }
    } else if (action == Layout::PUNCH) {
        f.title = name_of(Layout::PUNCH, Words::PUNCH);
        f.note = Words::CHAIN_BUILDS;
    } else if (action == Layout::DEFENSE) {
        f.title = Mobility::button_title(*_v2, side);
    } else if (action == Layout::DOMAIN) {
        f.title = Words::DOMAIN;
        f.note = priced(Words::DOMAIN_COST, cost(Layout::DOMAIN));
    } else if (action == Layout::HEAL) {
        f.title = Words::HEAL;
        if (fighter_now.heal_left > 0.0) {
            f.note = format_text(Words::HEALING, fighter_now.heal_left);
        } else if (fighter_now.heal_cooldown > 0.0) {
            f.note = format_text(Words::HEAL_COOLING, fighter_now.heal_cooldown);
        } else {
            f.note = priced(Words::UPKEEP, _v2->skill_upkeep(side, Layout::HEAL));
        }
    } else if (action == Layout::AMPLIFICATION) {
        f.title = Words::AMPLIFICATION;
        f.note = fighter_now.amplification ? Words::ON : Words::OFF;
    } else if (action == Layout::FIRE) {
        f.title = Words::FIRE;
        f.note = price_text(cost(p.fire_key));
    }
}

void DuelV2Controls::_punch_face(PadButtonFace& f) const {
    const int side = player_index();
    const DuelFighter& fighter_now = *fighter();
    const bool ready = fighter_now.flash_ready > 0.0;
    // A prepared flash comes before the punch's style, so the red and blue captions appear only
    // without one.
    if (ready) {
        f.title = Words::BLACK_FLASH;
        f.note = Words::FLASH_SURE;
    } else if (profile().styled_punch) {
        const PunchStyle style = punch_style_named(_v2->next_punch_style(side));
        if (style == PunchStyle::red) {
            f.title = Words::RED_PUNCH;
            f.note = priced(Words::PUSH_COST, _v2->punch_cost(punch_style_word(style), side));
        } else if (style == PunchStyle::blue) {
            f.title = Words::BLUE_PUNCH;
            f.note = priced(Words::PULL_COST, _v2->punch_cost(punch_style_word(style), side));
        }
    }
    // A chain of hits: the chance that the next one is a black flash.
    if (fighter_now.punch_hits >= 2 && !fighter_now.flash_offer && !ready) {
        // Asks for the hit still to come: after two hits it is the chance of the third. The value
        // is a percentage, so 25 fills a quarter of the arc.
        const double chance = _v2->black_flash_chance(side, fighter_now.punch_hits + 1);
        f.note = whole_number_text(Words::FLASH_CHANCE, chance);
        f.arcs.push_back({f.radius - HOLD_ARC_INSET, std::clamp(chance / 100.0, 0.0, 1.0), 6.0, CHANCE_ARC});
    }
    if (fighter_now.flash_offer || ready) {
        f.note = fighter_now.flash_offer ? Words::FLASH_OFFERED : Words::FLASH_NEXT;
        // The brightness swings between 0.35 and 0.95 and so stays a valid alpha. It follows the
        // match's elapsed time, not the frame count.
        const double pulse = 0.65 + 0.3 * std::sin(9.0 * _v2->elapsed);
        f.arcs.push_back({f.radius - RING_INSET, 1.0, 5.0, FLASH_RING.with_alpha(pulse)});
    }
}

void DuelV2Controls::_defense_face(PadButtonFace& f) const {
    const int side = player_index();
    const DuelFighter& fighter_now = *fighter();
    f.title = Mobility::button_title(*_v2, side);
    // The title chosen by mobility doubles as the state here: comparing it picks the ring, so the
    // ring cannot disagree with the word on the button.
    const bool flash = f.title == Mobility::TITLE_BLACK_FLASH;
    const bool evade = f.title == Mobility::TITLE_EVADE;
    if (fighter_now.flash_offer) {
        f.note = Words::TAP_CONFIRM;
    } else if (fighter_now.flash_ready > 0.0) {
        f.note = Words::TAP_PUNCH;
    } else if (evade) {
        f.note = Words::TAP_EVADE;
    } else {
        f.note = Mobility::dash_mode() == Mobility::BUTTON ? Words::TAP_DASH_HOLD_GUARD : Words::HOLD_GUARD;
    }
    if (flash || evade) {
        f.arcs.push_back({f.radius - RING_INSET, 1.0, 5.0, flash ? FLASH_TITLE_RING : EVADE_RING});
        // Returns before the simple-domain note, so the call to confirm or evade stays visible
        // even inside an enemy domain.
        return;
    }
    // Against an open enemy domain the held defence raises a simple domain.
    if (_v2->fighter(1 - side).domain > 0.0) {
        const bool raised = _v2->simple_domains[side];
        f.note = raised ? priced(Words::SIMPLE_DOMAIN_UPKEEP, _v2->simple_domain_cost(side, true))
                        : priced(Words::SIMPLE_DOMAIN_HOLD, _v2->simple_domain_cost(side));
        if (!raised && fighter_now.defense_held) {
            // The same timer and limit as in _tick_simple_domain, so the arc fills up as the
            // domain is raised. The lower limit guards the division.
            const double share =
                std::clamp(defense_hold / std::max(0.001, _v2->settings().simple_domain_hold), 0.0, 1.0);
            f.arcs.push_back({f.radius - HOLD_ARC_INSET, share, 6.0, SIMPLE_DOMAIN_ARC});
        }
    }
}

void DuelV2Controls::_burnout_face(PadButtonFace& f) const {
    const DuelFighter& fighter_now = *fighter();
    if (fighter_now.burnout > 0.0) {
        if (is_technique_button(f.action)) {
            f.note = Words::HOLD_REPAIR;
        } else if (is_burnout_button(f.action)) {
            f.note = format_text(Words::BURNT_OUT, fighter_now.burnout);
        }
    } else if (f.action == Layout::DOMAIN && fighter_now.domain_lock > 0.0) {
        f.note = format_text(Words::DOMAIN_RESTING, fighter_now.domain_lock);
    }
}

// --- drawing --------------------------------------------------------------------------------------

void DuelV2Controls::draw(Canvas& canvas) {
    if (!_v2) {
        return;
    }
    // Done here because the glyphs' raster depends on the scale of the canvas, which is known only
    // when drawing.
    _warm_glyphs(canvas);
    panel_style.draw(canvas, Layout::PANEL);
    for (const PadRegion& region : Layout::REGIONS) {
        if (shows(region)) {
            _draw_face(canvas, face(region));
        }
    }
}

// Paints from the back to the front: halo, disc, light and rim, then arcs, the cooldown, the burnt
// and locked covers, and finally the text, so that no cover dims the captions.
void DuelV2Controls::_draw_face(Canvas& canvas, const PadButtonFace& f) const {
    if (f.ready || f.knob) {
        canvas.draw_ring(f.center, f.radius + HALO_GAP, f.tint.with_alpha(f.held ? 0.34 : 0.16), HALO_WIDTH,
                         ARC_SEGMENTS);
    }
    DuelHudStyle::circle(canvas, f.center, f.radius, f.tint, f.held);
    // A faint light from above and an inner rim, so the face reads as a button.
    sheen(canvas, f.center, f.radius - 1.5);
    canvas.draw_ring(f.center, f.radius - BEVEL_INSET, f.tint.with_alpha(0.12), 2.0, ARC_SEGMENTS);
    if (f.knob) {
        DuelHudStyle::cooldown(canvas, f.center, f.radius, f.remaining, f.total, f.tint);
        Mobility::draw_ring(canvas, f.center, *_v2, player_index());
        canvas.draw_disc(*f.knob, Layout::KNOB_RADIUS, Layout::KNOB_FILL);
        canvas.draw_ring(*f.knob, Layout::KNOB_RADIUS, f.tint.with_alpha(0.55), 2.0, ARC_SEGMENTS);
        _text(canvas, f.title, f.center + Layout::STICK_TITLE_OFFSET, Layout::STICK_TITLE_SIZE,
              Color::white());
        _text(canvas, f.note, f.center + Layout::STICK_NOTE_OFFSET, Layout::STICK_NOTE_SIZE, f.note_color);
        return;
    }
    for (const PadArc& arc : f.arcs) {
        if (!(arc.radius > 0.0) || !(arc.share > 0.0)) {
            continue;
        }
        // A full share is drawn as a closed ring, with no seam where an arc's ends would meet.
        if (arc.share >= 1.0) {
            canvas.draw_ring(f.center, arc.radius, arc.color, arc.width, ARC_SEGMENTS);
        } else {
            // The point count follows the share, which keeps the segments about equally long: a
            // quarter of the circle needs 16 segments and so 17 points. Two points are the least
            // that make a line.
            const int points = std::max(2, static_cast<int>(std::ceil(ARC_SEGMENTS * arc.share)) + 1);
            // Starts at the top, a quarter turn before angle zero, and runs clockwise because y
            // grows downwards.
            canvas.draw_arc(f.center, arc.radius, -PI / 2.0, -PI / 2.0 + arc.share * 2.0 * PI, points,
                            arc.color, arc.width);
        }
    }
    if (f.cooling) {
        DuelHudStyle::cooldown(canvas, f.center, f.radius, f.remaining, f.total, f.tint);
    }
    if (f.burnt_out) {
        canvas.draw_disc(f.center, f.radius - LOCK_INSET, BURNT_COVER);
        const double glow = 0.7 + 0.2 * std::sin(4.0 * _v2->elapsed);
        canvas.draw_ring(f.center, f.radius - RING_INSET, EMBER.with_alpha(glow), 3.0, ARC_SEGMENTS);
    }
    if (f.locked) {
        canvas.draw_disc(f.center, f.radius - LOCK_INSET, LOCK_COVER);
    }
    const bool big = f.radius > Layout::BIG_RADIUS;
    _text(canvas, f.title, f.center + Layout::TITLE_OFFSET,
          big ? Layout::BIG_TITLE_SIZE : Layout::SMALL_TITLE_SIZE, Color::white());
    const Vec2d note_offset = big ? Layout::BIG_NOTE_OFFSET : Layout::SMALL_NOTE_OFFSET;
    const int note_size = big ? Layout::BIG_NOTE_SIZE : Layout::SMALL_NOTE_SIZE;
    // A fitted note is rasterised at a size of the ladder, so the sizes the
    // fitting picks share a few rasters.
    const int fitted = fitted_size(f.note, note_size, f.radius, note_offset.y);
    _text(canvas, f.note, f.center + note_offset, fitted, f.note_color,
          TextDrawer::ladder_scale(canvas, fitted));
}

void DuelV2Controls::_warm_glyphs(Canvas& canvas) {
    if (_glyphs_warm) {
        return;
    }
    // Marked before the work starts, so the whole pass happens once for this pad, on its first
    // drawing with a match.
    _glyphs_warm = true;
    // Either fixed fighter may be the player's, now or after a switch of sides.
    std::vector<std::string> titles(Words::TITLES.begin(), Words::TITLES.end());
    std::vector<std::string> notes;
    for (const char* note : Words::NOTES) {
        notes.push_back(DuelHudStyle::pattern_glyphs(note));
    }
    std::vector<std::string> notices(Words::NOTICES.begin(), Words::NOTICES.end());
    for (const DuelV2PadProfile* p : {&DuelV2PadProfile::VEYL, &DuelV2PadProfile::MORRAK}) {
        titles.emplace_back(p->blue_title);
        titles.emplace_back(p->red_title);
        titles.emplace_back(p->ultimate_title);
        notes.push_back(DuelHudStyle::pattern_glyphs(p->red_note));
        notices.emplace_back(p->released_notice);
    }
    // The punch's and the purple modes' own names title their buttons.
    std::string purple_names;
    for (int side = 0; side < 2; ++side) {
        if (const DuelTechniqueData* punch = _v2->skill_data(side, Layout::PUNCH)) {
            titles.push_back(punch->display_name);
        }
        for (const std::string_view key : PURPLE_KEYS) {
            if (const DuelTechniqueData* purple = _v2->skill_data(side, key)) {
                // The names are joined into one string because this pass needs their glyphs and
                // not their layout.
                purple_names += purple->display_name;
            }
        }
    }
    for (const std::string_view caption : PURPLE_CAPTIONS) {
        purple_names += caption;
    }
    titles.push_back(purple_names);

    // The text goes to a scratch canvas that is not shown, so glyphs are prepared now and not in
    // the middle of a match. It takes the real canvas's scale, since glyphs made for another scale
    // would not be the ones needed.
    RecordingCanvas scratch;
    scratch.scale(TextDrawer::device_scale(canvas));
    for (const std::string& title : titles) {
        for (const int size : {Layout::BIG_TITLE_SIZE, Layout::SMALL_TITLE_SIZE, Layout::STICK_TITLE_SIZE}) {
            _text(scratch, title, {}, size, Color::white());
        }
    }
    for (const std::string& note : notes) {
        _text(scratch, note, {}, Layout::STICK_NOTE_SIZE, Color::white());
    }
    // Button notes at every raster the fitting can pick.
    std::set<int> rasters;
    for (const int size : {Layout::BIG_NOTE_SIZE, Layout::SMALL_NOTE_SIZE}) {
        // The lower end is included because fitted_size can return it.
        for (int fitted = size; fitted >= size - NOTE_SHRINK; --fitted) {
            const double raster = TextDrawer::ladder_scale(scratch, fitted);
            // Different sizes can land on the same raster, and one pass is enough for them: size
            // 20 at a scale of 1.2 and size 24 at 1.0 both come to 24.
            if (!rasters.insert(static_cast<int>(std::lround(fitted * raster))).second) {
                continue;
            }
            for (const std::string& note : notes) {
                _text(scratch, note, {}, fitted, Color::white(), raster);
            }
        }
    }
    // The notices it posts show in the view's banner.
    for (const std::string& notice : notices) {
        _text(scratch, DuelHudStyle::pattern_glyphs(notice), {}, DuelHudStyle::NOTICE_SIZE, Color::white());
    }
    // The purple row's captions, with a cooldown after them.
    const double raster = TextDrawer::device_scale(canvas);
    for (const Button* button : purple_buttons) {
        if (button != nullptr) {
            // Uses the button's own font, size and style, and adds the digits that
            // _refresh_purple_modes appends as a cooldown.
            TextDrawer::draw_anchored(scratch, {}, purple_names + " " + DuelHudStyle::NUMBER_GLYPHS + "s",
                                      button->font(), button->font_size(), button->text_style(), raster);
        }
    }
}
