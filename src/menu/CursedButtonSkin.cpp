/*
 * Draws a plate with two cut corners behind a button and animates it with the button's state.
 * apply attaches the skin, blanks the button's own styles and stores the look; process then eases
 * heat towards the value the button's state asks for and lets flash run out, asking for a redraw
 * only when something changed. draw turns heat, flash and the stored look into shapes, while a
 * press reaches confirm through the button's signal and starts the flash.
 */
#include "menu/CursedButtonSkin.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "menu/ExtractionUi.h"

namespace {
constexpr Color DISABLED_INK = Color::hex("334057");
constexpr Color SELECTED_FILL = Color::hex("182845");
constexpr Color PLAIN_FILL = Color::hex("101d35");
constexpr Color DISABLED_FILL = Color::hex("101728");
constexpr Color PRIMARY_SHEEN = Color::hex("346499");
constexpr Color FOCUS_LINE = Color::hex("f3f9ff");
constexpr double MAX_CUT = 22.0;
}  // namespace

CursedButtonSkin::CursedButtonSkin(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
    // Under the button's own picture, so its text lies on top of the plate.
    set_draw_behind_parent(true);
}

CursedButtonSkin* CursedButtonSkin::apply(Button* target, const Color& color, bool main, bool active,
                                          bool subtle) {
    if (!target) {
        return nullptr;
    }
    // A repeated call restyles the skin it finds, so heat and flash carry on and the pressed
    // signal is not connected twice.
    auto* skin = target->find_child_as<CursedButtonSkin>(NODE_NAME);
    if (!skin) {
        skin = target->make_child<CursedButtonSkin>();
        skin->button = target;
        skin->set_size(target->size());
        skin->listen(target->pressed, [skin] { skin->confirm(); });
    }
    const StyleBox nothing = StyleBox::empty();
    for (const ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED,
                                    ButtonState::FOCUS, ButtonState::DISABLED}) {
        target->set_style(state, nothing);
    }
    target->clear_style(ButtonState::HOVER_PRESSED);
    const Color text = main ? MAIN_TEXT : (active ? ACTIVE_TEXT : PLAIN_TEXT);
    for (const ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED,
                                    ButtonState::HOVER_PRESSED, ButtonState::FOCUS}) {
        target->set_font_color(state, text);
    }
    target->set_font_color(ButtonState::DISABLED, DISABLED_TEXT);
    target->set_cursor_shape(target->is_disabled() ? CursorShape::ARROW : CursorShape::POINTING_HAND);
    skin->accent = color;
    skin->primary = main;
    skin->selected = active;
    skin->quiet = subtle;
    skin->queue_redraw();
    return skin;
}

void CursedButtonSkin::confirm() {
    if (!_enabled()) {
        return;
    }
    flash = reduced ? 0.0 : 1.0;
    queue_redraw();
}

bool CursedButtonSkin::_enabled() const {
    return button && !button->is_disabled();
}

void CursedButtonSkin::enter_tree() {
    // Read on entering the tree, so a changed preference takes effect at the next entry.
    reduced = ExtractionUi::reduced_motion();
}

double CursedButtonSkin::_target_heat() const {
    if (!_enabled()) {
        return 0.0;
    }
    const ButtonState state = button->draw_state();
    if (state == ButtonState::PRESSED || state == ButtonState::HOVER_PRESSED) {
        return 1.0;
    }
    return button->is_hovered() ? HOVER_HEAT : 0.0;
}

void CursedButtonSkin::process(double delta) {
    if (!button || !is_visible_in_tree()) {
        return;
    }
    // A negative, infinite or NaN frame time counts as zero; otherwise it could spoil heat and
    // flash for good.
    const double dt = std::isfinite(delta) ? std::max(0.0, delta) : 0.0;
    const double target = _target_heat();
    double next_heat = target;
    if (!reduced) {
        const double reach = HEAT_RATE * dt;
        // The step is limited to what remains, so heat does not overshoot: with a reach of 0.1,
        // going from 0.95 to 1 moves 0.05.
        next_heat = heat + std::clamp(target - heat, -reach, reach);
    }
    const double next_flash = std::max(0.0, flash - FLASH_DECAY * dt);
    // Being disabled or focused changes the ink and the focus line even at rest.
    const bool enabled = _enabled(), focused = button->has_focus();
    // Exact comparison is enough here, since a settled button yields the same values each frame
    // and costs no redraw.
    if (next_heat != heat || next_flash != flash || !(size() == button->size()) || enabled != _seen_enabled ||
        focused != _seen_focus) {
        heat = next_heat;
        flash = next_flash;
        _seen_enabled = enabled;
        _seen_focus = focused;
        set_size(button->size());
        queue_redraw();
    }
}

