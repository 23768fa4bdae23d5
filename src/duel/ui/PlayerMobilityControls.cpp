/*
 * Turns one pad's stick offsets and button edges into calls on the match. `_press` classifies a
 * button press once and stores its kind, and `_release` acts on that kind, so threats or a flash
 * that appear in between do not change the route. The dash mode lives in one process-wide record,
 * filled from disk when the first instance is built. It is read again at each use, so a saved
 * change reaches existing instances without rebuilding them. `can_dash` gates both ways of dashing
 * and also picks the ring's colour.
 */
#include "duel/ui/PlayerMobilityControls.h"

#include <algorithm>

#include "duel/DuelEvasion.h"
#include "duel/DuelRules.h"
#include "duel/v2/DuelV2Match.h"
#include "engine/render/Canvas.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/UserFolder.h"

namespace {

constexpr const char* DASH_ACTION = "dash";
constexpr const char* DEFENSE_ACTION = "defense";
constexpr const char* PUNCH_KEY = "punch";

// The program-wide preference, shared by every pad and the settings modal.
struct ProgramState {
    PlayerMobilityControls::DashMode dash_mode = PlayerMobilityControls::OUTER_RING;
    bool loaded = false;
};

// The function-local static is built on the first call, so the record exists whenever a caller
// reaches it.
ProgramState& program() {
    static ProgramState state;
    return state;
}

bool valid_side(int side) {
    return side == 0 || side == 1;
}

}  // namespace

// --- program-wide state -------------------------------------------------------------

PlayerMobilityControls::DashMode PlayerMobilityControls::dash_mode() {
    return program().dash_mode;
}

bool PlayerMobilityControls::loaded() {
    return program().loaded;
}

std::filesystem::path PlayerMobilityControls::save_path() {
    return UserFolder::file(FILE_NAME);
}

// Zero and below give BUTTON, anything above gives OUTER_RING: -3 becomes BUTTON, 7 becomes
// OUTER_RING.
PlayerMobilityControls::DashMode PlayerMobilityControls::clamp_mode(long long value) {
    return value <= 0 ? BUTTON : OUTER_RING;
}

void PlayerMobilityControls::load_settings() {
    if (program().loaded) {
        return;
    }
    // Set before the read, so a failed read also counts as done and is not tried again at each new
    // pad.
    program().loaded = true;
    SettingsStore store;
    if (store.load(save_path()) != ReadStatus::READ) {
        return;
    }
    program().dash_mode =
        clamp_mode(store.get_int(SECTION, DASH_MODE_KEY, static_cast<int64_t>(DashMode::OUTER_RING)));
}

StoreError PlayerMobilityControls::save_mode(int value) {
    // Loading first marks the file as read; otherwise a later first load could replace the mode
    // held in memory.
    load_settings();
    const DashMode mode = clamp_mode(value);
    SettingsStore store;
    store.set_int(SECTION, DASH_MODE_KEY, static_cast<int64_t>(mode));
    const StoreError result = store.save(save_path());
    if (result == StoreError::OK) {
        program().dash_mode = mode;
    }
    return result;
}

void PlayerMobilityControls::reset_program_state() {
    program() = ProgramState{};
}

// --- queries ------------------------------------------------------------------------

bool PlayerMobilityControls::can_dash(const DuelV2Match& battle, int side) {
    // The side check must stay first: the side indexes the fighter and dash arrays below.
    if (!valid_side(side) || !DuelEvasion::actionable(battle, side) ||
        !battle.action_allowed(side, DASH_ACTION)) {
        return false;
    }
    const DuelFighter& f = battle.fighters[side];
    const DashState& dash = battle.dashes[side];
    return !f.defense_held && dash.cooldown <= 0.0 && dash.remaining <= 0.0 && !dash.charging &&
           f.energy >= battle.dash_cost(side);
}

std::string PlayerMobilityControls::button_title(DuelV2Match& battle, int side) {
    if (!valid_side(side)) {
        return dash_mode() == BUTTON ? TITLE_GUARD_DASH : TITLE_GUARD;
    }
    const DuelFighter& f = battle.fighters[side];
    // Flash is tested before threats, the same precedence `_press` uses, so the caption follows
    // what a press would do.
    if (f.flash_offer || f.flash_ready > 0.0) {
        return TITLE_BLACK_FLASH;
    }
    if (!battle.evasion.threats(battle, side).empty()) {
        return TITLE_EVADE;
    }
    return dash_mode() == BUTTON ? TITLE_GUARD_DASH : TITLE_GUARD;
}

void PlayerMobilityControls::draw_ring(Canvas& canvas, Vec2d center, const DuelV2Match& battle, int side) {
    if (dash_mode() != OUTER_RING) {
        return;
    }
    // The dash ring has a radius of 1.4 * 110 = 154 px, the rim 110 px.
    canvas.draw_ring(center, OUTER_THRESHOLD * STICK_UNIT, can_dash(battle, side) ? RING_READY : RING_WAITING,
                     RING_WIDTH, RING_SEGMENTS);
    canvas.draw_ring(center, REARM_THRESHOLD * STICK_UNIT, RIM_COLOR, RIM_WIDTH, RING_SEGMENTS);
}

