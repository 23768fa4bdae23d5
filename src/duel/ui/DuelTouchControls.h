// The base of the battle pads: a full-canvas control over the battle view
// that reads every input event itself, before the GUI, and leaves it to the
// GUI as well (so the pause button and the pad's own buttons still get their
// touches). It routes touches (by their small stable index, mapped into
// canvas pixels), the real left mouse button (pointer -1; mouse events made
// up from touches are ignored, so a finger never acts twice) and physical keys
// (no auto-repeat) to hooks, keeps which pointer holds which action, moves the
// player's fighter by keyboard every frame, runs the heal and amplification
// actions, and cancels and clears held input. Every call goes to the side the
// human plays.
//
// The technique-duel pad extends it: it fills `regions`, answers `pointer`,
// `drag_pointer` and `_action` for its own buttons, handles its own keys in
// `_key` before the base map, extends `cancel_pointer`, `clear_inputs` and
// `_focus_lost`, runs the base per-frame step first and does all drawing,
// writing text with `_text`.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/Vec2.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/core/DesignCanvas.h"
#include "engine/input/Key.h"
#include "engine/ui/Control.h"

class Canvas;
class DuelMatch;
class DuelFighter;

class DuelTouchControls : public Control {
  public:
    static constexpr const char* NODE_NAME = "TouchControls";
    // The pad's default tint: the stick and every button without a colour of its own.
    static constexpr Color BLUE = Color::hex("73caff");

    // Pointer ids: touches keep their index (0 and up); the real mouse is -1.
    static constexpr int MOUSE_POINTER = -1;

    // Action names held by pointers and keyed in `regions`.
    static constexpr const char* MOVE = "move";
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* ULTIMATE = "ultimate";
    static constexpr const char* DEFENSE = "defense";
    static constexpr const char* HEAL = "heal";
    static constexpr const char* PUNCH = "punch";
    static constexpr const char* AMPLIFICATION = "amplification";

    // Physical keys (US positions) and the actions they press and release.
    struct KeyAction {
        Key key;
        const char* action;
    };
    static constexpr std::array<KeyAction, 6> KEY_ACTIONS{{
        {Key::J, NORMAL},
        {Key::K, ULTIMATE},
        {Key::L, DEFENSE},
        {Key::H, HEAL},
        {Key::U, PUNCH},
        {Key::I, AMPLIFICATION},
    }};
    static constexpr std::array<Key, 4> MOVE_KEYS{Key::W, Key::A, Key::S, Key::D};

    explicit DuelTouchControls(std::string name = NODE_NAME);

    // The match the pad serves, set by the owner before the pad enters the
    // tree; the owner keeps it alive as long as the pad. Subclasses that need
    // their own kind of match take it here too.
    virtual void set_battle(DuelMatch* match) { _battle = match; }
    DuelMatch* battle() const { return _battle; }

    // Drops every held input: pointers, movement keys, the stick and the
    // fighter's own held input. A movement key still down afterwards counts
    // again only once it is pressed anew.
    virtual void clear_inputs();
    // The platform took a touch away: what it held is let go without its
    // release action firing.
    virtual void cancel_pointer(int id);
    // Hooks the subclass answers: a pointer went down or up, or moved, at a
    // point in canvas pixels. The base claims nothing.
    virtual void pointer(int /*id*/, Vec2d /*point*/, bool /*pressed*/) {}
    virtual void drag_pointer(int /*id*/, Vec2d /*point*/) {}
    // A button pressed or released. The base answers "heal" and
    // "amplification"; the subclass the rest.
    virtual void _action(const std::string& action, bool pressed);

    // Outlined centred text in the bold UI font, the string's baseline on center.y;
    // `raster_scale` as for TextDrawer::draw (0: the canvas's).
    void _text(Canvas& canvas, std::string_view value, Vec2d center, int size, const Color& color,
               double raster_scale = 0.0) const;

    // (D - A, S - W) of the held movement keys, at most length 1.
    Vec2 keyboard_direction() const;
    // Whether some pointer holds the action.
    bool held_by_pointer(std::string_view action) const;
    // The match is there and neither paused nor ended.
    bool accepts_input() const;
    int player_index() const;

    std::map<int, std::string> pointers;                // pointer id -> the action it holds
    std::set<Key> keyboard_move;                        // movement keys held
    Vec2 stick;                                         // the on-screen stick's deflection, length at most 1
    std::map<std::string, Vec2d, std::less<>> regions;  // action -> its button's centre, canvas pixels

  protected:
    // Leaves pointer handling to the GUI's own controls; subclasses call this first.
    void enter_tree() override;
    void input(InputEvent& event) override;
    // Keyboard movement, then a redraw; the subclass runs this first.
    void process(double delta) override;
    void notification(Notification what) override;

    // A physical key went down or up (never an auto-repeat). Answers whether
    // it was one of the pad's keys. The subclass handles its own keys first.
    virtual bool _key(Key key, bool pressed);
    // The application lost focus or went to the background: every pointer is
    // cancelled and the movement keys are forgotten (their release may never come).
    virtual void _focus_lost();

    DuelFighter* player_fighter() const;

  private:
    DuelMatch* _battle = nullptr;
};
