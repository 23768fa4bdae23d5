/*
 * Shows a numeric value as editable text and turns keys, typed characters and presses on the
 * arrows into new values. While _editing holds a string, even an empty one, that entry is shown in
 * place of the value; once it is reset, value_text() is shown again. Characters gather in
 * type_text(), and commit_entry() hands them to submit_text(), which parses them and calls
 * set_value(). Typing leaves the value alone until then, so cancel_entry() only has to drop the
 * string. Text is laid out through a cache that the setters clear when font, size, alignment or
 * field style changes.
 */
#include "engine/ui/SpinBox.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"
#include "engine/text/FontCatalog.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/text/TextDrawer.h"

namespace {

// Strips spaces and tabs only. The second loop stops at a, so a string of blanks gives an empty
// result.
std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) {
        ++a;
    }
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) {
        --b;
    }
    return std::string(s.substr(a, b - a));
}

// The subtraction needs NUM_0 to NUM_9 to be consecutive in Key: NUM_7 lies 7 past NUM_0 and gives
// '7'.
std::optional<char> digit_of(Key key) {
    if (key >= Key::NUM_0 && key <= Key::NUM_9) {
        return static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::NUM_0)));
    }
    return std::nullopt;
}

}  // namespace

SpinBox::SpinBox(std::string name)
    : Range(std::move(name)),
      _font(FontCatalog::ui_font(900)),
      _field(Color::hex("070f20"), Color::hex("304564"), 2.0, 10.0) {
    // The right margin is 10 + 20 = 30, which keeps the text clear of the arrows.
    _field.content_margins = {10.0, 4.0, 10.0 + ARROW_WIDTH, 4.0};
    set_focus_mode(FocusMode::ALL);
    focus_entered.connect([this] { queue_redraw(); });
    focus_exited.connect([this] {
        commit_entry();
        queue_redraw();
    });
}

void SpinBox::set_prefix(std::string prefix) {
    _prefix = std::move(prefix);
    queue_redraw();
    update_minimum_size();
}

void SpinBox::set_suffix(std::string suffix) {
    _suffix = std::move(suffix);
    queue_redraw();
    update_minimum_size();
}

// A null font is ignored and the current one stays.
void SpinBox::set_font(std::shared_ptr<const Font> font) {
    if (font) {
        _font = std::move(font);
        _text_layout.clear();
        queue_redraw();
        update_minimum_size();
    }
}

// NaN, infinite and negative sizes are ignored; zero is accepted.
void SpinBox::set_font_size(double size) {
    if (std::isfinite(size) && size >= 0.0) {
        _font_size = size;
        _text_layout.clear();
        queue_redraw();
        update_minimum_size();
    }
}

// The layout cache is kept, because the style goes only to the drawing call and not into the
// layout.
void SpinBox::set_text_style(const TextStyle& style) {
    _text_style = style;
    queue_redraw();
}

void SpinBox::set_text_alignment(HorizontalAlignment align) {
    _align = align;
    _text_layout.clear();
    queue_redraw();
}

// The new style brings its own content margins in place of the constructor's, so its right margin
// has to leave room for ARROW_WIDTH or the text can run under the arrows.
void SpinBox::set_field_style(const StyleBox& normal, std::optional<StyleBox> focused) {
    _field = normal;
    _field_focused = std::move(focused);
    _text_layout.clear();
    queue_redraw();
    update_minimum_size();
}

const StyleBox& SpinBox::field_style(bool focused) const {
    return focused && _field_focused ? *_field_focused : _field;
}

void SpinBox::set_decimals(std::optional<int> decimals) {
    _decimals = decimals ? std::optional<int>(std::clamp(*decimals, 0, 9)) : std::nullopt;
    queue_redraw();
}

int SpinBox::_decimal_count() const {
    if (_decimals) {
        return *_decimals;
    }
    // As many digits as the step shows: 0.01 gives two, 1 and 10 give none.
    const double s = step();
    // Written as a negation so that a NaN step lands here too, along with zero and negative ones.
    if (!(s > 0.0)) {
        return 3;
    }
    int digits = 0;
    // Multiplies by ten until the number is whole: 0.25, 2.5, 25 gives two digits. The tolerance
    // absorbs binary rounding, and the cap of 9 ends the loop for steps such as 1/3.
    for (double v = s; digits < 9 && std::fabs(v - std::round(v)) > 1e-9; v *= 10.0) {
        ++digits;
    }
    return digits;
}

std::string SpinBox::value_text() const {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", _decimal_count(), value());
    return buffer;
}

std::string SpinBox::display_text() const {
    if (_editing) {
        return *_editing + "|";
    }
    return _prefix + value_text() + _suffix;
}

// Prefix and suffix are compared without their outer blanks, so with the suffix " kg" both "12 kg"
// and "12kg" come down to "12".
bool SpinBox::submit_text(std::string_view text) {
    std::string s = trim(text);
    if (!_prefix.empty() && s.starts_with(trim(_prefix))) {
        s = trim(std::string_view(s).substr(trim(_prefix).size()));
    }
    if (!_suffix.empty() && s.ends_with(trim(_suffix))) {
        s = trim(std::string_view(s).substr(0, s.size() - trim(_suffix).size()));
    }
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    const double parsed = std::strtod(s.c_str(), &end);
    // Rejects text with no number at its start, text with anything left after it such as "12x",
    // and the "inf" and "nan" that strtod accepts.
    if (end == s.c_str() || *end != '\0' || !std::isfinite(parsed)) {
        return false;
    }
    set_value(parsed);
    return true;
}

