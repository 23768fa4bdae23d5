// A pressable control with text: a panel style and a font colour for each
// state (normal, hover, pressed, hovered while pressed, disabled, and a
// focus style drawn over the others), a `pressed` signal, toggle mode with
// exclusive groups, and setting the pressed state without a signal. Touches
// and the real mouse both press it (mouse events made up from touches are
// ignored); a drag that a scroll container takes over drops the press.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextAlign.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/ButtonGroup.h"
#include "engine/ui/Control.h"
#include "engine/ui/StyleBox.h"

enum class ButtonState { NORMAL, HOVER, PRESSED, HOVER_PRESSED, DISABLED, FOCUS };

enum class ButtonActionMode { PRESS, RELEASE };

class Button : public Control {
  public:
    explicit Button(std::string text = "", std::string name = "");
    ~Button() override;

    const std::string& text() const { return _text; }
    void set_text(std::string text);
    const std::shared_ptr<const Font>& font() const { return _font; }
    void set_font(std::shared_ptr<const Font> font);
    double font_size() const { return _font_size; }
    void set_font_size(double size);
    void set_text_alignment(HorizontalAlignment align);
    void set_autowrap(bool wrap);
    void set_outline(double width, const Color& color);
    const TextStyle& text_style() const { return _text_style; }

    // A state without a style of its own borrows one: hovered-pressed takes
    // pressed, the others take normal; focus draws nothing unless set.
    void set_style(ButtonState state, const StyleBox& style);
    void clear_style(ButtonState state);
    const StyleBox& style(ButtonState state) const;
    void set_all_styles(const StyleBox& style);
    // Font colours fall back the same way; focus colour applies to a focused button at rest.
    void set_font_color(ButtonState state, const Color& color);
    const Color& font_color(ButtonState state) const;

    bool is_disabled() const { return _disabled; }
    void set_disabled(bool disabled);
    bool is_toggle_mode() const { return _toggle_mode; }
    void set_toggle_mode(bool toggle);
    bool is_pressed() const { return _pressed; }
    // Toggle buttons: sets the state and raises toggled when it changes.
    void set_pressed(bool pressed);
    // The same, silently: no toggled, no pressed.
    void set_pressed_no_signal(bool pressed);
    void set_button_group(std::shared_ptr<ButtonGroup> group);
    const std::shared_ptr<ButtonGroup>& button_group() const { return _group; }
    ButtonActionMode action_mode() const { return _action_mode; }
    void set_action_mode(ButtonActionMode mode) { _action_mode = mode; }

    // A finger or the mouse is holding it down (and is over it).
    bool is_held() const { return _held_pointer.has_value(); }
    ButtonState draw_state() const;
    // Acts as a click would (keyboard accept, tests).
    void click();

    Signal<> pressed;
    Signal<bool> toggled;
    Signal<> button_down;
    Signal<> button_up;

  protected:
    void draw(Canvas& canvas) override;
    Vec2d minimum_size() const override;
    void gui_input(InputEvent& event) override;
    void notification(Notification what) override;

  private:
    friend class ButtonGroup;
    void _set_pressed(bool pressed, bool emit, bool from_click);
    void _drop_press();
    const TextLayout& _layout() const;
    Rect2 _content_rect() const;

    std::string _text;
    std::shared_ptr<const Font> _font;
    double _font_size = 28.0;
    HorizontalAlignment _align = HorizontalAlignment::CENTER;
    bool _autowrap = false;
    TextStyle _text_style;
    std::array<std::optional<StyleBox>, 6> _styles;
    std::array<std::optional<Color>, 6> _colors;
    bool _disabled = false;
    bool _toggle_mode = false;
    bool _pressed = false;
    ButtonActionMode _action_mode = ButtonActionMode::RELEASE;
    std::shared_ptr<ButtonGroup> _group;
    std::optional<int> _held_pointer;
    bool _held_inside = false;
    mutable TextLayoutCache _text_layout;
};