// --- one pad's state ------------------------------------------------------------------

PlayerMobilityControls::PlayerMobilityControls() {
    load_settings();
}

void PlayerMobilityControls::clear() {
    outer_armed = true;
    _press_kind = PressKind::NONE;
}

void PlayerMobilityControls::cancel(DuelV2Match& battle, int side) {
    // The kind is cleared even for an invalid side, so the pad's own state never stays stuck in a
    // press.
    _press_kind = PressKind::NONE;
    if (!valid_side(side)) {
        return;
    }
    battle.fighters[side].cancel_defense();
    battle.evasion.press_started[side] = -1.0;
    battle.evasion.press_evaded[side] = false;
}

void PlayerMobilityControls::move(DuelV2Match& battle, int side, Vec2 raw) {
    const double reach = raw.length();
    // Between the two thresholds nothing changes. A reach of 1.5 makes an attempt, 1.2 leaves the
    // stick disarmed, 0.9 re-arms it, and the next 1.5 tries again. Re-arming comes before the
    // mode test, so it also works in BUTTON mode.
    if (reach <= REARM_THRESHOLD) {
        outer_armed = true;
    }
    // The negated comparison also turns away a NaN reach.
    if (dash_mode() != OUTER_RING || !(reach >= OUTER_THRESHOLD) || !outer_armed) {
        return;
    }
    // Even a refused push disarms, so holding the stick out makes one attempt.
    outer_armed = false;
    if (can_dash(battle, side)) {
        battle.begin_dash(side, raw.normalized());
    }
}

void PlayerMobilityControls::button(DuelV2Match& battle, int side, bool pressed, Vec2 direction) {
    // Either edge drops the press here, so a release that arrives after resuming finds no kind and
    // does nothing.
    if (battle.paused || battle.ended) {
        cancel(battle, side);
        return;
    }
    if (pressed) {
        _press(battle, side, direction);
    } else {
        _release(battle, side, direction);
    }
}

void PlayerMobilityControls::_press(DuelV2Match& battle, int side, Vec2 direction) {
    // A second finger on the button while the first holds it changes nothing.
    if (_press_kind != PressKind::NONE || !valid_side(side) || !battle.action_allowed(side, DEFENSE_ACTION)) {
        return;
    }
    DuelFighter& f = battle.fighters[side];
    // A ready flash outranks every defence: the press becomes a punch cast and the defence fields
    // stay untouched.
    if (f.flash_ready > 0.0) {
        _press_kind = PressKind::ATTACK;
        battle.request_cast(side, PUNCH_KEY);
        return;
    }
    if (f.flash_offer && DuelEvasion::actionable(battle, side)) {
        // Holding to confirm the black flash is no evasion attempt.
        _press_kind = PressKind::FLASH;
        f.defense_held = true;
        f.defense_hold_time = 0.0;
        battle.evasion.press_evaded[side] = false;
        battle.evasion.press_started[side] = -1.0;
        return;
    }
    // Threats outrank the dash, so a press with a direction under threat is an evasion and does
    // not dash on release.
    if (!battle.evasion.threats(battle, side).empty()) {
        _press_kind = PressKind::EVADE;
    } else if (dash_mode() == BUTTON && direction.length() > DIRECTION_DEADZONE && can_dash(battle, side)) {
        _press_kind = PressKind::DASH;
    } else {
        _press_kind = PressKind::GUARD;
    }
    // A DASH press starts the defence too; whether it dashes is settled on release.
    battle.defense_press(side);
    if (!f.defense_held) {
        _press_kind = PressKind::NONE;  // the match refused the defence
    }
}

void PlayerMobilityControls::_release(DuelV2Match& battle, int side, Vec2 direction) {
    // Taken and cleared before acting, so one press gets at most one release.
    const PressKind kind = _press_kind;
    _press_kind = PressKind::NONE;
    if (kind == PressKind::NONE || !valid_side(side)) {
        return;
    }
    if (kind == PressKind::ATTACK) {
        battle.punch_release(side);
        return;
    }
    // A DASH press held for at least GUARD_HOLD_TIME ends as an ordinary guard, without dashing.
    const bool held_long = battle.fighters[side].defense_hold_time >= DuelRules::GUARD_HOLD_TIME;
    if (kind == PressKind::FLASH || kind == PressKind::EVADE || held_long) {
        battle.defense_release(side);
        return;
    }
    // A short tap of the guard or the button-mode dash drops the defence
    // without a release, so it neither guards nor counts as a missed evasion.
    cancel(battle, side);
    // `can_dash` refuses while the defence is held, so this test has to follow the cancel. The
    // direction is the one at release, which may differ from the one at the press.
    if (kind == PressKind::DASH && direction.length() > DIRECTION_DEADZONE && can_dash(battle, side)) {
        battle.begin_dash(side, direction.normalized());
    }
}
