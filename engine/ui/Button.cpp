/*
 * Turns touches, the real mouse and the accept key into press signals and toggle changes, and
 * draws the panel and label for the state that results. Input enters at gui_input(), which follows
 * one holding pointer at a time and calls click(); click() goes through _set_pressed() for
 * toggling and the group before it raises pressed. draw() asks draw_state() which style and colour
 * to use and takes the label from a cached layout. Setters that change the label's shape clear
 * that cache and queue a redraw, and update the minimum size where it may change.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"
#include "engine/text/FontCatalog.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/text/TextDrawer.h"

namespace {

// The enum value is the index into _styles and _colors, which hold six entries for the six states;
// a new state needs both arrays to grow.
size_t slot(ButtonState state) {
    return static_cast<size_t>(state);
}

StyleBox default_style(const char* fill, const char* border) {
    StyleBox style(Color::hex(fill), Color::hex(border), 2.0, 12.0);
    style.set_content_margins(20.0, 12.0);
    return style;
}

// A pointer event that presses or releases: touches, and the real mouse's left button.
bool is_press_event(const InputEvent& e) {
    return e.type == InputType::TOUCH ||
           (e.type == InputType::MOUSE_BUTTON && e.button == MouseButton::LEFT && !e.from_touch);
}

bool is_motion_event(const InputEvent& e) {
    return e.type == InputType::TOUCH_DRAG || (e.type == InputType::MOUSE_MOTION && !e.from_touch);
}

}  // namespace

Button::Button(std::string text, std::string name)
    : Control(std::move(name)), _text(std::move(text)), _font(FontCatalog::ui_font(900)) {
    set_focus_mode(FocusMode::ALL);
    // NORMAL must have both a style and a colour, because style() and font_color() dereference it
    // as their last fallback. HOVER_PRESSED and FOCUS start empty.
    _styles[slot(ButtonState::NORMAL)] = default_style("111e33", "4f6a91");
    _styles[slot(ButtonState::HOVER)] = default_style("243043", "8cb7ff");
    _styles[slot(ButtonState::PRESSED)] = default_style("080f20", "8cb7ff");
    _styles[slot(ButtonState::DISABLED)] = default_style("080f20", "263247");
    _colors[slot(ButtonState::NORMAL)] = Color::hex("edf5ff");
    _colors[slot(ButtonState::DISABLED)] = Color::hex("66768e");
    // Hover and focus change the look without passing through a setter here, so without these the
    // retained picture would go stale.
    mouse_entered.connect([this] { queue_redraw(); });
    mouse_exited.connect([this] { queue_redraw(); });
    focus_entered.connect([this] { queue_redraw(); });
    focus_exited.connect([this] { queue_redraw(); });
}

Button::~Button() {
    if (_group) {
        _group->_remove(this);
    }
}

// The new text is stored and the old layout dropped before update_minimum_size(), which can resize
// the button and raise signals whose listeners read it.
void Button::set_text(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _text_layout.clear();
        queue_redraw();
        update_minimum_size();
    }
}

void Button::set_font(std::shared_ptr<const Font> font) {
    if (font) {
        _font = std::move(font);
        _text_layout.clear();
        queue_redraw();
        update_minimum_size();
    }
}

void Button::set_font_size(double size) {
    if (std::isfinite(size) && size >= 0.0) {
        _font_size = size;
        _text_layout.clear();
        queue_redraw();
        update_minimum_size();
    }
}

void Button::set_text_alignment(HorizontalAlignment align) {
    _align = align;
    _text_layout.clear();
    queue_redraw();
}

void Button::set_autowrap(bool wrap) {
    _autowrap = wrap;
    _text_layout.clear();
    queue_redraw();
    update_minimum_size();
}

void Button::set_outline(double width, const Color& color) {
    _text_style.outline_width = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    _text_style.outline_color = color;
    queue_redraw();
}

// _content_rect() and minimum_size() read NORMAL's margins whatever the state, so a change to that
// style alone affects the layout.
void Button::set_style(ButtonState state, const StyleBox& style) {
    _styles[slot(state)] = style;
    queue_redraw();
    if (state == ButtonState::NORMAL) {
        _text_layout.clear();
        update_minimum_size();
    }
}

void Button::clear_style(ButtonState state) {
    if (state != ButtonState::NORMAL) {
        _styles[slot(state)].reset();
        queue_redraw();
    }
}

void Button::set_all_styles(const StyleBox& style) {
    for (const auto state :
         {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED, ButtonState::DISABLED}) {
        set_style(state, style);
    }
    // Without a style of its own, HOVER_PRESSED borrows the new PRESSED one; FOCUS is left as it
    // was.
    clear_style(ButtonState::HOVER_PRESSED);
}

const StyleBox& Button::style(ButtonState state) const {
    static const StyleBox NOTHING = StyleBox::empty();
    if (const auto& own = _styles[slot(state)]) {
        return *own;
    }
    switch (state) {
        case ButtonState::FOCUS:
            return NOTHING;
        case ButtonState::HOVER_PRESSED:
            return style(ButtonState::PRESSED);
        default:
            return *_styles[slot(ButtonState::NORMAL)];
    }
}

void Button::set_font_color(ButtonState state, const Color& color) {
    _colors[slot(state)] = color;
    queue_redraw();
}

// With the default colours, HOVER_PRESSED asks PRESSED, finds nothing there and ends at NORMAL's.
// FOCUS also falls back to NORMAL, so draw() looks in _colors itself to learn whether a focus
// colour was set.
const Color& Button::font_color(ButtonState state) const {
    if (const auto& own = _colors[slot(state)]) {
        return *own;
    }
    if (state == ButtonState::HOVER_PRESSED) {
        return font_color(ButtonState::PRESSED);
    }
    return *_colors[slot(ButtonState::NORMAL)];
}

void Button::set_disabled(bool disabled) {
    if (disabled == _disabled) {
        return;
    }
    _disabled = disabled;
    // A press under way ends with button_up but without a click; _disabled is already set when
    // listeners hear of it.
    if (disabled) {
        _drop_press();
    }
    queue_redraw();
}

void Button::set_toggle_mode(bool toggle) {
    _toggle_mode = toggle;
    if (!toggle) {
        _pressed = false;
    }
    queue_redraw();
}

void Button::set_button_group(std::shared_ptr<ButtonGroup> group) {
    if (_group) {
        _group->_remove(this);
    }
    _group = std::move(group);
    if (_group) {
        _toggle_mode = true;
        _group->_add(this);
    }
}

// The state changes before any signal, and the other members are released first. With A pressed, a
// click on B gives A toggled(false), B toggled(true), the group's pressed with B, then B's own
// pressed from click(). A call that changes nothing raises nothing, and a silent call releases the
// others silently too.
void Button::_set_pressed(bool pressed_now, bool emit, bool from_click) {
    if (!_toggle_mode || pressed_now == _pressed) {
        return;
    }
    _pressed = pressed_now;
    queue_redraw();
    if (_group && pressed_now) {
        _group->_release_others(this, !emit);
    }
    if (emit) {
        toggled.emit(pressed_now);
        if (_group && pressed_now && from_click) {
            _group->pressed.emit(this);
        }
    }
}

void Button::set_pressed(bool pressed_now) {
    _set_pressed(pressed_now, true, false);
}
void Button::set_pressed_no_signal(bool pressed_now) {
    _set_pressed(pressed_now, false, false);
}

void Button::click() {
    if (_disabled) {
        return;
    }
    if (_toggle_mode) {
        // In a group the pressed button stays pressed when pressed again.
        const bool next = _group ? true : !_pressed;
        _set_pressed(next, true, true);
    }
    // Raised even when the toggle state did not change, as when a group's pressed button is
    // clicked again.
    pressed.emit();
}

void Button::_drop_press() {
    if (_held_pointer) {
        // The hold is cleared before button_up is raised, so a listener that leads back here finds
        // nothing to drop and the signal is not repeated.
        _held_pointer.reset();
        _held_inside = false;
        queue_redraw();
        button_up.emit();
    }
}

ButtonState Button::draw_state() const {
    if (_disabled) {
        return ButtonState::DISABLED;
    }
    // A held pointer that has slid off the button no longer counts as down, though the hold itself
    // goes on.
    const bool down = (_held_pointer && _held_inside) || (_toggle_mode && _pressed);
    const bool hover = is_hovered();
    if (down) {
        // HOVER_PRESSED is reported only if it has its own style; otherwise its font colour is not
        // used either.
        return hover && _styles[slot(ButtonState::HOVER_PRESSED)] ? ButtonState::HOVER_PRESSED
                                                                  : ButtonState::PRESSED;
    }
    return hover ? ButtonState::HOVER : ButtonState::NORMAL;
}

void Button::gui_input(InputEvent& event) {
    if (event.type == InputType::KEY) {
        // A disabled button leaves the accept key unhandled.
        if (event.is_action_pressed(ACTION_ACCEPT) && !_disabled) {
            event.set_handled();
            click();
        }
        return;
    }
    if (is_press_event(event)) {
        // A cancelled event goes to the release path below even if it is marked pressed.
        if (event.pressed && !event.cancelled) {
            if (_disabled || _held_pointer) {
                return;  // a second finger on a held button does nothing
            }
            _held_pointer = event.index;
            _held_inside = true;
            queue_redraw();
            button_down.emit();
            if (_action_mode == ButtonActionMode::PRESS) {
                click();
            }
            return;
        }
        if (!_held_pointer || *_held_pointer != event.index) {
            return;
        }
        const bool inside = has_point(event.local_position);
        const bool fire = !event.cancelled && inside && _action_mode == ButtonActionMode::RELEASE;
        // button_up listeners may free this button, so the reference is checked before click()
        // touches it.
        NodeRef<Node> guard(this);
        _drop_press();
        if (fire && guard) {
            click();
        }
        return;
    }
    if (is_motion_event(event) && _held_pointer && *_held_pointer == event.index) {
        // Sliding off and back restores the pressed look; a release outside does not click.
        const bool inside = has_point(event.local_position);
        if (inside != _held_inside) {
            _held_inside = inside;
            queue_redraw();
        }
    }
}

void Button::notification(Notification what) {
    switch (what) {
        case Notification::SCROLL_BEGIN:
            // The finger is scrolling the list now, not pressing this button.
            _drop_press();
            break;
        case Notification::VISIBILITY_CHANGED:
        case Notification::FOCUS_OUT:
            _drop_press();
            break;
        case Notification::RESIZED:
        case Notification::WINDOW_RESIZED:
            queue_redraw();
            break;
        default:
            break;
    }
}

// Using NORMAL's margins for all states keeps the label from shifting when the state changes.
Rect2 Button::_content_rect() const {
    return style(ButtonState::NORMAL).content_rect(Rect2({}, size()));
}

const TextLayout& Button::_layout() const {
    const double width = _content_rect().size.x;
    TextLayoutOptions options;
    options.align = _align;
    options.box_width = width;
    if (_autowrap && width > 0.0) {
        options.wrap_width = width;
    }
    return _text_layout.get(_font, _font_size, _text, options);
}

Vec2d Button::minimum_size() const {
    const Vec2d margins = style(ButtonState::NORMAL).minimum_size();
    if (_text.empty() || !_font) {
        return margins;
    }
    Vec2d text = _font->measure(_text, _font_size);
    if (_autowrap) {
        // Wrapped text adapts to the width it gets, so it asks for no width beyond the margins.
        text.x = 0.0;
    }
    return text + margins;
}

void Button::draw(Canvas& canvas) {
    RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
    const ButtonState state = draw_state();
    const Rect2 whole({}, size());
    style(state).draw(canvas, whole);
    const bool focused = has_focus() && !_disabled;
    if (focused) {
        style(ButtonState::FOCUS).draw(canvas, whole);
    }
    const TextLayout& text = _layout();
    if (text.empty()) {
        return;
    }
    TextStyle look = _text_style;
    look.color = font_color(state);
    if (focused && state == ButtonState::NORMAL && _colors[slot(ButtonState::FOCUS)]) {
        look.color = *_colors[slot(ButtonState::FOCUS)];
    }
    const Rect2 area = _content_rect();
    // Centres the text vertically; its horizontal alignment came from the layout. In an area 60
    // high, text 40 high starts 10 down, and text 80 high starts 10 above the area.
    const Vec2d origin{area.position.x, area.position.y + (area.size.y - text.size().y) * 0.5};
    TextDrawer::draw(canvas, text, origin, look,
                     TextDrawer::device_scale(canvas, global_transform().scale_factor()));
}