// Runs round the outline from the top edge, cutting the top-left and bottom-right corners. A 100
// by 50 plate at the origin with a cut of 9 gives (9,0), (100,0), (100,41), (91,50), (0,50),
// (0,9).
std::vector<Vec2d> CursedButtonSkin::plate_points(const Rect2& r, double cut) {
    const Vec2d a = r.position, b = r.end();
    return {{a.x + cut, a.y}, {b.x, a.y}, {b.x, b.y - cut}, {b.x - cut, b.y}, {a.x, b.y}, {a.x, a.y + cut}};
}

Color CursedButtonSkin::fill_color() const {
    Color fill;
    if (!_enabled()) {
        fill = DISABLED_FILL;
    } else if (primary) {
        // Heat deepens the plate towards the accent: lightened by 0.5 at rest, by 0.3 when fully
        // pressed.
        fill = accent.lightened(0.5 - 0.2 * heat);
    } else {
        fill = selected ? SELECTED_FILL : PLAIN_FILL;
    }
    if (quiet) {
        // Applies to the disabled fill too; opacity runs from 0.15 at rest to 0.7 at full heat.
        fill = fill.with_alpha(0.15 + 0.55 * heat);
    }
    return fill;
}

void CursedButtonSkin::draw(Canvas& canvas) {
    if (!button) {
        return;
    }
    // The plate draws in slightly as heat rises, so a press looks like a push; a tiny button can
    // end up with no area.
    const Rect2 r = Rect2({}, button->size()).grown(-2.0 * heat);
    if (!r.has_area()) {
        return;
    }
    // Proportional on low plates, 18 for a height of 100, and held at 22 from a height of about
    // 122.
    const double cut = std::min(MAX_CUT, 0.18 * r.size.y);
    const std::vector<Vec2d> plate = plate_points(r, cut);
    const bool enabled = _enabled();
    const Color ink = enabled ? accent : DISABLED_INK;
    const double left = r.position.x, top = r.position.y, right = r.end().x, bottom = r.end().y;

    // The wide, faint glow goes down before the fill, which covers its inner half.
    if (primary || selected || heat > 0.0) {
        canvas.draw_polyline(plate, ink.with_alpha(0.08 + 0.05 * heat), 12.0, true);
    }
    canvas.draw_polygon(plate, fill_color());
    canvas.draw_polyline(plate, ink.with_alpha(primary || selected ? 0.8 : 0.26 + 0.5 * heat), 2.0, true);
    if (enabled && !quiet) {
        // On a narrow plate the band is kept from running out past its left edge.
        const auto x = [&](double offset) { return std::clamp(right - offset, left, right); };
        // A slanted band measured from the right edge: on a plate from 0 to 300 it spans 190 to
        // 250 at the top and 115 to 175 at the bottom.
        const std::vector<Vec2d> sheen = {
            {x(110), top + 2}, {x(50), top + 2}, {x(125), bottom - 2}, {x(185), bottom - 2}};
        canvas.draw_polygon(sheen, (primary ? PRIMARY_SHEEN : ink).with_alpha(0.1));
        canvas.draw_line({left + cut + 8, top + 5}, {left + 0.36 * r.size.x, top + 5},
                         ink.lightened(0.7).with_alpha(0.85), 2.0);
    }
    if (selected) {
        canvas.draw_line({left + cut, bottom - 3}, {right - cut, bottom - 3}, ink, 4.0);
    }
    if (flash > 0.0) {
        canvas.draw_polyline(plate, Color::white().with_alpha(flash), 5.0, true);
    }
    // Drawn last so that neither the flash nor the selection line hides the keyboard focus.
    if (enabled && button->has_focus()) {
        canvas.draw_polyline(plate, FOCUS_LINE, 3.0, true);
    }
}
