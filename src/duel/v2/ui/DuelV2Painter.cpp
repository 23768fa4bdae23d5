/*
 * Turns drawing requests with plain tints and font names into canvas calls. Points go to the
 * canvas as given, so a caller holding world points converts them with `world_to_screen` first.
 * Outlined and filled text share `_text`, which differs only in the style it builds, so both
 * passes land on the same baseline.
 */
#include "duel/v2/ui/DuelV2Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "duel/v2/ui/DuelV2View.h"
#include "engine/render/Canvas.h"
#include "engine/text/FontCatalog.h"
#include "engine/text/TextDrawer.h"
#include "menu/MenuStyle.h"

namespace {

Color color_of(const TintColor& tint) {
    const auto channel = [](double v) {
        return static_cast<float>(std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0));
    };
    return Color{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
}

// The brush font is fetched once, on first use, and kept for the rest of the run; every name other
// than "brush" gets the bold UI font.
std::shared_ptr<const Font> font_named(std::string_view name) {
    if (name == "brush") {
        static const std::shared_ptr<const Font> brush = FontCatalog::brush_font();
        return brush;
    }
    return MenuStyle::get_ui_font_bold();
}

}  // namespace

Vec2 DuelV2Painter::world_to_screen(Vec2 point) const {
    const Vec2d screen = _view.world_to_screen(point);
    return {screen.x, screen.y};
}

double DuelV2Painter::zoom() const {
    return _view.zoom;
}

void DuelV2Painter::disc(Vec2 center, double radius, const TintColor& color) {
    if (radius > 0.0) {
        _canvas.draw_disc(center, radius, color_of(color));
    }
}

void DuelV2Painter::line(Vec2 from, Vec2 to, const TintColor& color, double width) {
    _canvas.draw_line(from, to, color_of(color), width);
}

void DuelV2Painter::arc(Vec2 center, double radius, double start, double end, int segments,
                        const TintColor& color, double width) {
    if (radius > 0.0 && segments >= 2) {
        _canvas.draw_arc(center, radius, start, end, segments, color_of(color), width);
    }
}

double DuelV2Painter::text_width(std::string_view text, std::string_view font, double size) const {
    const std::shared_ptr<const Font> face = font_named(font);
    return face ? face->string_width(text, size) : 0.0;
}

// Draws only the stroke, so the fill needs a separate `text` call. The width must be above zero,
// since `_text` treats zero as a request for filled glyphs.
void DuelV2Painter::text_outline(Vec2 baseline_left, std::string_view text, std::string_view font,
                                 double size, double outline_width, const TintColor& color) {
    _text(baseline_left, text, font, size, outline_width, color);
}

void DuelV2Painter::text(Vec2 baseline_left, std::string_view text, std::string_view font, double size,
                         const TintColor& color) {
    _text(baseline_left, text, font, size, 0.0, color);
}

void DuelV2Painter::_text(Vec2 baseline_left, std::string_view text, std::string_view font, double size,
                          double outline, const TintColor& color) {
    const std::shared_ptr<const Font> face = font_named(font);
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones.
    if (!face || text.empty() || !(size > 0.0)) {
        return;
    }
    const auto layout = TextDrawer::cached_layout(face, size, text);
    if (layout->empty()) {
        return;
    }
    TextStyle style;
    if (outline > 0.0) {
        // The stroke alone: the fill of an outline pass stays clear.
        style.color = Color::transparent();
        style.outline_width = outline;
        style.outline_color = color_of(color);
    } else {
        style.color = color_of(color);
    }
    // The drawer takes the layout's top edge, while callers give the baseline: a baseline at 200
    // with an ascent of 30 starts at 170.
    const Vec2d origin{baseline_left.x, baseline_left.y - layout->ascent()};
    TextDrawer::draw(_canvas, *layout, origin, style);
}
