// How the human dashes and defends. The dash preference is program-wide and
// saved in "duel_controls.cfg": the defence button dashes on a short tap with
// a direction, or pushing the movement stick into its outer ring dashes. Each
// pad owns one instance, which runs the outer-ring dash and the defence
// button's press and release (guard, evade, confirm or punch a black flash,
// dash) for the human's side; the static operations label the defence button
// and draw the dash ring, and every pad reads the preference live.
#pragma once

#include <filesystem>
#include <string>

#include "core/Vec2.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/store/StoreError.h"

class Canvas;
class DuelV2Match;

class PlayerMobilityControls {
  public:
    enum class DashMode { BUTTON = 0, OUTER_RING = 1 };
    static constexpr DashMode BUTTON = DashMode::BUTTON;
    static constexpr DashMode OUTER_RING = DashMode::OUTER_RING;

    // The defence-button press in progress.
    enum class PressKind { NONE, ATTACK, FLASH, EVADE, DASH, GUARD };

    // Stick deflections in stick radii (the pads pass the offset unclamped):
    // a push this far out dashes, and coming back within the rim re-arms.
    static constexpr double OUTER_THRESHOLD = 1.4;
    static constexpr double REARM_THRESHOLD = 1.0;
    // Canvas pixels of one stick radius, in both pads.
    static constexpr double STICK_UNIT = 110.0;
    // A direction shorter than this counts as none.
    static constexpr double DIRECTION_DEADZONE = 0.1;

    static constexpr const char* FILE_NAME = "duel_controls.cfg";
    static constexpr const char* SECTION = "controls";
    static constexpr const char* DASH_MODE_KEY = "dash_mode";

    // The dash ring: ready and not ready, and the faint rim of the stick.
    static constexpr Color RING_READY = Color::hex("70e9ff");
    static constexpr Color RING_WAITING = Color::hex("46536a");
    static constexpr Color RIM_COLOR{0.45f, 0.75f, 1.0f, 0.2f};
    static constexpr double RING_WIDTH = 5.0;
    static constexpr double RIM_WIDTH = 2.0;
    static constexpr int RING_SEGMENTS = 64;

    // The defence button's captions.
    static constexpr const char* TITLE_BLACK_FLASH = "黑闪";
    static constexpr const char* TITLE_EVADE = "闪避！";
    static constexpr const char* TITLE_GUARD_DASH = "防御 / 冲刺";
    static constexpr const char* TITLE_GUARD = "防御";

    // --- program-wide state ---------------------------------------------------------
    static DashMode dash_mode();
    static bool loaded();
    // The file in the per-user folder, looked up now.
    static std::filesystem::path save_path();
    // Reads the file once per run; later calls do nothing. A missing or
    // unreadable file leaves the mode as it is (OUTER_RING at start).
    static void load_settings();
    // Writes a fresh file holding only the mode (clamped to 0..1); the mode in
    // memory changes only when the write succeeds.
    static StoreError save_mode(int value);
    // Back to the state at program start: OUTER_RING, file not read. For tests.
    static void reset_program_state();
    // Stored values outside 0..1 are clamped into it.
    static DashMode clamp_mode(long long value);

    // --- queries the pads draw with ---------------------------------------------------
    // The side may dash now: it can act, the match allows it, it is not
    // defending, its dash is ready and its energy covers the cost.
    static bool can_dash(const DuelV2Match& battle, int side);
    static std::string button_title(DuelV2Match& battle, int side);
    // The dash ring around the stick centre, in OUTER_RING mode only.
    static void draw_ring(Canvas& canvas, Vec2d center, const DuelV2Match& battle, int side);

    // --- one pad's state ----------------------------------------------------------------
    PlayerMobilityControls();

    // Re-armed and no press in progress; the pads call it when they drop all input.
    void clear();
    // Forgets the press and drops the fighter's defence and evasion press.
    void cancel(DuelV2Match& battle, int side);
    // The outer-ring dash: `raw` is the stick offset in stick radii, unclamped.
    void move(DuelV2Match& battle, int side, Vec2 raw);
    // The defence button's press (`pressed`) or release; `direction` is the
    // current movement direction.
    void button(DuelV2Match& battle, int side, bool pressed, Vec2 direction);

    bool outer_armed = true;
    PressKind press_kind() const { return _press_kind; }

  private:
    void _press(DuelV2Match& battle, int side, Vec2 direction);
    void _release(DuelV2Match& battle, int side, Vec2 direction);

    PressKind _press_kind = PressKind::NONE;
};
