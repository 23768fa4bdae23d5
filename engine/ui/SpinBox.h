// A number box: the value as text with a prefix and suffix, stepper arrows
// at its right end, and typed entry (digit keys, or text handed in by the
// platform's keyboard) committed with Enter or when it loses focus. Typed
// values are clamped to the range unless the range allows more.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextAlign.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Range.h"
#include "engine/ui/StyleBox.h"

class SpinBox : public Range {
  public:
    explicit SpinBox(std::string name = "");

    const std::string& prefix() const { return _prefix; }
    const std::string& suffix() const { return _suffix; }
    void set_prefix(std::string prefix);
    void set_suffix(std::string suffix);
    void set_font(std::shared_ptr<const Font> font);
    void set_font_size(double size);
    double font_size() const { return _font_size; }
    void set_text_style(const TextStyle& style);
    const TextStyle& text_style() const { return _text_style; }
    void set_text_alignment(HorizontalAlignment align);
    void set_field_style(const StyleBox& normal, std::optional<StyleBox> focused = std::nullopt);
    const StyleBox& field_style(bool focused) const;
    // Digits after the point; by default as many as the step has.
    void set_decimals(std::optional<int> decimals);

    // The text shown: prefix, value, suffix (or what is being typed).
    std::string display_text() const;
    std::string value_text() const;
    bool is_editing() const { return _editing.has_value(); }
    // Takes text as typed: a number, with or without the prefix and suffix.
    // Returns false and keeps the value when it is not a number.
    bool submit_text(std::string_view text);
    // Appends typed characters to the entry (a platform keyboard's text).
    void type_text(std::string_view text);
    void commit_entry();
    void cancel_entry();

    static constexpr double ARROW_WIDTH = 20.0;

  protected:
    void draw(Canvas& canvas) override;
    Vec2d minimum_size() const override;
    void gui_input(InputEvent& event) override;
    void notification(Notification what) override;
    void value_updated() override;

  private:
    int _decimal_count() const;
    const TextLayout& _layout() const;

    std::string _prefix;
    std::string _suffix;
    std::shared_ptr<const Font> _font;
    double _font_size = 30.0;
    TextStyle _text_style;
    HorizontalAlignment _align = HorizontalAlignment::CENTER;
    StyleBox _field;
    std::optional<StyleBox> _field_focused;
    std::optional<int> _decimals;
    std::optional<std::string> _editing;
    mutable TextLayoutCache _text_layout;
};
