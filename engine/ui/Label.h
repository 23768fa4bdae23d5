// A control that shows text: font, size, colour, outline, shadow, word wrap
// (Chinese between any two characters, Latin at spaces), alignment in its
// rectangle and line spacing. Text taller than its box grows the label the way
// it is aligned: a vertically centred label stays centred on its box. The layout is kept until something that
// shapes it changes, and glyphs come from the shared atlas, so a label costs no rasterising after its first
// frame. It ignores the mouse by default.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextAlign.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Control.h"
#include "engine/ui/StyleBox.h"

class Label : public Control {
  public:
    explicit Label(std::string text = "", std::string name = "");

    const std::string& text() const { return _text; }
    void set_text(std::string text);
    const std::shared_ptr<const Font>& font() const { return _font; }
    // A null font keeps the current one.
    void set_font(std::shared_ptr<const Font> font);
    double font_size() const { return _font_size; }
    void set_font_size(double size);
    const Color& font_color() const { return _style.color; }
    void set_font_color(const Color& color);
    double outline_size() const { return _style.outline_width; }
    void set_outline_size(double width);
    const Color& outline_color() const { return _style.outline_color; }
    void set_outline_color(const Color& color);
    void set_shadow(const Color& color, Vec2d offset);
    const TextStyle& text_style() const { return _style; }
    bool autowrap() const { return _autowrap; }
    void set_autowrap(bool wrap);
    HorizontalAlignment horizontal_alignment() const { return _h_align; }
    void set_horizontal_alignment(HorizontalAlignment align);
    VerticalAlignment vertical_alignment() const { return _v_align; }
    void set_vertical_alignment(VerticalAlignment align);
    void set_alignment(HorizontalAlignment h, VerticalAlignment v);
    double line_spacing() const { return _line_spacing; }
    void set_line_spacing(double spacing);
    // A panel style behind the text; its margins inset the text.
    void set_background(std::optional<StyleBox> style);

    // The layout as it will be drawn (at the current width when wrapping).
    const TextLayout& layout() const;
    // Where the layout's top-left sits in the label.
    Vec2d text_origin() const;
    size_t line_count() const { return layout().lines().size(); }

    static constexpr double DEFAULT_FONT_SIZE = 28.0;

  protected:
    void draw(Canvas& canvas) override;
    Vec2d minimum_size() const override;
    void notification(Notification what) override;

  private:
    void _shape_changed();
    Rect2 _text_rect() const;
    std::optional<double> _wrap_width() const;

    std::string _text;
    std::shared_ptr<const Font> _font;
    double _font_size = DEFAULT_FONT_SIZE;
    TextStyle _style;
    bool _autowrap = false;
    HorizontalAlignment _h_align = HorizontalAlignment::LEFT;
    VerticalAlignment _v_align = VerticalAlignment::TOP;
    double _line_spacing = 0.0;
    std::optional<StyleBox> _background;
    mutable TextLayoutCache _layout;
};
