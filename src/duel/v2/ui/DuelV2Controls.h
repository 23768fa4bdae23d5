// The technique duel's on-screen pad, for the side the human plays, as either
// fixed fighter: a stick, six big round buttons under a dark panel, the heal
// button by the health bar and, for the second fixed fighter, its
// amplification and fire buttons. Touches, the left mouse button and keys
// press them; dragging from an aimed button aims relatively (a dead zone, then
// world units per canvas pixel, snapped to the technique's range); holds
// chant, repair a burnout, charge the space slash or raise a simple domain.
// It calls the match's input operations, writes the aim preview and posts one
// "notice" effect at a time for its side. A first fixed fighter's player also
// gets a row of three purple-mode toggles above the panel.
//
// Everything it shows is worked out in `face` (captions, cooldown sweeps,
// rings, the trial lock) before `draw` paints it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "duel/ui/DuelTouchControls.h"
#include "duel/ui/PlayerMobilityControls.h"
#include "duel/v2/ui/DuelV2PadLayout.h"
#include "duel/v2/ui/DuelV2PadProfile.h"
#include "duel/v2/ui/PadButtonFace.h"
#include "engine/ui/StyleBox.h"
#include "fighters/veyl/VeylKeys.h"

class Button;
class DuelV2Match;

class DuelV2Controls : public DuelTouchControls {
  public:
    // Keys that press on-screen buttons hold these pointer ids.
    static constexpr int KEY_ULTIMATE_POINTER = -2;  // K
    static constexpr int KEY_BLUE_POINTER = -3;      // J
    static constexpr int KEY_RED_POINTER = -4;       // O
    static constexpr int KEY_DOMAIN_POINTER = -5;    // P

    // Markers a pointer may hold instead of an action: a technique button
    // pressed during burnout (held, it repairs), and the domain or fire
    // button pressed during burnout (it only says how long is left).
    static constexpr const char* REPAIR_MARK = "repair";
    static constexpr const char* BURNOUT_MARK = "burnout";

    // A burnout repair needs the button held this long.
    static constexpr double REPAIR_HOLD = 0.5;
    // Notices live this long.
    static constexpr double NOTICE_LIFE = 0.9;
    // The sibling that marks the arena screen, where the purple row sits higher.
    static constexpr const char* ARENA_VIEW_NAME = "FreeArenaView";

    // The purple modes in button order, and the row's captions before the
    // techniques' own names replace them.
    static constexpr std::array<std::string_view, 3> PURPLE_KEYS{VeylKeys::PURPLE_INSTANT,
                                                                 VeylKeys::PURPLE_CHANT, VeylKeys::SUPER};
    static constexpr std::array<std::string_view, 3> PURPLE_CAPTIONS{"瞬发茈", "咏唱茈", "无限制茈"};
    static constexpr double PURPLE_FONT_SIZE = 30.0;
    static constexpr Color PURPLE_PRESSED_FILL = Color::hex("d8c2ff");
    static constexpr Color PURPLE_PRESSED_BORDER = Color::hex("c69aff");
    static constexpr Color PURPLE_PRESSED_TEXT = Color::hex("181029");

    // A chant hold: seconds held, whether it reached the chant's hold time,
    // and the cast id of the chant it began (none when none began).
    struct SpellHold {
        double left = 0.0;
        bool started = false;
        std::optional<int> cast_id;
    };

    explicit DuelV2Controls(std::string name = NODE_NAME);
    ~DuelV2Controls() override;

    // Takes a technique-duel match; any other kind of match leaves the pad without one.
    void set_battle(DuelMatch* match) override;
    DuelV2Match* v2() const { return _v2; }

    void clear_inputs() override;
    void cancel_pointer(int id) override;
    void pointer(int id, Vec2d point, bool pressed) override;
    void drag_pointer(int id, Vec2d point) override;
    void _action(const std::string& action, bool pressed) override;

    // Casts an aimed button's technique at the target, saying why when refused.
    void _cast_aimed(std::string_view action, Vec2 target);
    // Writes the aim preview for the button.
    void _show_aim(std::string_view action, Vec2 target);
    // Replaces the side's notice with this one.
    void _show_cast_notice(const std::string& message);
    // Why the key cannot be cast now, in the player's words.
    std::string _cast_block_reason(std::string_view key) const;
    // Seconds left and the full length of the button's cooldown.
    std::pair<double, double> cooldown_state(std::string_view action) const;
    // The technique a button casts for the fighter on the side.
    std::string _action_key(std::string_view action, int side) const;
    // The pointer's chant hold began the chant the fighter is running now.
    bool _owns_chant(int id) const;
    void _select_purple_mode(int mode);
    void _refresh_purple_modes();

    // What a button shows this frame; the stick's face for "move".
    PadButtonFace face(const PadRegion& region) const;
    // The buttons the player's fighter has, in region order.
    bool shows(const PadRegion& region) const;
    const DuelV2PadProfile& profile() const;
    DuelFighter* fighter() const { return player_fighter(); }

    PlayerMobilityControls mobility;
    std::map<int, Vec2> drag_points;  // pointer -> world point aimed at
    std::map<int, Vec2d> aim_starts;  // pointer -> canvas point its aimed press landed on
    std::map<int, SpellHold> spell_holds;
    std::map<int, double> repair_holds;  // pointer -> seconds a repair press has been held
    double ultimate_hold = 0.0;
    double defense_hold = 0.0;
    bool defense_simple_triggered = false;
    StyleBox panel_style;
    std::array<Button*, 3> purple_buttons{};

  protected:
    void enter_tree() override;
    void process(double delta) override;
    void draw(Canvas& canvas) override;
    bool _key(Key key, bool pressed) override;
    void _focus_lost() override;

  private:
    bool _aimed(std::string_view action) const;
    bool _snaps(std::string_view key) const;
    // A press of the button would act now.
    bool _ready(std::string_view action) const;
    void _press(int id, Vec2d point);
    void _release(int id, Vec2d point);
    void _release_aimed(int id, const std::string& action, Vec2d point);
    void _release_repair(int id);
    // Drops everything the pad keeps for the pointer besides its action.
    void _forget(int id);
    void _clear_preview();
    void _build_purple_row();
    void _tick_simple_domain(double delta);
    void _tick_spell_holds(double delta);
    Vec2 _default_aim() const;
    Vec2 _movement_direction() const;

    // The steps of a button's captions.
    void _first_captions(PadButtonFace& f) const;
    void _stick_face(PadButtonFace& f) const;
    void _punch_face(PadButtonFace& f) const;
    void _defense_face(PadButtonFace& f) const;
    void _burnout_face(PadButtonFace& f) const;

    void _draw_face(Canvas& canvas, const PadButtonFace& f) const;
    // Rasterises, before the first frame, the glyphs of every caption and
    // notice the pad can show, at every size it can show them.
    void _warm_glyphs(Canvas& canvas);

    DuelV2Match* _v2 = nullptr;
    bool _glyphs_warm = false;
};
