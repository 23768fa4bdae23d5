// An owner-drawn look for an ordinary button: a plate with two cut corners
// that warms on hover, glows while held and flashes on confirm. It lies behind
// the button's own drawing (the button then draws only its text), never takes
// the pointer, and is applied once per button: applying again restyles it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"

class CursedButtonSkin : public Control {
  public:
    static constexpr const char* NODE_NAME = "CursedButtonSkin";
    static constexpr Color DEFAULT_ACCENT = Color::hex("83cbff");
    static constexpr Color MAIN_TEXT = Color::hex("0c1732");
    static constexpr Color ACTIVE_TEXT = Color::hex("f0f5ff");
    static constexpr Color PLAIN_TEXT = Color::hex("b6c7e2");
    static constexpr Color DISABLED_TEXT = Color::hex("647189");
    static constexpr double HOVER_HEAT = 0.45;
    static constexpr double HEAT_RATE = 12.0;   // per second
    static constexpr double FLASH_DECAY = 6.0;  // per second

    explicit CursedButtonSkin(std::string name = NODE_NAME);

    // Skins `target` (or restyles its skin) and returns the skin.
    static CursedButtonSkin* apply(Button* target, const Color& color, bool main = false, bool active = false,
                                   bool subtle = false);
    // The confirm flash; nothing while the button is disabled.
    void confirm();

    // The plate's outline for a rectangle and cut, clockwise from the top edge.
    static std::vector<Vec2d> plate_points(const Rect2& r, double cut);
    // The plate's fill colour for the current look and heat.
    Color fill_color() const;

    Button* button = nullptr;
    Color accent = DEFAULT_ACCENT;
    bool primary = false;
    bool selected = false;
    bool quiet = false;
    double heat = 0.0;
    double flash = 0.0;
    bool reduced = false;

  protected:
    void enter_tree() override;
    void process(double delta) override;
    void draw(Canvas& canvas) override;

  private:
    double _target_heat() const;
    bool _enabled() const;

    bool _seen_enabled = true;
    bool _seen_focus = false;
};
