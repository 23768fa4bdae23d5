/*
 * Draws a track, then a fill as wide as the inherited ratio, then an optional centred percentage.
 * The bar keeps no value of its own: Range stores it and queues the redraw when it changes.
 * Measuring and drawing the label use the same font and size, so the minimum height leaves room
 * for its line.
 */
#include "engine/ui/ProgressBar.h"

#include <cmath>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/text/FontCatalog.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/text/TextDrawer.h"

namespace {
constexpr double PERCENT_SIZE = 22.0;
}  // namespace

ProgressBar::ProgressBar(std::string name)
    : Range(std::move(name)),
      _track(Color::hex("233148"), Color::transparent(), 0.0, 6.0),
      _fill(Color::hex("e7cd8b"), Color::transparent(), 0.0, 6.0) {
    set_mouse_filter(MouseFilter::IGNORE);
}

void ProgressBar::set_track_style(const StyleBox& style) {
    _track = style;
    queue_redraw();
}

void ProgressBar::set_fill_style(const StyleBox& style) {
    _fill = style;
    queue_redraw();
}

void ProgressBar::set_show_percentage(bool show) {
    _show_percentage = show;
    // The label's line height counts in the minimum size, so switching it can change the layout.
    update_minimum_size();
    queue_redraw();
}

Vec2d ProgressBar::minimum_size() const {
    Vec2d m = _track.minimum_size();
    if (_show_percentage) {
        m.y = std::max(m.y, FontCatalog::ui_font(500)->line_height(PERCENT_SIZE));
    }
    return m;
}

Rect2 ProgressBar::fill_rect() const {
    // The ratio is clamped, so a value past an opened end stays inside the bar: 150 on a 0 to 100
    // range fills exactly the full width.
    return {0.0, 0.0, size().x * ratio(), size().y};
}

void ProgressBar::draw(Canvas& canvas) {
    RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
    _track.draw(canvas, Rect2({}, size()));
    const Rect2 filled = fill_rect();
    if (filled.size.x > 0.0) {
        _fill.draw(canvas, filled);
    }
    if (_show_percentage) {
        const std::string text = std::to_string(static_cast<int>(std::lround(ratio() * 100.0))) + "%";
        const auto font = FontCatalog::ui_font(500);
        // Centres the line, then goes down by the ascent to reach the baseline: height 40, line
        // height 30 and ascent 22 give 5 + 22 = 27.
        const double baseline =
            (size().y - font->line_height(PERCENT_SIZE)) * 0.5 + font->line_metrics(PERCENT_SIZE).ascent;
        TextStyle style;
        style.outline_width = 3.0;
        TextDrawer::draw_anchored(canvas, {size().x * 0.5, baseline}, text, font, PERCENT_SIZE, style,
                                  TextDrawer::device_scale(canvas, global_transform().scale_factor()));
    }
}
