/*
 * Keeps text and style, and builds the layout only when layout() is asked for it. Setters fall
 * into two groups: those that change the text's measurements go through _shape_changed(), while
 * those that change only its look just queue a redraw. Wrapping ties height to width, so a resize
 * of a wrapping label asks for a new minimum size. Drawing and text_origin() use the same layout,
 * which keeps position and glyphs in step.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/text/FontCatalog.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/text/TextDrawer.h"

Label::Label(std::string text, std::string name)
    : Control(std::move(name)), _text(std::move(text)), _font(FontCatalog::ui_font(500)) {
    // Hit tests pass over a label, so a press on text lying over a button reaches the button.
    set_mouse_filter(MouseFilter::IGNORE);
}

// For changes that alter the text's size or its room: drops the cached layout, then has both the
// picture and the minimum size worked out again.
void Label::_shape_changed() {
    _layout.clear();
    queue_redraw();
    update_minimum_size();
}

void Label::set_text(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _shape_changed();
    }
}

void Label::set_font(std::shared_ptr<const Font> font) {
    if (font && font != _font) {
        _font = std::move(font);
        _shape_changed();
    }
}

void Label::set_font_size(double size) {
    // Non-finite and negative sizes are ignored and the old size stays; zero is accepted.
    if (std::isfinite(size) && size >= 0.0 && size != _font_size) {
        _font_size = size;
        _shape_changed();
    }
}

void Label::set_font_color(const Color& color) {
    _style.color = color;
    queue_redraw();
}

void Label::set_outline_size(double width) {
    if (std::isfinite(width)) {
        // A negative width becomes 0. The outline is not an input to the layout, so a redraw is
        // enough.
        _style.outline_width = std::max(0.0, width);
        queue_redraw();
    }
}

void Label::set_outline_color(const Color& color) {
    _style.outline_color = color;
    queue_redraw();
}

void Label::set_shadow(const Color& color, Vec2d offset) {
    _style.shadow_color = color;
    _style.shadow_offset = offset;
    queue_redraw();
}

void Label::set_autowrap(bool wrap) {
    if (wrap != _autowrap) {
        _autowrap = wrap;
        _shape_changed();
    }
}

void Label::set_horizontal_alignment(HorizontalAlignment align) {
    if (align != _h_align) {
        _h_align = align;
        // Alignment is an input to the layout, so the cache goes, but it moves lines without
        // changing the minimum size.
        _layout.clear();
        queue_redraw();
    }
}

void Label::set_vertical_alignment(VerticalAlignment align) {
    _v_align = align;
    // Text taller than its box stays anchored the way it is aligned: a centred
    // line stays centred on its box instead of hanging below it.
    set_grow_vertical(align == VerticalAlignment::CENTER   ? GrowDirection::BOTH
                      : align == VerticalAlignment::BOTTOM ? GrowDirection::BEGIN
                                                           : GrowDirection::END);
    queue_redraw();
}

void Label::set_alignment(HorizontalAlignment h, VerticalAlignment v) {
    set_horizontal_alignment(h);
    set_vertical_alignment(v);
}

void Label::set_line_spacing(double spacing) {
    if (std::isfinite(spacing) && spacing != _line_spacing) {
        _line_spacing = spacing;
        _shape_changed();
    }
}

// The style's margins inset the text, so a new background can change both the wrap width and the
// minimum size.
void Label::set_background(std::optional<StyleBox> style) {
    _background = std::move(style);
    _shape_changed();
}

Rect2 Label::_text_rect() const {
    const Rect2 whole({}, size());
    return _background ? _background->content_rect(whole) : whole;
}

std::optional<double> Label::_wrap_width() const {
    // Before it has a width a wrapping label measures as one line, not one character a line.
    const double width = _text_rect().size.x;
    if (!_autowrap || width <= 0.0) {
        return std::nullopt;
    }
    return width;
}

// The options are gathered afresh on each call, so the cache is always asked for the label's
// current width.
const TextLayout& Label::layout() const {
    TextLayoutOptions options;
    options.wrap_width = _wrap_width();
    options.line_spacing = _line_spacing;
    options.align = _h_align;
    options.box_width = _text_rect().size.x;
    return _layout.get(_font, _font_size, _text, options);
}

Vec2d Label::text_origin() const {
    const Rect2 area = _text_rect();
    const double height = layout().size().y;
    double y = area.position.y;
    switch (_v_align) {
        case VerticalAlignment::TOP:
            break;
        case VerticalAlignment::CENTER:
            // Goes negative when the text is taller than its area: a 60 high text in a 40 high
            // area starts 10 above it.
            y += (area.size.y - height) * 0.5;
            break;
        case VerticalAlignment::BOTTOM:
            y += area.size.y - height;
            break;
    }
    return {area.position.x, y};
}

Vec2d Label::minimum_size() const {
    const Vec2d margins = _background ? _background->minimum_size() : Vec2d{};
    // Empty text takes no line height, only the background's margins.
    if (_text.empty()) {
        return margins;
    }
    if (_autowrap) {
        // Any width will do; the height is what the text needs at the width it has.
        const TextLayout wrapped(_font, _font_size, _text, [&] {
            TextLayoutOptions options;
            options.wrap_width = _wrap_width();
            options.line_spacing = _line_spacing;
            return options;
        }());
        // Reports no text width, so a container may make the label narrower than its text. The
        // height then follows from whatever width it was given.
        return {margins.x, margins.y + wrapped.size().y};
    }
    const Vec2d measured = _font ? _font->measure(_text, _font_size, _line_spacing) : Vec2d{};
    return measured + margins;
}

void Label::notification(Notification what) {
    if (what == Notification::RESIZED) {
        if (_autowrap) {
            // A new width can change the number of lines and so the height needed.
            update_minimum_size();
        }
        queue_redraw();
    } else if (what == Notification::WINDOW_RESIZED) {
        queue_redraw();  // glyphs follow the new screen scale
    }
}

void Label::draw(Canvas& canvas) {
    RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
    // Drawn before the check for empty text, so a label without text still shows its panel.
    if (_background) {
        _background->draw(canvas, Rect2({}, size()));
    }
    const TextLayout& text = layout();
    if (text.empty()) {
        return;
    }
    const double scale = TextDrawer::device_scale(canvas, global_transform().scale_factor());
    TextDrawer::draw(canvas, text, text_origin(), _style, scale);
}