// The first call starts from an empty entry, so typing replaces the shown value instead of adding
// to it. Other characters are dropped, but the order is not checked here: "1-2" is stored and
// submit_text() turns it down later.
void SpinBox::type_text(std::string_view text) {
    if (!_editing) {
        _editing = std::string();
    }
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+') {
            _editing->push_back(c);
        }
    }
    queue_redraw();
}

void SpinBox::commit_entry() {
    if (!_editing) {
        return;
    }
    const std::string typed = *_editing;
    // The entry is closed before the value is set, so whatever reacts to the change already sees
    // the value in display_text(), and a nested commit_entry() returns at once.
    _editing.reset();
    submit_text(typed);
    queue_redraw();
}

void SpinBox::cancel_entry() {
    _editing.reset();
    queue_redraw();
}

void SpinBox::value_updated() {
    queue_redraw();
}

void SpinBox::gui_input(InputEvent& event) {
    if (event.type == InputType::KEY && event.pressed) {
        if (const auto digit = digit_of(event.key)) {
            type_text(std::string(1, *digit));
        } else if (event.key == Key::BACKSPACE) {
            if (_editing && !_editing->empty()) {
                _editing->pop_back();
            } else if (!_editing) {
                // Backspace on a shown value clears the field by opening an empty entry.
                // Committing that entry keeps the old value, since submit_text() refuses empty
                // text.
                _editing = std::string();
            }
            queue_redraw();
        } else if (event.key == Key::ENTER || event.key == Key::KP_ENTER) {
            commit_entry();
        } else if (event.key == Key::ESCAPE && _editing) {
            cancel_entry();
        } else if (event.key == Key::UP) {
            set_value(value() + step());
        } else if (event.key == Key::DOWN) {
            set_value(value() - step());
        } else {
            // Other keys, and Escape with no entry open, leave the event unhandled.
            return;
        }
        event.set_handled();
        return;
    }
    // Mouse events that come from a touch are left out, so one tap does not count as two presses.
    const bool press =
        (event.type == InputType::TOUCH ||
         (event.type == InputType::MOUSE_BUTTON && event.button == MouseButton::LEFT && !event.from_touch)) &&
        event.pressed && !event.cancelled;
    // The entry is committed before stepping, so the step starts from the typed number: with a
    // step of 1, typing 7 and pressing the upper half asks for 8.
    if (press && event.local_position.x >= size().x - ARROW_WIDTH) {
        // The stepper: the upper half raises, the lower half lowers.
        commit_entry();
        set_value(value() + (event.local_position.y < size().y * 0.5 ? step() : -step()));
        event.set_handled();
    }
}

void SpinBox::notification(Notification what) {
    if (what == Notification::RESIZED) {
        queue_redraw();
    }
}

const TextLayout& SpinBox::_layout() const {
    TextLayoutOptions options;
    options.align = _align;
    // The normal style is used even with focus, here and in draw(), so the text does not shift
    // when a focused style has other margins.
    options.box_width = field_style(false).content_rect(Rect2({}, size())).size.x;
    return _text_layout.get(_font, _font_size, display_text(), options);
}

Vec2d SpinBox::minimum_size() const {
    // Measures the value and not the entry, so the box does not ask for another size while someone
    // types.
    const Vec2d margins = _field.minimum_size();
    const Vec2d text = _font ? _font->measure(_prefix + value_text() + _suffix, _font_size) : Vec2d{};
    return text + margins;
}

void SpinBox::draw(Canvas& canvas) {
    RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
    const bool focused = has_focus();
    const Rect2 whole({}, size());
    field_style(focused).draw(canvas, whole);
    const TextLayout& text = _layout();
    const Rect2 area = field_style(false).content_rect(whole);
    // Centres the text vertically: an area 40 high with text 30 high starts it 5 down. Taller text
    // sticks out equally above and below.
    const Vec2d origin{area.position.x, area.position.y + (area.size.y - text.size().y) * 0.5};
    TextDrawer::draw(canvas, text, origin, _text_style,
                     TextDrawer::device_scale(canvas, global_transform().scale_factor()));
    // Stepper arrows.
    const double x = size().x - ARROW_WIDTH * 0.5 - 4.0, mid = size().y * 0.5;
    const Color ink = _text_style.color.faded(0.7);
    // Each arrow is 12 wide and 7 high, with its base 5 from the middle line. Centred 14 from the
    // right edge, they span 8 to 20 from it, inside the strip gui_input() tests.
    const Vec2d up[3] = {{x - 6.0, mid - 5.0}, {x + 6.0, mid - 5.0}, {x, mid - 12.0}};
    const Vec2d down[3] = {{x - 6.0, mid + 5.0}, {x, mid + 12.0}, {x + 6.0, mid + 5.0}};
    canvas.draw_polygon(up, ink);
    canvas.draw_polygon(down, ink);
}
